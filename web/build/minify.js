// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: joins the inputs and writes them minified to OUT, the licence lines kept,
// with Debian's terser (node-terser, found through NODE_PATH). A phone on a slow line pays
// for every byte of the comments and names.
//   node web/minify.js OUT IN...
'use strict';
const fs = require('fs');

const [out, ...inputs] = process.argv.slice(2);
let terser;
try {
  terser = require('terser');
} catch (e) {
  console.error('minify.js: no terser (Debian\'s node-terser): sh tools/install-deps.sh --web');
  process.exit(1);
}
const source = inputs.map((f) => fs.readFileSync(f, 'utf8')).join('\n');
terser.minify(source, { compress: true, mangle: true, format: { comments: /SPDX/ } }).then((result) => {
  fs.writeFileSync(out, result.code);
}, (e) => {
  console.error(`minify.js: ${inputs.join(' ')}: ${e.message} (line ${e.line})`);
  process.exit(1);
});
