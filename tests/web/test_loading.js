// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web game at once on a first visit, and the bytes it costs:
//   node test_loading.js early_title BUILD_WEB  the page shows the title before the game's code
//                                               runs, as the game then draws it (the words and
//                                               buttons over it a frame later, moving nothing,
//                                               and nothing drawn beneath it),
//                                               and a press on it starts play once the code is in
//   node test_loading.js rest BUILD_WEB         the still title stops the game's idle loop, and
//                                               a move of the pointer wakes it
//   node test_loading.js bytes BUILD_WEB        bytes as sent before the title, before play and
//                                               for the whole site
//   node test_loading.js pixels BUILD_WEB       no picture's pixels changed, PNG or WebP
//   node test_loading.js encoding BUILD_WEB     the web command's server and the test server
//                                               send .br and .gz as a host does
//   node test_loading.js old_engine BUILD_WEB   no WebP and no createImageBitmap: PNGs, each
//                                               decoded into an <img>, and kept offline alone
//   node test_loading.js uploads BUILD_WEB      a picture goes into its texture once, when first
//                                               drawn or in an idle moment: play's first frame
//                                               uploads what it draws and nothing else
// Exits 77 (skipped) when build-web/ or playwright-core is not there.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const http = require('http');
const crypto = require('crypto');
const { spawn, execFileSync } = require('child_process');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb, 'sw.js');
const { serve, servedName, launch, decodePng, meanDifference } = require('./browser.js');
const { check, runScenario } = require('./harness.js');
const { watchFrames, watchLoader, listOf, openPage, newContext, playBaby, checkBabyDrawn, visitWhole,
  settle, withoutPageTitle } = require('./site.js');
const { sleep } = require('./playthrough.js');

const root = path.resolve(buildWeb);
const source = path.resolve(__dirname, '..', '..');

// The picture in the canvas's box, as the player sees it.
async function boxShot(page) {
  const box = await page.locator('#canvas').boundingBox();
  return decodePng(await page.screenshot({ clip: box }));
}

