// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web game on a slow connection, offline and installed, in Debian's Chromium:
//   node test_streaming.js stream  BUILD_WEB  a slow network: the title before the other files,
//                                             play once the baby's files are in, a held white
//   node test_streaming.js faces   BUILD_WEB  play before the baby's other faces: a face on its way
//                                             keeps the one before it
//   node test_streaming.js offline BUILD_WEB  after one visit, the game with no network
//   node test_streaming.js update  BUILD_WEB  a new build replaces the cached site whole, served
//                                             with an hour's cache headers
//   node test_streaming.js install BUILD_WEB  installable, its icons, a site in a folder
// Exits 77 (skipped) when build-web/ or playwright-core is not there.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb, 'sw.js');
const { serve, launch, launchProfile, decodePng, meanDifference, savePng } = require('./browser.js');
const { check, checkOpacityLines, runScenario } = require('./harness.js');
const { splitFades, worldToWindow, itemCentre, sleep, waitFor, click, dragWorld, BABY_BESIDE, BABY_BODY,
  BABY_HEAD } = require('./playthrough.js');
const { openPage, newContext, drawn, playBaby, checkBabyDrawn, firstFadeOver, visitWhole, settle,
  copySite, rebuildSite, listedOf } = require('./site.js');

const shotsDir = path.join(buildWeb, 'web-shots');

