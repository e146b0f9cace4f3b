// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests and the web benchmark share: a plain static server for build-web/
// (that can leave out or damage chosen files), and Debian's Chromium, headless, through
// playwright-core. Never a downloaded browser.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.zip': 'application/zip',
};

// Serves root on 127.0.0.1 at a free port. missing: paths answered 404; damaged: paths whose
// second half is left off.
function serve(root, { missing = [], damaged = [] } = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || missing.includes(name) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    let bytes = fs.readFileSync(file);
    if (damaged.includes(name)) bytes = bytes.subarray(0, bytes.length >> 1);
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': bytes.length, 'Cache-Control': 'no-store' });
    response.end(bytes);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
  }));
}

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// playwright-core gives every launch a fresh profile (its own --user-data-dir).
function launch() {
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
  });
}

module.exports = { serve, launch, chromiumPath };
