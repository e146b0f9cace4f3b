// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web game on a slow connection, offline and installed, in Debian's Chromium:
//   node test_streaming.js stream  BUILD_WEB  a slow network: the title before the other files,
//                                             play once the baby's files are in, a held white
//   node test_streaming.js offline BUILD_WEB  after one visit, the game with no network
//   node test_streaming.js update  BUILD_WEB  a new build replaces the cached site whole
//   node test_streaming.js install BUILD_WEB  installable, its icons, a site in a folder
// Exits 77 (skipped) when build-web/ or playwright-core is not there.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb, 'sw.js');
const { serve, launch, launchProfile, decodePng, meanDifference, pixel, savePng } = require('./browser.js');
const { check, checkOpacityLines, runScenario } = require('./harness.js');
const { WebPlayer, splitFades, worldToWindow, itemCentre, sleep, waitFor, click, dragWorld,
  BABY_BESIDE, BABY_BODY, BABY_HEAD } = require('./playthrough.js');

const sourceDir = path.resolve(__dirname, '..', '..');
const shotsDir = path.join(buildWeb, 'web-shots');

// The first frame of the title and the first frame of play (the title clears no stencil),
// each when the browser presents it; at the first frame of play, what the loader still waits for.
const watchFrames = () => {
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (mask & 0x4000 && window.titleShown === undefined) {
      window.titleShown = null;
      requestAnimationFrame((t) => { window.titleShown = t; });
    }
    if (mask & 0x400 && window.playShown === undefined) {
      window.playShown = null;
      const loader = window.cradlewickLoader;
      window.atPlay = { babyMissing: loader.missing(1), tweenMissing: loader.missing(2) };
      requestAnimationFrame((t) => { window.playShown = t; });
    }
    return clear.call(this, mask);
  };
};

async function openPage(context, url, network) {
  const page = await context.newPage();
  await page.addInitScript(watchFrames);
  if (network) {
    const session = await context.newCDPSession(page);
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await session.send('Network.emulateNetworkConditions', { offline: false, latency: network.latency,
      downloadThroughput: network.bytesPerSecond, uploadThroughput: network.bytesPerSecond });
  }
  const player = new WebPlayer(page);
  await page.goto(url);
  await page.waitForFunction(() => window.titleShown, null, { timeout: 120000 });
  player.box = await page.locator('#canvas').boundingBox();
  return { page, player };
}

const newContext = (browser) => browser.newContext({ viewport: { width: 1024, height: 900 } });

// A picture drawn from its file, not a plain white square, at a window point.
function drawn(image, [x, y]) {
  return !pixel(image, Math.round(x), Math.round(y)).every((v) => v > 250);
}

// From the title into the baby stage, then the slap and the rub that end it (as the whole
// game's playthrough does); returns the baby stage's screenshot.
async function playBaby(player, clickTitle = true) {
  if (clickTitle) await click(player, worldToWindow(-35, 55));
  await player.page.waitForFunction(() => window.playShown, null, { timeout: 120000 });
  await sleep(800);
  const baby = await player.shot();
  await click(player, itemCentre(1));
  await dragWorld(player, [BABY_BESIDE, BABY_BODY]);
  await sleep(800);
  await click(player, itemCentre(0));
  await dragWorld(player, [[BABY_HEAD[0] - 4, BABY_HEAD[1]], [BABY_HEAD[0] + 2, BABY_HEAD[1]]], 3);
  await waitFor(player, () => splitFades(player.lines).length >= 1, 30, 'the baby stage to end after the rub');
  return baby;
}

function checkBabyDrawn(baby, what) {
  check(drawn(baby, worldToWindow(-40, 70)), what + ': the baby\'s room is a plain square');
  check(drawn(baby, itemCentre(0)), what + ': the hand on the bar is a plain square');
  check(drawn(baby, itemCentre(1)), what + ': the striking hand is a plain square');
}

// The first fade has passed full white and nearly cleared.
async function firstFadeOver(player) {
  await waitFor(player, () => {
    const f = splitFades(player.lines)[0];
    if (!f) return false;
    const values = f.map((p) => p[1]);
    return values.indexOf(Math.max(...values)) < values.length - 1 && values[values.length - 1] < 0.15;
  }, 60, 'the first fade to clear');
  await sleep(600);
}