async function stream(browser) {
  // One of the baby's pictures, then the tween's room, stay on their way until let go.
  const babyFile = 'images/baby-body.png', tweenFile = 'images/tween-bedroom.png';
  const { server, url, release } = await serve(root, { held: [babyFile, tweenFile] });
  try {
    const context = await newContext(browser);
    const { page, player } = await openPage(context, url, { network: { latency: 80, bytesPerSecond: 4e6 / 8 } });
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
    // Nor was one of a later stage (the baby's music among them) asked for until play was on screen.
    const early = await page.evaluate(() => {
      const stageOf = {};
      window.cradlewickPlan.forEach(([name, stage]) => { stageOf[name.replace(/\.\w+$/, '')] = stage; });
      return window.fetchesMade.filter(([url, at]) => at < window.playShown &&
        stageOf[decodeURIComponent(new URL(url, location.href).pathname).replace(/^\//, '').replace(/\.\w+$/, '')] > 1)
        .map(([url]) => url);
    });
    check(early.length === 0, 'asked for before play was on screen: ' + early.join(' '));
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

// Play begins once its first frame's pictures are in: a face still on its way keeps the face
// before it, and shows once it comes; an effect that comes late is not heard long after.
async function faces(browser) {
  const crying = ['images/baby-crying_neutral.png', 'images/baby-crying_oh.png', 'images/baby-crying_wah.png'];
  const { server, url, release } = await serve(root, { held: crying });
  try {
    const context = await newContext(browser);
    const { page, player } = await openPage(context, url);
    await click(player, worldToWindow(-35, 55));
    await page.waitForFunction(() => window.playShown, null, { timeout: 120000 });
    const atPlay = await page.evaluate(() => window.cradlewickLoader.arrived('images/baby-crying_wah.png'));
    check(!atPlay, 'the crying face was in before play');
    await sleep(800);
    const face = [330, 280, 500, 470];
    const sleepy = await player.shot();
    // The striking hand makes her cry; her crying faces are on their way.
    await click(player, itemCentre(1));
    await dragWorld(player, [BABY_BESIDE, BABY_BODY]);
    await sleep(700);
    const held = await player.shot();
    savePng(held, path.join(shotsDir, 'stream-face-held.png'));
    const kept = meanDifference(held, sleepy, face);
    release();
    await page.waitForFunction((names) => names.every((n) => window.cradlewickLoader.arrived(n)), crying, { timeout: 60000 });
    await click(player, itemCentre(1));
    await dragWorld(player, [BABY_BESIDE, BABY_BODY]);
    await sleep(500);
    const cry = await player.shot();
    savePng(cry, path.join(shotsDir, 'stream-face-cry.png'));
    const cried = meanDifference(cry, sleepy, face);
    console.log(`  the face with the crying faces held: ${kept.toFixed(1)} from the sleepy one; once in: ${cried.toFixed(1)}`);
    check(drawn(held, worldToWindow(BABY_HEAD[0], BABY_HEAD[1])), 'the face is gone while the crying faces come');
    check(kept < cried / 2, 'a face on its way did not keep the face before it');
    await context.close();
  } finally {
    server.close();
  }
}

async function offline(browser) {
  const { server, url } = await serve(root);
  try {
    const context = await newContext(browser);
    const { page, player: online } = await openPage(context, url);
    await visitWhole(page);
    const titleOnline = await online.shot();
    await page.close();

    // Offline with the browser's HTTP cache gone: only the offline copy serves.
    const session = await context.newCDPSession(await context.newPage());
    await session.send('Network.clearBrowserCache');
    await context.setOffline(true);
    const { page: again, player } = await openPage(context, url);
    const title = await player.shot();
    fs.mkdirSync(shotsDir, { recursive: true });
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
    // Every stage's files, not only the two played.
    await again.waitForFunction(() => window.cradlewickLoader.missing(99) === 0, null, { timeout: 120000 });
    check(player.warnings.every((w) => !/cannot (load|decode)/.test(w)), 'offline, later stages\' files were missing: ' +
      player.warnings.filter((w) => /cannot/.test(w)).join('; '));
    await again.close();
    await context.close();
  } finally {
    server.close();
  }
}

async function update(browser) {
  const site = copySite(root);
  const { server, url } = await serve(site);
  try {
    const context = await newContext(browser);
    const first = (await openPage(context, url)).page;
    await visitWhole(first);
    const buildA = await first.evaluate(() => window.cradlewickBuild);
    await first.close();

    const buildB = rebuildSite(site);
    check(buildB !== buildA, 'the changed build kept the old name');

    // One visit online: the old site, whole, while the new one is fetched behind it, from the
    // server and not the browser's HTTP cache (which holds the old files for an hour).
    const second = (await openPage(context, url)).page;
    check(await second.evaluate(() => window.cradlewickBuild) === buildA, 'the visit did not come from the old build\'s cache');
    await settle(second, (b) => navigator.serviceWorker.getRegistration().then((r) => r && !r.installing &&
      caches.has('cradlewick ' + new URL('./', location.href).href + ' ' + b)), buildB, 120, 'the new build\'s worker to have the whole new site');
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
    check(cached.names.length === 1 && cached.names[0] === 'cradlewick ' + url + ' ' + buildB, 'caches after the update: ' + cached.names.join(', '));
    check(/italic/.test(cached.css), 'the changed file is not served');
    const listed = listedOf(site);
    const lacking = listed.filter(([f]) => cached.sizes[f] === undefined).map(([f]) => f);
    check(lacking.length === 0, 'the new cache lacks some of the site: ' + lacking.join(', '));
    const listedNames = new Set(listed.map(([f]) => f)); // the cache also notes when its install began
    const stale = Object.entries(cached.sizes).filter(([f, size]) => listedNames.has(f) && fs.statSync(path.join(site, f)).size !== size);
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
      const image = bytes.toString('latin1', 8, 16) === 'WEBPVP8L' ? losslessWebpSize(bytes) : decodePng(bytes);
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

// A lossless WebP's size, from its header: 14 bits each of width - 1 and height - 1.
function losslessWebpSize(bytes) {
  check(bytes[20] === 0x2f, 'a WebP icon without a lossless header');
  const bits = bytes.readUInt32LE(21);
  return { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
}

const root = path.resolve(buildWeb);
runScenario({ stream, faces, offline, update, install }, scenario, {
  open: launch,
  close: async (browser) => { if (browser) await browser.close(); },
});
