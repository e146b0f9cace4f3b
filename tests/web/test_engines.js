// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web build in the other two browser engines, from Debian's packages, under the test
// display, each with its sound going to a null sink of a sound server of its own:
//   node test_engines.js firefox BUILD_WEB   Firefox ESR through puppeteer-core (WebDriver BiDi)
//   node test_engines.js webkit  BUILD_WEB   WebKitGTK's MiniBrowser through selenium-webdriver
// Each plays the same way: the title, a click to begin, a slap heard, the baby stage ending
// with a fade, a reload served by the service worker, and no error in the console.
// Exits 77 (skipped), saying why, where the browser, its driver or the display is missing.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, execFileSync } = require('child_process');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb);

const firefoxPath = process.env.FIREFOX || '/usr/bin/firefox-esr';
const webkitDriverPath = '/usr/bin/WebKitWebDriver';
const miniBrowserPath = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function skip(why) {
  console.log('SKIP ' + scenario + ': ' + why);
  process.exit(77);
}
function needs(file, what) { if (!fs.existsSync(file)) skip(what + ' is not installed (' + file + '; sh tools/install-deps.sh --test)'); }
function needsModule(name) { try { require.resolve(name); } catch (e) { skip(name + ' is not installed (npm ci in tests/web)'); } }
function onPath(command) {
  return (process.env.PATH || '').split(':').some((dir) => dir && fs.existsSync(path.join(dir, command)));
}

if (scenario === 'firefox') {
  needs(firefoxPath, 'Firefox ESR (firefox-esr)');
  needsModule('puppeteer-core');
} else if (scenario === 'webkit') {
  needs(webkitDriverPath, 'WebKitWebDriver (webkit2gtk-driver)');
  needs(miniBrowserPath, 'MiniBrowser (libwebkit2gtk-4.1-0)');
  needsModule('selenium-webdriver');
}
if (scenario === 'firefox' || scenario === 'webkit') {
  if (!onPath('pulseaudio') || !onPath('pacat')) skip('pulseaudio or its pacat is not installed (sh tools/install-deps.sh --test)');
  if (!process.env.DISPLAY) skip('no X display: WebGL needs one (run under xvfb-run, as the test command does)');
}

const { serve, decodePng, savePng } = require('./browser.js');
const { listOf } = require('./site.js');
const { splitFades, worldToWindow, itemCentre, sleep, waitFor, click, dragWorld, BABY_BESIDE, BABY_BODY, BABY_HEAD } =
  require('./playthrough.js');
const { check, checkOpacityLines, runScenario } = require('./harness.js');

// --- a sound server with nothing but a null sink, kept busy, for this run only -----------

