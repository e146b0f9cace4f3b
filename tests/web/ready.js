// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A browser test script exits 77 (skipped) when the web build or playwright-core is missing;
// asked before anything that needs playwright-core is loaded.
'use strict';
const fs = require('fs');
const path = require('path');

function requireWebBuild(buildWeb, file = 'cradlewick.wasm') {
  if (!buildWeb || !fs.existsSync(path.join(buildWeb, file))) {
    console.log('no web build in ' + buildWeb + ' (sh tools/web.sh --build-only makes it)');
    process.exit(77);
  }
  try { require.resolve('playwright-core'); } catch (e) {
    console.log('playwright-core is not installed (npm ci in tests/web)');
    process.exit(77);
  }
}

module.exports = { requireWebBuild };