// The title's box in each frame until the words and buttons over the stage have come.
const watchFirstFrames = () => {
  window.firstFrames = [];
  const look = () => {
    const title = document.getElementById('early-title');
    const unpainted = !document.body || document.body.classList.contains('unpainted');
    if (title) window.firstFrames.push({ unpainted, box: JSON.stringify(title.getBoundingClientRect()) });
    if (unpainted) requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

async function earlyTitle(browser) {
  // The code stays on its way until let go: whatever shows meanwhile is the page's own.
  const { server, url, release, hold, asked } = await serve(root, { held: ['cradlewick.wasm'] });
  try {
    // (No worker: its offline copy would ask for the tab's icon too.)
    const page = await browser.newPage({ viewport: { width: 1024, height: 900 }, serviceWorkers: 'block' });
    await page.addInitScript(watchFrames);
    await page.addInitScript(watchFirstFrames);
    await page.goto(url);
    const earlyShown = () => {
      const early = document.getElementById('early-title');
      return early && !early.hidden && early.complete;
    };
    await page.waitForFunction(earlyShown, null, { timeout: 120000 });
    // The words and buttons over the stage come with a later frame than the title's first, and
    // move nothing.
    await page.waitForFunction(() => window.firstFrames.some((f) => !f.unpainted), null, { timeout: 120000 });
    const frames = await page.evaluate(() => window.firstFrames);
    const alone = frames.filter((f) => f.unpainted).pop(), after = frames.find((f) => !f.unpainted);
    check(alone && alone.box === after.box, 'the title moved as the words and buttons came: ' +
      (alone ? alone.box : 'no frame without them') + ' then ' + after.box);
    check(await page.evaluate(() => document.getElementById('mute').getBoundingClientRect().width > 0),
      'the page\'s buttons never came');
    // While the page's title covers the stage and the code is on its way, nothing beneath it is
    // drawn: the compositor sends no new frame over 60 animation frames.
    await page.waitForFunction(() => window.cradlewickLoader, null, { timeout: 120000 });
    const frameCount = (n) => page.evaluate((n) => new Promise((resolve) => {
      let i = 0;
      const next = () => (++i >= n ? resolve() : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }), n);
    const session = await page.context().newCDPSession(page);
    let sent = 0;
    session.on('Page.screencastFrame', (e) => {
      sent++;
      session.send('Page.screencastFrameAck', { sessionId: e.sessionId }).catch(() => {});
    });
    await session.send('Page.startScreencast', { format: 'jpeg', quality: 30, maxWidth: 256, maxHeight: 256 });
    await frameCount(10);
    sent = 0;
    await frameCount(60);
    await session.send('Page.stopScreencast');
    check(sent <= 1, `the page was drawn ${sent} times over 60 frames beneath its title`);
    check(await page.evaluate(() => !(window.Module && Module.calledRun) && window.titleShown === undefined),
      'the game\'s code ran before the page\'s title showed');
    // The first stage's files come in while the code is still on its way.
    const first = listOf(root).cradlewickPlan.filter(([, stage]) => stage === 1).map(([name]) => servedName(root, name));
    await page.waitForFunction((names) => {
      const got = new Set(performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)));
      return names.every((name) => got.has(name));
    }, first, { timeout: 120000 });
    check(await page.evaluate(() => !(window.Module && Module.calledRun)), 'the game\'s code ran with the wasm held');
    const icon = 'icons/favicon-32.png';
    check(!asked[icon] && await page.evaluate((name) => !document.getElementById('tab-icon').href.endsWith(name), icon),
      'the tab\'s icon was asked for before play');
    const early = await boxShot(page);
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + box.width * 0.3, box.y + box.height * 0.4);
    release();
    // The press on the page's title, kept, starts play: no other press is made.
    await page.waitForFunction(() => window.playShown, null, { timeout: 120000 });
    // The browser asks for the tab's icon once play is on screen.
    await page.waitForFunction((name) => document.getElementById('tab-icon').href.endsWith(name), icon, { timeout: 120000 });
    for (let i = 0; !asked[icon] && i < 300; i++) await page.waitForTimeout(100);
    check(asked[icon] === 1, 'the tab\'s icon was asked for ' + (asked[icon] || 0) + ' times after play');
    await page.close();

    // The game's own title, drawn where the page's is not up (here the page is told it is not),
    // looks as the page's did.
    const again = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await again.addInitScript(watchFrames);
    await again.addInitScript(withoutPageTitle);
    await again.goto(url);
    await again.waitForFunction(() => window.titleShown && document.getElementById('early-title').hidden, null,
      { timeout: 120000 });
    await again.evaluate(() => { const s = document.getElementById('streaming'); if (s) s.remove(); });
    const game = await boxShot(again);
    const diff = meanDifference(early, game);
    console.log(`  the page's title against the game's: mean difference ${diff.toFixed(2)} (0..255)`);
    check(early.width === game.width && diff < 2, 'the game\'s first frame changes the title by ' + diff.toFixed(2));
    await again.close();

    // A key that begins play, pressed on the page's title before the code is in, and before
    // the page's own scripts have run, is kept too; a key that is not the game's is not play.
    // Play's first pictures and the game's JavaScript come in meanwhile, each asked for once:
    // the loader takes what the page asked for.
    hold('cradlewick.wasm');
    hold('page-scripts.js');
    const keyed = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await keyed.addInitScript(watchFrames);
    await keyed.goto(url);
    await keyed.waitForFunction(earlyShown, null, { timeout: 120000 });
    await keyed.keyboard.press('KeyX');
    await keyed.keyboard.press('Space');
    const come = first.concat('cradlewick.js');
    await keyed.waitForFunction((names) => {
      const got = new Set(performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)));
      return names.every((name) => got.has(name));
    }, come, { timeout: 120000 });
    check(await keyed.evaluate(() => !window.cradlewickParts), 'the page\'s scripts ran before the key, or before play\'s pictures came');
    release();
    await keyed.waitForFunction(() => window.playShown, null, { timeout: 120000 });
    // (The page's own requests: its worker, once there, asks for the build's files again.)
    const times = await keyed.evaluate(() => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)));
    const twice = come.concat('cradlewick.wasm').filter((name) => times.filter((n) => n === name).length !== 1);
    check(twice.length === 0, 'not asked for once by the page: ' + twice.join(', '));
    await keyed.close();

    // Where the title is slow to come, the loading words show meanwhile.
    const title = servedName(root, 'images/titlescreen.png');
    hold(title);
    const slow = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await slow.goto(url, { waitUntil: 'commit' });
    await slow.waitForFunction(() => document.body && !document.body.classList.contains('unpainted'), null,
      { timeout: 120000 });
    check(await slow.evaluate(() => document.getElementById('loading-text').getBoundingClientRect().height > 0),
      'no loading words while the title is on its way');
    release(title);
    await slow.close();

    // The wasm is compiled while the game's JavaScript is still on its way.
    hold('cradlewick.js');
    const compiling = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await compiling.addInitScript(() => {
      const compile = WebAssembly.compile;
      WebAssembly.compile = function (...rest) {
        return compile.apply(this, rest).then((module) => { window.wasmCompiled = true; return module; });
      };
    });
    await compiling.goto(url);
    await compiling.waitForFunction(() => window.wasmCompiled, null, { timeout: 120000 });
    check(await compiling.evaluate(() => typeof Module.addRunDependency === 'undefined'),
      'the game\'s JavaScript ran before its wasm was compiled');
    release();
    await compiling.waitForFunction(() => Module.calledRun, null, { timeout: 120000 });
    await compiling.close();
  } finally {
    server.close();
  }
}