async function startSoundServer() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cradlewick-pulse-'));
  const socket = path.join(dir, 'native');
  const proc = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
    '--disallow-module-loading', '-L', 'module-null-sink sink_name=quiet',
    '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`],
  { env: { ...process.env, HOME: dir, XDG_RUNTIME_DIR: dir, XDG_CONFIG_HOME: dir }, stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  proc.stderr.on('data', (d) => { log += d; });
  for (let i = 0; i < 100 && !fs.existsSync(socket); i++) {
    if (proc.exitCode !== null) break;
    await sleep(100);
  }
  check(fs.existsSync(socket), 'the sound server did not start: ' + log.trim().split('\n').pop());
  const env = { PULSE_SERVER: 'unix:' + socket };
  // Idle, the null sink takes two seconds of sound at a time, and a new stream's first sound
  // only when those have run out; Firefox tells its output running only once that sound is
  // taken, up to two seconds after the click. A sound card in use asks for more every few
  // milliseconds: a silent stream at such a latency, from before the browser starts, keeps
  // the sink asking as often.
  const hum = spawn('pacat', ['--playback', '--raw', '--latency-msec=20', '--verbose', '/dev/zero'],
    { env: { ...process.env, ...env }, stdio: ['ignore', 'ignore', 'pipe'] });
  let humLog = '';
  const humming = () => /Stream successfully created/.test(humLog);
  hum.stderr.on('data', (d) => { if (!humming()) humLog += d; }); // then it tells the time, on and on
  for (let i = 0; i < 100 && !humming() && hum.exitCode === null; i++) await sleep(100);
  check(humming(), 'the silent stream did not start: ' + humLog.trim().split('\n').pop());
  return {
    env,
    stop: async () => {
      if (hum.exitCode === null) hum.kill('SIGTERM');
      if (proc.exitCode === null) {
        proc.kill('SIGTERM');
        await new Promise((resolve) => { proc.once('exit', resolve); setTimeout(resolve, 5000); });
      }
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// --- what the page tells: opacity lines, sounds started, errors ---------------------------

// The first script of the page, in a copy of the site made for the run: the game's output is
// bound to console.log as it starts, and an error may come at any time from the start; a
// driver without BiDi has no other way in that early.
const watchPage = `(() => {
  window.watched = { lines: [], sounds: [], errors: [] };
  const log = console.log, error = console.error;
  console.log = function (...a) { watched.lines.push([Date.now(), a.join(' ')]); return log.apply(this, a); };
  console.error = function (...a) { watched.errors.push(a.join(' ')); return error.apply(this, a); };
  window.addEventListener('error', (e) => watched.errors.push('uncaught: ' + e.message));
  window.addEventListener('unhandledrejection', (e) => watched.errors.push('unhandled: ' + e.reason));
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...a) {
    const buffers = Module.audio.buffers;
    watched.sounds.push(Object.keys(buffers).find((name) => buffers[name] === this.buffer) || '?');
    return start.apply(this, a);
  };
})()`;

function siteCopy(buildWeb) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cradlewick-site-'));
  fs.cpSync(buildWeb, dir, { recursive: true, filter: (f) => !/web-shots|\.zip$/.test(f) });
  fs.cpSync(path.resolve(__dirname, '..', '..', 'images'), path.join(dir, 'source-png', 'images'), { recursive: true });
  const page = path.join(dir, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<head>', '<head>\n<script>' + watchPage + '</script>'));
  // Named and listed anew, as the build does: the worker keeps only files of the size it lists.
  execFileSync('cmake', ['-DSOURCE=' + path.resolve(__dirname, '..', '..'), '-P',
    path.resolve(__dirname, '..', '..', 'web', 'build', 'Site.cmake')], { cwd: dir });
  return dir;
}

// The game played through an engine's driver: positions in the 1024x768 picture, scaled to
// the canvas where it is on the page.
class EnginePlayer {
  constructor(driver) {
    this.driver = driver;
    this.lines = [];
    this.errors = [];
    this.polling = null;
  }
  value(expression) { return this.driver.value(expression); }
  async waitUntil(expression, seconds, what) {
    const deadline = Date.now() + seconds * 1000;
    while (!(await this.value(expression))) {
      check(Date.now() < deadline, 'timed out waiting for ' + what);
      await sleep(200);
    }
  }
  async open(url, load) {
    this.stopPolling();
    await load(url);
    await this.waitUntil('!!(window.Module && Module.calledRun)', 120, 'the game to start');
    await this.waitUntil('!window.cradlewickLoader || cradlewickLoader.missing(1) === 0', 120, 'the baby\'s files');
    this.box = await this.value('(() => { const r = canvas.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })()');
    this.scale = this.box.width / 1024;
    const deadline = Date.now() + 30000;
    while (!(await this.shot()).rgb.some((v) => v > 40)) {
      check(Date.now() < deadline, 'the title was never drawn');
      await sleep(200);
    }
    this.polling = setInterval(() => this.poll().catch(() => {}), 100);
  }
  async poll() {
    const got = await this.value('(() => { const w = window.watched; if (!w) return null; const r = { lines: w.lines, errors: w.errors }; w.lines = []; w.errors = []; return r; })()');
    if (!got) return;
    this.lines.push(...got.lines);
    this.errors.push(...got.errors);
  }
  stopPolling() {
    if (this.polling) clearInterval(this.polling);
    this.polling = null;
  }
  at(x, y) { return [Math.round(this.box.x + x * this.scale), Math.round(this.box.y + y * this.scale)]; }
  move(x, y) { return this.driver.move(...this.at(x, y)); }
  down() { return this.driver.down(); }
  up() { return this.driver.up(); }
  // The canvas's part of the viewport (screenshots are taken at a pixel a CSS pixel).
  async shot() {
    const whole = decodePng(await this.driver.screenshot());
    const ratio = whole.width / (await this.value('innerWidth'));
    const x0 = Math.round(this.box.x * ratio), y0 = Math.round(this.box.y * ratio);
    const width = Math.min(Math.round(this.box.width * ratio), whole.width - x0);
    const height = Math.min(Math.round(this.box.height * ratio), whole.height - y0);
    const rgb = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; y++)
      whole.rgb.copy(rgb, y * width * 3, ((y0 + y) * whole.width + x0) * 3, ((y0 + y) * whole.width + x0 + width) * 3);
    return { width, height, rgb };
  }
}

// Title, click, slap, the baby stage's fade, a reload from the service worker, no errors.
async function playEngine(driver, server, name) {
  const player = new EnginePlayer(driver);
  await player.open(server.url, (url) => driver.load(url));
  const title = await player.shot();
  check(await player.value('Module.audio.muted') === false, 'the page starts muted');
  check(!(await player.value('navigator.userActivation.hasBeenActive')), 'the page was activated before the first click');

  await click(player, worldToWindow(-35, 55));
  await sleep(800);
  await click(player, itemCentre(1));
  await dragWorld(player, [BABY_BESIDE, BABY_BODY]);
  await player.waitUntil('watched.sounds.includes("audio/slap.wav")', 30, 'the slap to be heard');
  const sound = await player.value('({ sounds: watched.sounds, state: Module.audio.output && Module.audio.output.state, gain: Module.audio.master && Module.audio.master.gain.value })');
  check(sound.sounds.includes('audio/slap.wav'), 'no slap was played: ' + JSON.stringify(sound.sounds));
  check(sound.state === 'running' && sound.gain === 1, 'the sound output is not running unmuted: ' + JSON.stringify(sound));

  await click(player, itemCentre(0));
  await dragWorld(player, [[BABY_HEAD[0] - 4, BABY_HEAD[1]], [BABY_HEAD[0] + 2, BABY_HEAD[1]]], 3);
  const fades = () => splitFades(player.lines);
  const cleared = () => {
    const f = fades()[0];
    if (!f) return false;
    const values = f.map((p) => p[1]), top = values.indexOf(Math.max(...values));
    return top < values.length - 1 && values[top] > 0.95 && values[values.length - 1] < 0.15;
  };
  await waitFor(player, () => fades().length >= 1, 30, 'the baby stage to end after the rub');
  await waitFor(player, cleared, 30, 'the baby stage\'s fade to reach white and clear');
  checkOpacityLines(player.lines.map((l) => l[1]));
  const tween = await player.shot();
  check(meanAbs(tween, title) > 20, 'the tween\'s room is not shown after the fade');
  // The room itself, not the fade's white: the picture left of the item bar is far from white.
  const white = { ...tween, rgb: Buffer.alloc(tween.rgb.length, 255) };
  check(meanAbs(cropRoom(tween), cropRoom(white)) > 40, 'after the fade the room is white, not the tween\'s');
  const shots = path.join(buildWeb, 'web-shots');
  fs.mkdirSync(shots, { recursive: true });
  savePng(title, path.join(shots, `engine-${name}-title.png`));
  savePng(tween, path.join(shots, `engine-${name}-tween.png`));

  // Every picture the site serves, WebP or PNG, decoded as the loader decodes it and uploaded
  // as the game uploads it, holds what the desktop's PNG gives in this engine; and, where the
  // engine keeps alpha unpremultiplied as asked (Firefox; Chromium in web_pictures), the PNG's
  // own bytes. WebKitGTK premultiplies soft edges, from PNG as from WebP.
  const table = JSON.parse(fs.readFileSync(path.join(__dirname, 'picture-pixels.json'), 'utf8'));
  const digests = await player.value(`(${pictureDigests})()`);
  const pictures = Object.keys(table).filter((n) => n.startsWith('images/'));
  check(Object.keys(digests).length === pictures.length, 'not every picture was compared: ' + Object.keys(digests).length);
  const unlike = Object.entries(digests).filter(([, d]) => d.served !== d.png).map(([n]) => n);
  check(unlike.length === 0, 'pictures the site serves unlike their PNGs: ' + unlike.join(', '));
  const notOwn = Object.entries(digests).filter(([n, d]) => table[n.replace(/\.webp$/, '.png')] !== d.served).map(([n]) => n);
  if (name === 'firefox') check(notOwn.length === 0, 'pictures unlike the files\' own bytes: ' + notOwn.join(', '));
  console.log(`  ${name}: ${pictures.length} pictures as their PNGs give them, ${pictures.length - notOwn.length} of them byte for byte`);

  // The worker installed on the first visit keeps the page, the code and the title: the
  // reload is the worker's, and none of them comes from the server again.
  await player.waitUntil('navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active && r.active.state === "activated"))',
    60, 'the service worker to be active');
  // With the server gone, only the worker can serve the reload, and it asks the server for
  // none of them. (Once the server is back the engine may check the worker for an update,
  // which fetches the worker's own scripts: that is no part of the reload.)
  const before = { ...server.asked };
  server.down(true);
  await player.open(server.url, () => driver.reload());
  const asked = server.core.filter((f) => server.asked[f] !== before[f]);
  server.down(false);
  check(await player.value('!!navigator.serviceWorker.controller'), 'the reloaded page is not the service worker\'s');
  check(asked.length === 0, 'the reload asked the server for: ' + asked.join(', '));
  await player.poll();
  player.stopPolling();
  const errors = player.errors.concat(driver.errors || []);
  check(errors.length === 0, 'console errors: ' + errors.slice(0, 3).join(' | '));
  console.log(`  ${name}: ${await driver.version()}; picture ${Math.round(player.box.width)}x${Math.round(player.box.height)}; ` +
    `${player.lines.length} opacity lines; sounds ${JSON.stringify(sound.sounds)}`);
}

// The room in a shot of the picture: left of the item bar, above the strip's band.
function cropRoom(image) {
  const w = Math.round(image.width * 0.8), h = Math.round(image.height * 0.85);
  const rgb = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; y++) image.rgb.copy(rgb, y * w * 3, y * image.width * 3, (y * image.width + w) * 3);
  return { width: w, height: h, rgb };
}

// In the page: each listed picture's RGBA as a texture holds it, 'WxH sha256', as served and
// from the desktop's PNG (copied beside the site, under source-png/).
async function pictureDigests() {
  const gl = document.createElement('canvas').getContext('webgl');
  const out = {};
  const digest = async (name) => {
    const blob = await (await fetch(name)).blob();
    const bitmap = await (window.cradlewickParts ? cradlewickParts.decode.picture(blob) :
      createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' }));
    const texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
    const framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    const pixels = new Uint8Array(bitmap.width * bitmap.height * 4);
    gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
    gl.readPixels(0, 0, bitmap.width, bitmap.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    gl.deleteFramebuffer(framebuffer);
    gl.deleteTexture(texture);
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', pixels));
    return bitmap.width + 'x' + bitmap.height + ' ' + Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
  };
  for (const [name] of window.cradlewickFiles.filter(([n]) => /^images\//.test(n)))
    out[name] = { served: await digest(name), png: await digest('source-png/' + name.replace(/\.webp$/, '.png')) };
  return out;
}

function meanAbs(a, b) {
  let total = 0;
  const n = Math.min(a.rgb.length, b.rgb.length);
  for (let i = 0; i < n; i += 7) total += Math.abs(a.rgb[i] - b.rgb[i]);
  return total / Math.ceil(n / 7);
}

// --- Firefox over WebDriver BiDi ------------------------------------------------------------

async function openFirefox(env) {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefoxPath, headless: true, dumpio: true, protocolTimeout: 60000,
    defaultViewport: { width: 1024, height: 900 }, env: { ...process.env, ...env },
    extraPrefsFirefox: { 'browser.shell.checkDefaultBrowser': false, 'app.update.enabled': false },
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push('uncaught: ' + e.message));
  const mouse = page.mouse;
  // Puppeteer's evaluate asks Firefox to count each script as the player's act (BiDi's
  // userActivation), and the page's sound could then start with no click at all: the test
  // reads the page without it, so that only its clicks and keys act for the player.
  const realm = page.mainFrame().mainRealm().realm;
  const value = async (expression) => {
    const result = await realm.evaluate(`(async () => JSON.stringify(await (${expression})))()`, true,
      { resultOwnership: 'none', userActivation: false });
    if (result.type === 'exception') throw new Error(result.exceptionDetails.text);
    return result.result.type === 'string' ? JSON.parse(result.result.value) : undefined;
  };
  return {
    errors,
    load: (url) => page.goto(url),
    reload: () => page.reload(),
    value,
    move: (x, y) => mouse.move(x, y),
    down: () => mouse.down(),
    up: () => mouse.up(),
    screenshot: async () => Buffer.from(await page.screenshot({ type: 'png' })),
    version: () => browser.version(),
    close: () => browser.close(),
  };
}

// --- WebKitGTK's MiniBrowser over WebDriver ----------------------------------------------------

async function openWebKit(env) {
  const { Builder, Origin } = require('selenium-webdriver');
  // WebKitWebDriver picks no port of its own: ask the system for a free one.
  const port = await new Promise((resolve) => {
    const s = require('net').createServer().listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
  const proc = spawn(webkitDriverPath, ['--host=127.0.0.1', `--port=${port}`], { env: { ...process.env, ...env }, stdio: ['ignore', 'ignore', 'ignore'] });
  const stopDriver = () => { if (proc.exitCode === null) proc.kill('SIGTERM'); };
  try {
    for (let i = 0; i < 50; i++) {
      const up = await new Promise((resolve) => {
        const socket = require('net').connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
        socket.on('error', () => resolve(false));
      });
      if (up) break;
      await sleep(100);
    }
    const capabilities = { browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] } };
    // The session request hangs when the browser cannot open its window.
    let timer;
    const driver = await Promise.race([
      new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build(),
      new Promise((resolve, reject) => { timer = setTimeout(() => reject(new Error('no WebKit session within 60 s')), 60000); }),
    ]);
    clearTimeout(timer);
    await driver.manage().window().setRect({ width: 1024, height: 900 }).catch(() => {});
    const act = (f) => f(driver.actions({ async: true })).perform();
    return {
      load: (url) => driver.get(url),
      reload: () => driver.navigate().refresh(),
      value: (expression) => driver.executeScript('return (' + expression + ');'),
      move: (x, y) => act((a) => a.move({ x, y, origin: Origin.VIEWPORT, duration: 0 })),
      down: () => act((a) => a.press()),
      up: () => act((a) => a.release()),
      screenshot: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
      version: async () => 'WebKitGTK ' + (await driver.getCapabilities()).get('browserVersion'),
      close: async () => {
        try { await driver.quit(); } finally { stopDriver(); }
      },
    };
  } catch (e) {
    stopDriver();
    throw e;
  }
}

const engines = { firefox: openFirefox, webkit: openWebKit };
const scenarios = {
  firefox: ({ driver, server }) => playEngine(driver, server, 'firefox'),
  webkit: ({ driver, server }) => playEngine(driver, server, 'webkit'),
};

let sound = null, server = null, driver = null, site = null;
runScenario(scenarios, scenario, {
  open: async () => {
    sound = await startSoundServer();
    site = siteCopy(path.resolve(buildWeb));
    server = await serve(site);
    // What the worker keeps from the first visit on: the page, the code and the title, as the
    // build lists them.
    server.core = listOf(site).cradlewickCore.map((f) => f[0]);
    driver = await engines[scenario](sound.env);
    return { driver, server };
  },
  close: async () => {
    try {
      if (driver) await driver.close();
    } finally {
      if (server) server.server.close();
      if (sound) await sound.stop();
      if (site) fs.rmSync(site, { recursive: true, force: true });
    }
  },
});
