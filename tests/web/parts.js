// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's and the worker's parts in Node: each script of web/ names its part in
// self.cradlewickParts, as it does in the browser; part('common/retry.js') loads one and gives it.
'use strict';
const path = require('path');

global.self = global;
const web = path.join(__dirname, '..', '..', 'web');

function part(file) {
  const before = new Set(Object.keys(self.cradlewickParts || {}));
  require(path.join(web, file));
  const named = Object.keys(self.cradlewickParts).filter((n) => !before.has(n));
  return self.cradlewickParts[named[0] || partName(file)];
}
// A part loaded before is found again by its file's name (stage-queue.js: stageQueue).
const partName = (file) => path.basename(file, '.js').replace(/-(\w)/g, (m, c) => c.toUpperCase());

module.exports = { part };