// The game's idle loop runs on setTimeout(..., 4) (Emscripten's GLUT): counted from outside.
const countIdle = () => {
  window.idleTicks = 0;
  const set = window.setTimeout;
  window.setTimeout = function (fn, ms, ...rest) {
    if (ms === 4) window.idleTicks++;
    return set.call(this, fn, ms, ...rest);
  };
};

// The loop has stopped: no idle tick over `frames` animation frames running; gives up after
// `seconds` of ticks that never stop.
function rests(page, frames, seconds) {
  return page.evaluate(([frames, seconds]) => new Promise((resolve) => {
    const deadline = performance.now() + seconds * 1000;
    let last = window.idleTicks, still = 0;
    const look = () => {
      if (window.idleTicks === last) still++;
      else { still = 0; last = window.idleTicks; }
      if (still >= frames) resolve(true);
      else if (performance.now() > deadline) resolve(false);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }), [frames, seconds]);
}

// Game frames drawn (clears of the colour buffer), counted from outside.
const countFrames = () => {
  window.gameFrames = 0;
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (mask & 0x4000) window.gameFrames++;
    return clear.call(this, mask);
  };
};

async function rest(browser) {
  const { server, url } = await serve(root);
  try {
    const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await page.addInitScript(watchFrames);
    await page.addInitScript(countIdle);
    await page.addInitScript(countFrames);
    await page.goto(url);
    // The files that come in behind the title change nothing on screen: no frame is drawn for them.
    await page.waitForFunction(() => window.titleShown, null, { timeout: 120000 });
    const atTitle = await page.evaluate(() => [window.gameFrames, window.cradlewickLoader.missing(99)]);
    await page.waitForFunction(() => window.cradlewickLoader.missing(99) === 0, null, { timeout: 120000 });
    const drawn = await page.evaluate((before) => window.gameFrames - before, atTitle[0]);
    console.log(`  ${drawn} frames drawn on the title while ${atTitle[1]} files came in`);
    check(atTitle[1] > 10 && drawn === 0, `${drawn} frames drawn on the title while its files came in`);
    check(await rests(page, 60, 60), 'the idle loop still ticks on the still title with everything in');
    const before = await page.evaluate(() => window.idleTicks);
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.move(box.x + 300, box.y + 300);
    await page.mouse.move(box.x + 320, box.y + 310);
    await page.waitForFunction((n) => window.idleTicks > n, before, { timeout: 30000 });
    check(await rests(page, 60, 60), 'the title did not rest again after the pointer moved');
    // The pointer wakes it: a press still starts play.
    await page.mouse.click(box.x + 150, box.y + 200);
    await page.waitForFunction(() => window.playShown, null, { timeout: 60000 });
    await page.close();
  } finally {
    server.close();
  }
}

