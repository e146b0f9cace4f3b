// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests and the web benchmark share: a static server for build-web/
// (that can leave out, damage or fault chosen files), and Debian's Chromium, headless, through
// playwright-core. Never a downloaded browser.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webp': 'image/webp', '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.zip': 'application/zip',
  '.webmanifest': 'application/manifest+json',
};

// Serves root on 127.0.0.1 at a free port, as static hosts do: cacheable for an hour, with an
// ETag, and 304 to a request that names it. missing: paths answered 404; damaged: paths whose
// bytes after the first 16 are noise; held: paths answered only once release(path) (or
// release() for all) is called, and hold(path) holds one later; folder: a folder the site is served under ('a/b/'), as on a
// host with many sites; faults: { path: [fault, ...] }, the answers to that path's next
// requests, one fault each, then the file: 'drop' (the connection closes, nothing sent),
// 'stall' (headers and half the body, then nothing), 500, 404, 'portal' (a 200 HTML page, as
// a captive portal sends), 'short' (the file less its last byte), 'changed' (as many bytes,
// not the file's); fault(path, [...]) sets them later (files are named as the game names
// them: a picture served as WebP by its PNG's name). uncached: every answer no-store, with no
// ETag, so that every byte a browser wants comes from the server. label: one Content-Type for every
// picture and sound, as a misconfigured host or object store sends. down(true) drops every
// request until down(false); busy(true) answers every request 503 until busy(false). A file
// the build compressed (a .br or .gz beside it) is sent compressed to a browser that accepts
// it, with Content-Encoding and Vary, unless a fault or damage is to be done to its bytes.
// served: the bytes sent for each path (compressed, as they went); asked: requests per path.
// The name a build serves a file under: the game names its pictures .png, and the build may
// write one as .webp.
function servedName(root, name) {
  const webp = name.replace(/\.png$/, '.webp');
  return !fs.existsSync(path.join(root, name)) && fs.existsSync(path.join(root, webp)) ? webp : name;
}

function serve(root, { missing = [], damaged = [], held = [], folder = '', faults = {}, label = '', uncached = false } = {}) {
  // Files named as the game names them are those the build serves.
  missing = missing.map((n) => servedName(root, n));
  damaged = damaged.map((n) => servedName(root, n));
  held = held.map((n) => servedName(root, n));
  faults = Object.fromEntries(Object.entries(faults).map(([n, list]) => [servedName(root, n), list]));
  const served = {}, asked = {};
  const gates = {};
  const pending = Object.fromEntries(Object.entries(faults).map(([name, list]) => [name, [...list]]));
  const sockets = new Set();
  let isDown = false, isBusy = false;
  const hold = (name) => {
    gates[name] = {};
    gates[name].open = new Promise((resolve) => { gates[name].release = resolve; });
  };
  held.forEach(hold);
  const release = (name) => Object.entries(gates).forEach(([n, g]) => {
    if (!name || n === servedName(root, name)) g.release();
  });
  const server = http.createServer(async (request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const outside = !name.startsWith(folder); // nothing is served outside the folder
    name = name.slice(folder.length);
    if (name === '' || name.endsWith('/')) name += 'index.html'; // a folder's page, as static hosts serve it
    asked[name] = (asked[name] || 0) + 1;
    if (isDown) return request.socket.destroy();
    if (gates[name]) await gates[name].open;
    if (isBusy) {
      response.writeHead(503, { 'Content-Type': 'text/html' });
      return response.end('<!DOCTYPE html><title>Service Unavailable</title><p>Try again later.</p>');
    }
    const fault = pending[name] && pending[name].shift();
    const file = path.join(root, path.normalize(name));
    if (fault === 'drop') return request.socket.destroy();
    if (fault === 500) {
      response.writeHead(500, { 'Content-Type': 'text/plain' });
      return response.end('busy');
    }
    if (fault === 'portal') {
      response.writeHead(200, { 'Content-Type': 'text/html', 'Cache-Control': 'no-store' });
      return response.end('<!DOCTYPE html><title>Sign in</title><p>Sign in to use this network.</p>');
    }
    if (fault === 404 || outside || !file.startsWith(root) || missing.includes(name) || !fs.existsSync(file) ||
        fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const encodings = [['br', '.br'], ['gzip', '.gz']].filter(([, ext]) => fs.existsSync(file + ext));
    const allowed = (request.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';'))
      .filter(([, q]) => !q || !/^\s*q=0(\.0*)?\s*$/.test(q)).map(([e]) => e.toLowerCase());
    const encoding = !fault && !damaged.includes(name) && encodings.find(([e]) => allowed.includes(e));
    const sent = encoding ? file + encoding[1] : file;
    const stat = fs.statSync(sent);
    const tag = `"${stat.size}-${Math.floor(stat.mtimeMs)}${encoding ? '-' + encoding[0] : ''}"`;
    const media = /\.(png|webp|mp3|wav)$/.test(file);
    const headers = { 'Content-Type': (media && label) || types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': uncached ? 'no-store' : 'max-age=3600' };
    if (!uncached) headers.ETag = tag;
    if (encodings.length) headers.Vary = 'Accept-Encoding';
    if (encoding) headers['Content-Encoding'] = encoding[0];
    if (!fault && request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers);
      return response.end();
    }
    let bytes = fs.readFileSync(sent);
    if (damaged.includes(name)) {
      bytes = Buffer.from(bytes);
      for (let i = 16; i < bytes.length; i++) bytes[i] = (i * 37) & 255;
    }
    if (fault === 'short') bytes = bytes.subarray(0, bytes.length - 1);
    if (fault === 'changed') bytes = Buffer.from(bytes).fill(0x5a, bytes.length >> 1);
    response.writeHead(200, { ...headers, 'Content-Length': bytes.length });
    if (fault === 'stall') {
      response.write(bytes.subarray(0, bytes.length >> 1));
      return; // the rest never comes; the socket stays open until the browser gives up
    }
    response.end(bytes);
    served[name] = (served[name] || 0) + bytes.length;
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  // Down: the open connections close too, as when a host or the route to it goes away.
  const down = (value) => {
    isDown = value;
    if (value) for (const socket of sockets) socket.destroy();
  };
  const close = server.close.bind(server);
  server.close = () => {
    for (const socket of sockets) socket.destroy();
    close();
  };
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    const fault = (name, list) => { pending[servedName(root, name)] = [...list]; };
    const busy = (value) => { isBusy = value; };
    resolve({ server, served, asked, release, hold: (name) => hold(servedName(root, name)), down, busy, fault, url: `http://127.0.0.1:${server.address().port}/${folder}` });
  }));
}

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