async function stream(browser) {
  // One of the baby's pictures, then the tween's room, stay on their way until let go.
  const babyFile = 'images/baby-body.png', tweenFile = 'images/tween-bedroom.png';
  const { server, url, release } = await serve(root, { held: [babyFile, tweenFile] });
  try {
    const context = await newContext(browser);
    const { page, player } = await openPage(context, url, { latency: 80, bytesPerSecond: 4e6 / 8 });
    const title = await player.shot();
    const strip = () => page.evaluate(() => {
      const s = document.getElementById('streaming');
      return { shown: !s.hidden, text: s.textContent };
    });
    const atTitle = await strip();
    const missing = await page.evaluate(() => window.cradlewickLoader.missing(5));
    check(missing > 0, 'every file was in before the title showed');
    check(atTitle.shown, 'the title shows no progress while the baby\'s files come');
    fs.mkdirSync(shotsDir, { recursive: true });
    savePng(title, path.join(shotsDir, 'stream-title.png'));
    console.log('  title with ' + missing + ' files on their way, showing "' + atTitle.text + '"');

    // A click while the baby's body is on its way: the title stays, then play begins by itself.
    await click(player, worldToWindow(-35, 55));
    await sleep(1500);
    check(await page.evaluate(() => window.playShown === undefined), 'play began with the baby\'s body on its way');
    check(meanDifference(await player.shot(), title, [0, 0, 1024, 700]) < 3, 'the title did not stay while the baby\'s files came');
    release(babyFile);
    const baby = await playBaby(player, false);
    const atPlay = await page.evaluate(() => window.atPlay);
    check(atPlay.babyMissing === 0, 'play began with ' + atPlay.babyMissing + ' of the baby\'s files on their way');
    check(atPlay.tweenMissing > 0, 'the tween\'s files were all in before play began');
    checkBabyDrawn(baby, 'streamed');

    // Full white, held with progress shown, while the tween's room is held back.
    await waitFor(player, () => {
      const ones = player.lines.filter((l) => l[1] === '1');
      return ones.length > 1 && ones[ones.length - 1][0] - ones[0][0] > 2000;
    }, 60, 'the fade to hold at white');
    const held = await player.shot();
    savePng(held, path.join(shotsDir, 'stream-held-white.png'));
    // The room is white; the bar and the cursor lie nearer than the fade, as on the desktop.
    const white = { ...held, rgb: Buffer.alloc(held.rgb.length, 255) };
    check(meanDifference(held, white, [0, 0, 300, 680]) < 1, 'the held fade is not white');
    const atHold = await strip();
    check(atHold.shown, 'the held white shows no progress');
    check(splitFades(player.lines).length === 1, 'the fade went on while the tween\'s room was on its way');
    console.log('  held at white, showing "' + atHold.text + '"');

    release(tweenFile);
    await firstFadeOver(player);
    const tween = await player.shot();
    savePng(tween, path.join(shotsDir, 'stream-tween.png'));
    check(drawn(tween, worldToWindow(-40, 70)), 'the tween\'s room is a plain square');
    check(meanDifference(tween, baby, [0, 0, 820, 90]) > 20, 'the tween\'s room is not up after the held fade');
    check(await page.evaluate(() => document.getElementById('streaming').hidden), 'the progress stays up in play');
    checkOpacityLines(player.lines.map((l) => l[1]));
    await context.close();
  } finally {
    release();
    server.close();
  }
}

// Every file listed for the site is in and stored, and the service worker is in charge.
async function visitWhole(page) {
  await page.waitForFunction(() => window.cradlewickLoader.missing(99) === 0 && window.cradlewickLoader.stored(),
    null, { timeout: 120000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
}

async function offline(browser) {
  const { server, url } = await serve(root);
  try {
    const context = await newContext(browser);
    const { page, player: online } = await openPage(context, url);
    await visitWhole(page);
    const titleOnline = await online.shot();
    await page.close();

    await context.setOffline(true);
    const { page: again, player } = await openPage(context, url);
    const title = await player.shot();
    savePng(title, path.join(shotsDir, 'offline-title.png'));
    check(meanDifference(title, titleOnline) < 1, 'the title offline differs from the title online');
    const baby = await playBaby(player);
    checkBabyDrawn(baby, 'offline');
    await firstFadeOver(player);
    const tween = await player.shot();
    savePng(tween, path.join(shotsDir, 'offline-tween.png'));
    check(drawn(tween, worldToWindow(-40, 70)), 'offline, the tween\'s room is a plain square');
    check(meanDifference(tween, baby, [0, 0, 820, 90]) > 20, 'offline, the fade did not lead to the tween');
    check(player.warnings.every((w) => !/cannot (load|decode)/.test(w)), 'offline, files were missing: ' +
      player.warnings.filter((w) => /cannot/.test(w)).join('; '));
    checkOpacityLines(player.lines.map((l) => l[1]));
    await again.close();
    await context.close();
  } finally {
    server.close();
  }
}

// Retries an evaluation that a reload of the page may interrupt, until it gives a truthy value.
async function settle(page, fn, arg, seconds, what) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    try {
      const value = await page.evaluate(fn, arg);
      if (value) return value;
    } catch (e) { /* the page was starting again */ }
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

const buildOf = (dir) => /cradlewickBuild = '([^']+)'/.exec(fs.readFileSync(path.join(dir, 'files.js'), 'utf8'))[1];