// A file's bytes as a server that has the build's .br sends it to Chromium.
const sent = (name) => {
  const file = path.join(root, name);
  return fs.statSync(fs.existsSync(file + '.br') ? file + '.br' : file).size;
};

// What the page itself asks for: the files its head and body name (an Apple device's icon
// aside, the tab's, which names no file until play, and the wait for an element of its own).
function pageFiles() {
  const html = fs.readFileSync(path.join(root, 'index.html'), 'utf8');
  const names = [...html.matchAll(/<(?:link|script)\b[^>]*?(?:href|src)="([^"]+)"[^>]*>/g)]
    .filter(([tag, name]) => !/apple-touch-icon/.test(tag) && !/^(data:|#)/.test(name))
    .map(([, name]) => name.split('?')[0]); // each names the build after a "?"
  return ['index.html', ...new Set(names)];
}

async function bytes(browser) {
  const { server, url } = await serve(root);
  try {
    const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await page.addInitScript(watchFrames);
    await page.addInitScript(watchLoader);
    await page.goto(url);
    await page.waitForFunction(() => window.titleShown, null, { timeout: 120000 });
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + 150, box.y + 200);
    await page.waitForFunction(() => window.playShown && window.cradlewickLoader.missing(99) === 0, null,
      { timeout: 120000 });
    const asked = await page.evaluate(() => window.loaderAsked);
    await page.close();
    const list = listOf(root);
    const listed = list.cradlewickFiles.map(([name]) => name);
    const servedAs = (name) => listed.find((f) => f.replace(/\.webp$/, '.png') === name) || name;
    const head = pageFiles();
    const title = head.reduce((a, f) => a + sent(f), 0);
    // Play also waits for the scripts and the code the page asks for once the title is painted.
    const code = ['files.js', 'page-scripts.js', 'cradlewick.js', 'cradlewick.wasm'];
    const play = title + code.reduce((a, f) => a + sent(f), 0) + Object.entries(asked).filter(([, stage]) => stage <= 1)
      .map(([name]) => servedAs(name)).filter((f) => !head.includes(f)).reduce((a, f) => a + sent(f), 0);
    // Every file of the site, as the build lists them, the list itself and the worker.
    const everything = new Set([...list.cradlewickFiles, ...list.cradlewickCore].map(([name]) => name));
    const site = [...everything, 'files.js', 'sw.js'].reduce((a, f) => a + sent(f), 0);
    console.log(`  before the title ${title} bytes (${head.join(' ')}); before play ${play}; the whole site ${site}`);
    // The game asks for every listed file but the title, which the page asks for itself.
    const unasked = listed.filter((f) => !(f.replace(/\.webp$/, '.png') in asked) && !head.includes(f));
    check(unasked.length === 0, 'the game never asked for ' + unasked.join(', '));
    // The page asks for the game's files before the game runs: in the game's order, with its stages.
    const planned = JSON.stringify(list.cradlewickPlan), gameAsked = JSON.stringify(Object.entries(asked));
    check(planned === gameAsked, `the page's plan ${planned} is not what the game asked for: ${gameAsked}`);
    check(title <= 160e3, `${title} bytes before the title, more than 160 kB`);
    check(play <= 600e3, `${play} bytes before play, more than 600 kB`);
    // The sounds, unchanged, are 3.81 MB of it as sent; the list of the PNGs kept for browsers
    // without WebP (in files.js) about 2 kB.
    check(site <= 5.51e6, `the whole site is ${site} bytes, more than 5.51 MB`);
  } finally {
    server.close();
  }
}

// RGBA of a WebP, through Debian's dwebp (as PAM).
function decodeWebp(file) {
  const pam = execFileSync('dwebp', ['-quiet', file, '-pam', '-o', '-'], { maxBuffer: 64 << 20 });
  const end = pam.indexOf('ENDHDR\n') + 7;
  const head = pam.toString('latin1', 0, end);
  const field = (name) => Number(new RegExp(name + ' (\\d+)').exec(head)[1]);
  check(field('DEPTH') === 4, file + ' did not decode to RGBA');
  return { width: field('WIDTH'), height: field('HEIGHT'), rgba: pam.subarray(end) };
}

const digest = (p) => p.width + 'x' + p.height + ' ' + crypto.createHash('sha256').update(p.rgba).digest('hex');

function pixels() {
  // The pixels every picture had before its files were made smaller.
  const table = JSON.parse(fs.readFileSync(path.join(__dirname, 'picture-pixels.json'), 'utf8'));
  const wrong = [];
  for (const [name, pixels] of Object.entries(table)) {
    const png = digest(decodePng(fs.readFileSync(path.join(source, name))));
    if (png !== pixels) wrong.push(name + ' (the PNG)');
    const served = name.replace(/^web\/site\//, ''); // the page's icons sit at the site's top
    const webp = path.join(root, served.replace(/\.png$/, '.webp'));
    if (fs.existsSync(webp) && digest(decodeWebp(webp)) !== pixels) wrong.push(name + ' (the WebP)');
    else if (!fs.existsSync(webp) && !fs.existsSync(path.join(root, served))) wrong.push(name + ' (not in the site)');
  }
  const pictures = fs.readdirSync(path.join(source, 'images')).filter((f) => f.endsWith('.png'));
  console.log(`  ${Object.keys(table).length} pictures compared, ${pictures.length} in images/`);
  const tabled = Object.keys(table).filter((name) => name.startsWith('images/'));
  check(pictures.length === tabled.length, 'images/ holds pictures the table does not');
  check(wrong.length === 0, 'pixels changed: ' + wrong.join(', '));
}

function get(port, name, encoding) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: '/' + name, headers: encoding ? { 'Accept-Encoding': encoding } : {} },
      (response) => {
        const parts = [];
        response.on('data', (d) => parts.push(d));
        response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(parts) }));
      }).on('error', reject);
  });
}