const launchOptions = {
  executablePath: chromiumPath,
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
};

// playwright-core gives every launch a fresh profile (its own --user-data-dir).
function launch() {
  return chromium.launch(launchOptions);
}

// A browser context on a profile of its own in dir, not an incognito one: what a player's
// browser is when it installs a site.
function launchProfile(dir, options = {}) {
  return chromium.launchPersistentContext(dir, { ...launchOptions, ...options });
}

// runScenario's open and close for a scenario in a fresh Chromium against a server of root.
function chromiumAndServer(root) {
  let server = null;
  return {
    open: async () => {
      server = await serve(root);
      return { browser: await launch(), url: server.url };
    },
    close: async (opened) => {
      if (opened) await opened.browser.close();
      if (server) server.server.close();
    },
  };
}

module.exports = { serve, servedName, launch, launchProfile, chromiumPath, chromiumAndServer };

// --- pictures: images from PNG (the browser's screenshots, the game's files) and PPM (the X server's) ---

const zlib = require('zlib');

// An 8-bit RGB or RGBA PNG, not interlaced, as { width, height, rgb, rgba }: the bytes the
// file holds, as libpng gives them for a file with no colour chunks (rgba: alpha 255 for RGB).
function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unsupported PNG');
    } else if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  const rgb = Buffer.alloc(width * height * 3), rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0, j = 0, k = 0; i < out.length; i += channels, j += 3, k += 4) {
    out.copy(rgb, j, i, i + 3);
    out.copy(rgba, k, i, i + channels);
  }
  return { width, height, rgb, rgba };
}

// A binary PPM (P6, maxval 255), as `import` writes it.
function decodePpm(bytes) {
  const fields = [];
  let at = 0;
  while (fields.length < 4) {
    while (/\s/.test(String.fromCharCode(bytes[at]))) at++;
    if (bytes[at] === 0x23) { while (bytes[at] !== 10) at++; continue; }
    const start = at;
    while (!/\s/.test(String.fromCharCode(bytes[at]))) at++;
    fields.push(bytes.toString('latin1', start, at));
  }
  const width = +fields[1], height = +fields[2];
  return { width, height, rgb: bytes.subarray(at + 1, at + 1 + width * height * 3) };
}

// Mean absolute difference per channel (0..255) of two images of one size, inside a box
// [x0, y0, x1, y1] of pixels (the whole image when none is given).
function meanDifference(a, b, box) {
  const [x0, y0, x1, y1] = box || [0, 0, a.width, a.height];
  let total = 0, count = 0;
  for (let y = y0; y < y1; y += 2) {
    for (let x = x0; x < x1; x += 2) {
      const i = 3 * (y * a.width + x);
      total += Math.abs(a.rgb[i] - b.rgb[i]) + Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) +
        Math.abs(a.rgb[i + 2] - b.rgb[i + 2]);
      count += 3;
    }
  }
  return total / Math.max(count, 1);
}

function pixel(image, x, y) {
  const i = 3 * (y * image.width + x);
  return [image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]];
}

module.exports.decodePng = decodePng;
module.exports.decodePpm = decodePpm;
module.exports.meanDifference = meanDifference;
module.exports.pixel = pixel;

// Writes an RGB image as a PNG, for a person to look at.
function savePng(image, file) {
  const rows = [];
  for (let y = 0; y < image.height; y++)
    rows.push(Buffer.from([0]), image.rgb.subarray(y * image.width * 3, (y + 1) * image.width * 3));
  const crcTable = [];
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crcTable.push(c >>> 0);
  }
  const chunk = (kind, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(kind, 4, 'latin1');
    let c = 0xffffffff;
    for (const b of Buffer.concat([head.subarray(4), body])) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE((c ^ 0xffffffff) >>> 0, 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(image.width, 0);
  header.writeUInt32BE(image.height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))), chunk('IEND', Buffer.alloc(0))]));
}

module.exports.savePng = savePng;
