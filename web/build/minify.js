// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: joins the inputs and writes them minified to OUT, the licence lines kept,
// with Debian's terser (node-terser, found through NODE_PATH). A phone on a slow line pays
// for every byte of the comments and names.
//   node web/build/minify.js [--whole] OUT IN...
// --whole: the inputs are a program of their own that shares only Module with the page (the
// game's code), so that its top-level names are shortened too and the unused ones dropped.
'use strict';
const fs = require('fs');

const args = process.argv.slice(2);
const whole = args[0] === '--whole';
const [out, ...inputs] = whole ? args.slice(1) : args;
let terser;
try {
  terser = require('terser');
} catch (e) {
  console.error('minify.js: no terser (Debian\'s node-terser): sh tools/install-deps.sh --web');
  process.exit(1);
}
const source = inputs.map((f) => fs.readFileSync(f, 'utf8')).join('\n');
const options = whole ? { toplevel: true, mangle: { reserved: ['Module'] } } : { mangle: true };
terser.minify(source, { compress: true, ...options, format: { comments: /SPDX/ } }).then((result) => {
  fs.writeFileSync(out, result.code);
}, (e) => {
  console.error(`minify.js: ${inputs.join(' ')}: ${e.message} (line ${e.line})`);
  process.exit(1);
});