// The web command's server on a free port.
function webServer() {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', path.join(source, 'tools', 'web_server.py'), root, '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const port = /port (\d+)/.exec(text);
      if (port) resolve({ port: Number(port[1]), close: () => child.kill() });
    });
    child.on('exit', () => reject(new Error('the web server ended: ' + text)));
  });
}

async function encoding() {
  const unpack = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };
  // [path, Accept-Encoding, the encoding sent]
  const cases = [
    ['cradlewick.wasm', 'gzip, deflate, br', 'br'],
    ['cradlewick.js', 'gzip', 'gzip'],
    ['', 'br', 'br'], // the page, as index.html
    ['page-scripts.js', 'br;q=0, gzip', 'gzip'],
    ['files.js', '', undefined],
    ['images/titlescreen.webp', 'br, gzip', undefined],
  ];
  const test = await serve(root);
  const web = await webServer();
  try {
    for (const [label, port] of [['test server', Number(new URL(test.url).port)], ['web command\'s server', web.port]]) {
      for (const [name, accept, expected] of cases) {
        const { headers, body } = await get(port, name, accept);
        const file = fs.readFileSync(path.join(root, name || 'index.html'));
        const what = `${label}, ${name || '/'} for "${accept}"`;
        check(headers['content-encoding'] === expected, `${what}: sent as ${headers['content-encoding']}`);
        check((expected ? unpack[expected](body) : body).equals(file), `${what}: not the file's bytes`);
        if (/\.(js|wasm)$|^$/.test(name)) check(/Accept-Encoding/i.test(headers.vary || ''), `${what}: no Vary`);
        if (name.endsWith('.webp')) check(headers['content-type'] === 'image/webp', `${what}: ${headers['content-type']}`);
      }
    }
  } finally {
    test.server.close();
    web.close();
  }
}

// An older engine, made so before the page loads: no createImageBitmap (Safari before 15), and
// no WebP (Safari on macOS 10.15 and older: an <img> of one fails).
const olderEngine = () => {
  delete window.createImageBitmap;
  const objectUrl = URL.createObjectURL;
  URL.createObjectURL = (blob) => objectUrl.call(URL, blob && blob.type === 'image/webp' ?
    new Blob(['no WebP here'], { type: 'image/webp' }) : blob);
};