async function update(browser) {
  // The site in a folder of its own, so that a second build can take its place.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'cradlewick-site-'));
  fs.cpSync(root, site, { recursive: true, filter: (f) => !/CMakeFiles|web-shots|\.zip$/.test(f) });
  const { server, url } = await serve(site);
  try {
    const context = await newContext(browser);
    const first = (await openPage(context, url)).page;
    await visitWhole(first);
    const buildA = await first.evaluate(() => window.cradlewickBuild);
    await first.close();

    // The second build: one file changed, named anew as the build names it.
    fs.appendFileSync(path.join(site, 'page.css'), '\n#how { font-style: italic; }\n');
    execFileSync('cmake', ['-DSOURCE=' + sourceDir, '-P', path.join(sourceDir, 'web', 'Site.cmake')], { cwd: site });
    const buildB = buildOf(site);
    check(buildB !== buildA, 'the changed build kept the old name');

    // One visit online: the old site, whole, while the new one is fetched behind it.
    const second = (await openPage(context, url)).page;
    check(await second.evaluate(() => window.cradlewickBuild) === buildA, 'the visit did not come from the old build\'s cache');
    await settle(second, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), null, 120,
      'the new build\'s worker to have the whole new site');
    await second.close();

    // The next visit serves the new site whole, and the old cache is gone.
    const third = await context.newPage();
    await third.goto(url);
    await settle(third, (b) => window.cradlewickBuild === b && window.Module && Module.calledRun, buildB, 60,
      'the new build to be served');
    const cached = await third.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      const sizes = {};
      for (const request of await cache.keys())
        sizes[new URL(request.url).pathname.replace(/^\//, '')] = (await (await cache.match(request)).arrayBuffer()).byteLength;
      const css = await (await fetch('page.css')).text();
      return { names, sizes, css };
    });
    check(cached.names.length === 1 && cached.names[0] === 'cradlewick-' + buildB, 'caches after the update: ' + cached.names.join(', '));
    check(/italic/.test(cached.css), 'the changed file is not served');
    const listed = JSON.parse(/cradlewickFiles = (\[[\s\S]*?\]);/.exec(fs.readFileSync(path.join(site, 'files.js'), 'utf8'))[1]
      .replace(/,\s*\]$/, ']'));
    check(listed.every(([f]) => cached.sizes[f] !== undefined), 'the new cache lacks some of the site');
    const stale = Object.entries(cached.sizes).filter(([f, size]) => fs.statSync(path.join(site, f)).size !== size);
    check(stale.length === 0, 'the new cache holds old files: ' + stale.map((s) => s[0]).join(', '));
    console.log('  build ' + buildA + ' replaced by ' + buildB + ', ' + Object.keys(cached.sizes).length + ' files cached');
    await context.close();
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

async function install(browser) {
  const folder = 'games/cradlewick/';
  const { server, url, served } = await serve(root, { folder });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'cradlewick-profile-'));
  try {
    const context = await launchProfile(profile, { viewport: { width: 1024, height: 900 } });
    const { page, player } = await openPage(context, url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, 'installability errors: ' + JSON.stringify(installabilityErrors));
    const manifest = await page.evaluate(() =>
      fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json()));
    check(manifest.name === 'Cradlewick' && manifest.start_url === './', 'the manifest names no game or start');
    check(['fullscreen', 'standalone'].includes(manifest.display) && manifest.orientation === 'landscape',
      'the manifest asks for ' + manifest.display + ', ' + manifest.orientation);
    check(manifest.theme_color && manifest.background_color, 'the manifest has no colours');
    const sizes = [];
    for (const icon of manifest.icons) {
      const bytes = Buffer.from(await page.evaluate((src) => fetch(src).then((r) => r.arrayBuffer())
        .then((b) => Array.from(new Uint8Array(b))), icon.src));
      const image = decodePng(bytes);
      check(icon.sizes === image.width + 'x' + image.height, icon.src + ' is ' + image.width + 'x' + image.height + ', not ' + icon.sizes);
      sizes.push(icon.sizes);
    }
    check(sizes.includes('192x192') && sizes.includes('512x512'), 'icons of ' + sizes.join(', '));
    // Served from a folder, the site asked for nothing outside it.
    await page.waitForFunction(() => window.cradlewickLoader.missing(99) === 0, null, { timeout: 120000 });
    check(player.warnings.every((w) => !/cannot (load|decode)/.test(w)), 'from a folder, files were missing: ' +
      player.warnings.filter((w) => /cannot/.test(w)).join('; '));
    check(Object.keys(served).length > 80, 'only ' + Object.keys(served).length + ' files were served from the folder');
    await context.close();
  } finally {
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

const root = path.resolve(buildWeb);
runScenario({ stream, offline, update, install }, scenario, {
  open: launch,
  close: async (browser) => { if (browser) await browser.close(); },
});