// Without them the pictures come as PNG, decoded into <img>s, the baby stage plays drawn, and
// the offline copy keeps the PNGs alone.
async function oldEngine(browser) {
  const { server, url } = await serve(root);
  try {
    const context = await newContext(browser);
    const errors = [];
    // The page's own <img> of the WebP title fails as well.
    await context.route(/\.webp$/, (route) => (route.request().resourceType() === 'image' ?
      route.fulfill({ status: 200, contentType: 'image/webp', body: 'no WebP here' }) : route.continue()));
    const { page, player } = await openPage(context, url, { prepare: (p) => {
      p.on('pageerror', (e) => errors.push(e.message));
      return p.addInitScript(olderEngine);
    } });
    checkBabyDrawn(await playBaby(player), 'with no WebP and no createImageBitmap');
    await visitWhole(page);
    await settle(page, () => navigator.serviceWorker.getRegistration().then((r) => r && r.active), null, 60,
      'the worker to install');
    const kept = await page.evaluate(async () => {
      const cache = await caches.open(window.cradlewickLoader.cacheName), base = new URL('.', location.href).href;
      return (await cache.keys()).map((r) => r.url.slice(base.length));
    });
    const webp = kept.filter((f) => /^images\/.*\.webp$/.test(f));
    check(webp.length === 0, 'the offline copy keeps WebP: ' + webp.join(', '));
    const png = listOf(root).cradlewickFallbacks.map(([f]) => f).filter((f) => !kept.includes(f));
    check(png.length === 0, 'the offline copy lacks ' + png.join(', '));
    const given = player.warnings.filter((w) => /cannot (load|decode|read)/.test(w));
    check(given.length === 0, 'pictures given up: ' + given.join('; '));
    check(errors.length === 0, 'errors: ' + errors.join('; '));
    console.log('  ' + listOf(root).cradlewickFallbacks.length + ' pictures came as PNG, decoded into <img>s');
    await context.close();
  } finally {
    server.close();
  }
}

// Each picture's upload as seen from outside the game (uploads: its name, the game frame it
// came in, whether in an idle callback, and whether play's first frame had begun), the names of
// the textures each game frame drew with (drawnBy), draws with a texture that holds no picture
// yet, idle callbacks that left another texture bound, and the bitmaps closed. After watchLoader.
const watchUploads = () => {
  const nameOf = window.loaderNames, pictureIn = new WeakMap(), filled = new WeakSet();
  Object.assign(window, { uploads: [], drawnBy: [], gameFrame: 0, playFrame: -1, emptyDraws: 0, bindingsLeft: 0,
    closedBitmaps: 0 });
  let idle = false;
  const requestIdle = window.requestIdleCallback;
  window.requestIdleCallback = function (fn, options) {
    return requestIdle.call(this, (deadline) => {
      const before = window.boundTexture;
      idle = true;
      try {
        fn(deadline);
      } finally {
        idle = false;
        if (window.boundTexture !== before) window.bindingsLeft++;
      }
    }, options);
  };
  const close = ImageBitmap.prototype.close;
  ImageBitmap.prototype.close = function () {
    if (nameOf.has(this)) window.closedBitmaps++;
    return close.call(this);
  };
  const gl = WebGLRenderingContext.prototype;
  const { clear, bindTexture, texImage2D, drawArrays, drawElements } = gl;
  gl.clear = function (mask) {
    if (mask & 0x4000) {
      window.drawnBy[++window.gameFrame] = [];
      if (mask & 0x400 && window.playFrame < 0) window.playFrame = window.gameFrame;
    }
    return clear.call(this, mask);
  };
  gl.bindTexture = function (target, texture) {
    if (target === 0x0de1) window.boundTexture = texture;
    return bindTexture.apply(this, arguments);
  };
  gl.texImage2D = function () {
    const source = arguments[arguments.length - 1], texture = window.boundTexture;
    const name = nameOf.get(source) || (arguments.length === 9 ? 'pixels' : '?');
    pictureIn.set(texture, name);
    filled.add(texture);
    window.uploads.push({ name, frame: window.gameFrame, idle, inPlay: window.playFrame >= 0, awaiting: !!window.loaderAwaitingPlay });
    return texImage2D.apply(this, arguments);
  };
  const drawing = () => {
    const texture = window.boundTexture, drawn = window.drawnBy[window.gameFrame];
    if (texture && !filled.has(texture)) window.emptyDraws++;
    if (texture && drawn && !drawn.includes(pictureIn.get(texture))) drawn.push(pictureIn.get(texture));
  };
  gl.drawArrays = function () { drawing(); return drawArrays.apply(this, arguments); };
  gl.drawElements = function () { drawing(); return drawElements.apply(this, arguments); };
};

// What every visit must show: each picture uploaded once, never drawn before its pixels are in,
// and outside an idle moment only in a frame that draws it; idle moments leave the binding as
// they found it; every bitmap uploaded is closed.
async function checkUploads(page, what) {
  const { uploads, drawnBy, emptyDraws, bindingsLeft, closedBitmaps } = await page.evaluate(() => (
    { uploads, drawnBy, emptyDraws, bindingsLeft, closedBitmaps }));
  const pictures = uploads.filter((u) => u.name.startsWith('images/'));
  const twice = pictures.filter((u, i) => pictures.findIndex((v) => v.name === u.name) !== i);
  check(twice.length === 0, `${what}: uploaded twice: ${twice.map((u) => u.name).join(', ')}`);
  check(emptyDraws === 0, `${what}: ${emptyDraws} draws with a texture that holds no picture yet`);
  const undrawn = pictures.filter((u) => !u.idle && !(drawnBy[u.frame] || []).includes(u.name));
  check(undrawn.length === 0, `${what}: uploaded in a frame that does not draw them: ` +
    undrawn.map((u) => u.name).join(', '));
  check(bindingsLeft === 0, `${what}: ${bindingsLeft} idle moments left another texture bound`);
  check(closedBitmaps === pictures.length, `${what}: ${closedBitmaps} bitmaps closed of ${pictures.length} uploaded`);
  return { pictures, drawnBy };
}

// Until every picture named is uploaded; else says which are not.
async function uploaded(page, names, what) {
  try {
    await page.waitForFunction((n) => n.every((name) => window.uploads.some((u) => u.name === name)), names,
      { timeout: 120000 });
  } catch (e) {
    const [got, taken] = await page.evaluate(() => [window.uploads.map((u) => u.name), window.loaderTaken]);
    const never = names.filter((n) => !got.includes(n));
    throw new Error(`${what}: never uploaded ${never.join(', ')}; of them, taken from the loader: ` +
      `${never.filter((n) => taken.includes(n)).join(', ')} (${e.message})`);
  }
}

// The pictures play's first frame shows: the room, the bar, its two items, the baby's body and face.
const playFirst = ['images/background.png', 'images/palette.png', 'images/hand.png', 'images/hand_strike.png',
  'images/baby-body.png', 'images/baby-sleepy_neutral.png'];

async function uploads(browser) {
  const { server, url, release } = await serve(root, { held: ['cradlewick.wasm', 'images/baby-body.png'] });
  try {
    // A press on the page's own title, before the code is in, and the baby's body on its way:
    // up to play's first frame, only what the frames draw is uploaded (the fade's white, in
    // meanwhile, waits), and play's first frame draws its six pictures.
    const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await page.addInitScript(watchFrames);
    await page.addInitScript(watchLoader);
    await page.addInitScript(watchUploads);
    await page.goto(url);
    await page.waitForFunction(() => {
      const early = document.getElementById('early-title');
      return early && !early.hidden && early.complete;
    }, null, { timeout: 120000 });
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + box.width * 0.3, box.y + box.height * 0.4);
    release('cradlewick.wasm');
    // Idle moments come and go with the white in hand (the game asked for its own first).
    await page.waitForFunction(() => window.loaderTaken.includes('images/whitescreen.png'), null, { timeout: 120000 });
    await page.evaluate(() => new Promise((resolve) => requestIdleCallback(() => requestIdleCallback(resolve))));
    release();
    // Its first frame is over once the next one begins.
    await page.waitForFunction(() => window.playFrame > 0 && window.gameFrame > window.playFrame, null,
      { timeout: 120000 });
    const pressed = await page.evaluate(() => [window.playFrame, window.uploads.filter((u) => u.frame <= window.playFrame)]);
    const [playFrame, early] = pressed;
    const inPlay = (await checkUploads(page, 'pressed early')).drawnBy[playFrame];
    const missing = playFirst.filter((name) => !inPlay.includes(name));
    check(missing.length === 0, 'play\'s first frame does not draw ' + missing.join(', '));
    const idleEarly = early.filter((u) => u.idle && u.awaiting && u.name.startsWith('images/'));
    check(idleEarly.length === 0, 'uploaded in idle moments while the player waited for play: ' +
      idleEarly.map((u) => u.name).join(', '));
    const beforePlay = early.filter((u) => !u.inPlay).map((u) => u.name);
    const inFirst = early.filter((u) => u.inPlay && !u.idle).map((u) => u.name).sort();
    console.log(`  before play: ${beforePlay.join(', ')}; in play's first frame: ${inFirst.join(', ')}`);
    const drawnThere = inPlay.filter((name) => !beforePlay.includes(name)).sort();
    check(JSON.stringify(inFirst) === JSON.stringify(drawnThere),
      `play's first frame uploaded ${inFirst.join(', ')}, but drew ${drawnThere.join(', ')} anew`);
    // The baby's other faces follow in idle moments during play.
    const faces = listOf(root).cradlewickPlan.map(([name]) => name).filter((n) => /^images\/baby-/.test(n) &&
      !playFirst.includes(n));
    await uploaded(page, faces, 'the baby\'s other faces during play');
    const { pictures } = await checkUploads(page, 'in play');
    const notIdle = pictures.filter((u) => faces.includes(u.name) && !u.idle);
    console.log(`  the baby's ${faces.length} other faces uploaded, ${faces.length - notIdle.length} in idle moments`);
    await page.close();

    // A title left alone: everything goes in while it rests, in idle moments, but the title the
    // page shows itself, which the game does not draw; play's first frame then uploads nothing.
    const still = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await still.addInitScript(watchFrames);
    await still.addInitScript(watchLoader);
    await still.addInitScript(watchUploads);
    await still.goto(url);
    const all = listOf(root).cradlewickPlan.map(([name]) => name).filter((n) => n.startsWith('images/'));
    await uploaded(still, all, 'every picture at the still title');
    const atTitle = await checkUploads(still, 'at the title');
    const shown = atTitle.pictures.filter((u) => !u.idle).map((u) => u.name);
    check(shown.length === 0, 'uploaded at the title outside idle moments: ' + shown.join(', '));
    check(!atTitle.pictures.some((u) => u.name === 'images/titlescreen.png'), 'the page\'s title went into a texture unseen');
    const titleBox = await still.locator('#canvas').boundingBox();
    await still.mouse.click(titleBox.x + 150, titleBox.y + 200);
    await still.waitForFunction(() => window.playFrame > 0 && window.gameFrame > window.playFrame, null,
      { timeout: 120000 });
    const inPlayAgain = await still.evaluate(() => window.uploads.filter((u) => u.inPlay && u.name.startsWith('images/')));
    check(inPlayAgain.length === 0, 'play uploaded again: ' + inPlayAgain.map((u) => u.name).join(', '));
    await checkUploads(still, 'played from the still title');
    await still.close();
  } finally {
    server.close();
  }
}

const needsBrowser = ['early_title', 'rest', 'bytes', 'old_engine', 'uploads'].includes(scenario);
let browser = null;
runScenario({ early_title: earlyTitle, rest, bytes, pixels, encoding, old_engine: oldEngine, uploads }, scenario, {
  open: async () => (needsBrowser ? (browser = await launch()) : null),
  close: async () => { if (browser) await browser.close(); },
});
