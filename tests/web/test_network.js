// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web game on the networks phone players meet, in Debian's Chromium, served as static
// hosts serve (an hour's cache, ETags):
//   node test_network.js net_drop    BUILD_WEB  the connection drops for 10 s while the baby's
//                                               files stream: said so, then play goes on by itself
//   node test_network.js net_faults  BUILD_WEB  the tween's files stall, come as a portal's page,
//                                               5xx, cut short, dropped or missing: the held white
//                                               goes on, and only the build's own files are kept
//   node test_network.js net_revisit BUILD_WEB  a first visit cut short, a later one whole: all
//                                               of it offline
//   node test_network.js net_tabs    BUILD_WEB  a new build, fetched from the network and not the
//                                               HTTP cache, waits while a tab is in play, then
//                                               takes over the tabs on the title
//   node test_network.js net_quota   BUILD_WEB  about 1 MB of storage: said once, plays online
//   node test_network.js net_cannot  BUILD_WEB  no WebGL, no WebAssembly: said in plain words
// Exits 77 (skipped) when build-web/ or playwright-core is not there.
'use strict';
const fs = require('fs');
const path = require('path');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb, 'sw.js');
const { serve, servedName, launch } = require('./browser.js');
const { check, runScenario } = require('./harness.js');
const { worldToWindow, sleep, waitFor, click } = require('./playthrough.js');
const { openPage, newContext, drawn, playBaby, checkBabyDrawn, firstFadeOver, settle, copySite, rebuildSite,
  listedOf } = require('./site.js');

const root = path.resolve(buildWeb);
const shotsDir = path.join(root, 'web-shots');
// The loader's waits, shortened: a stall is given up after 3 s, retries 0.5 s apart, doubling.
const knobs = { stall: 3000, pause: 500, longest: 4000 };
const slow = { latency: 80, bytesPerSecond: 4e6 / 8 };

// The whole page as a player sees it, at 1024x900 and at a phone's 667x375, saved as PNGs.
async function shots(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  for (const [width, height] of [[1024, 900], [667, 375]]) {
    await page.setViewportSize({ width, height });
    await sleep(300);
    fs.writeFileSync(path.join(shotsDir, `${name}-${width}x${height}.png`), await page.screenshot());
  }
  await page.setViewportSize({ width: 1024, height: 900 });
  await sleep(300);
}

const stripText = (page) => page.evaluate(() => {
  const s = document.getElementById('streaming');
  return s && !s.hidden ? s.textContent : '';
});

// How far the strip's words and bar reach past the room, into the item bar (in CSS px).
const stripOverBar = (page) => page.evaluate(() => {
  const stage = document.getElementById('stage'), css = getComputedStyle(stage);
  const barLeft = stage.getBoundingClientRect().left + parseFloat(css.getPropertyValue('--x')) +
    0.8 * parseFloat(css.getPropertyValue('--w'));
  const parts = [...document.getElementById('streaming').children].map((e) => e.getBoundingClientRect().right);
  return Math.max(...parts) - barLeft;
});

// What the build's cache holds: { path: [bytes, type] }.
const cached = (page) => page.evaluate(async () => {
  const cache = await caches.open('cradlewick-' + window.cradlewickBuild);
  const base = new URL('.', location.href).href, out = {};
  for (const request of await cache.keys()) {
    const response = await cache.match(request);
    out[request.url.slice(base.length)] = [(await response.arrayBuffer()).byteLength, response.headers.get('Content-Type')];
  }
  return out;
});

// Every cached picture and sound is the build's own: its listed size, its type.
function checkCacheHonest(held, listed, what) {
  const sizes = Object.fromEntries(listed);
  const wrong = Object.entries(held).filter(([f, [size, type]]) => (sizes[f] !== undefined && size !== sizes[f]) ||
    (/html/.test(type) && !/\.html$/.test(f)));
  check(wrong.length === 0, what + ': the cache holds what is not the build\'s: ' + wrong.map(([f, v]) => f + ' ' + v).join(', '));
}

// The cache holds every file the build lists, each as the build made it.
function checkKeptWhole(held, listed, what) {
  checkCacheHonest(held, listed, what);
  const absent = listed.filter(([f]) => !held[f]).map(([f]) => f);
  check(absent.length === 0, what + ', not kept: ' + absent.join(', '));
}

// Stage files all in, and all the page and the worker fetched put away.
const allIn = (page) => page.waitForFunction(() => window.cradlewickLoader.missing(99) === 0 && window.cradlewickLoader.stored(),
  null, { timeout: 120000 });

const loadWarnings = (player) => player.warnings.filter((w) => /cannot (load|decode)/.test(w));

async function netDrop(browser) {
  // The baby's body is still on its way when the connection drops.
  const { server, url, down, release } = await serve(root, { held: ['images/baby-body.png'] });
  try {
    const context = await newContext(browser);
    const { page, player } = await openPage(context, url, { network: slow, knobs });
    // The connection and the host both go: what was on its way breaks off.
    await context.setOffline(true);
    down(true);
    release();
    const dropped = Date.now();
    await click(player, worldToWindow(-35, 55));
    await page.waitForFunction(() => /No connection/.test(document.getElementById('streaming').textContent) &&
      !document.getElementById('streaming').hidden, null, { timeout: 10000 });
    console.log('  the title says "' + await stripText(page) + '"');
    await shots(page, 'network-drop-title');
    await sleep(10000 - (Date.now() - dropped));
    check(await page.evaluate(() => window.playShown === undefined), 'play began with the baby\'s files away');
    down(false);
    await context.setOffline(false);
    const back = Date.now();
    await page.waitForFunction(() => window.playShown, null, { timeout: 60000 });
    console.log('  play began ' + ((Date.now() - back) / 1000).toFixed(1) + ' s after the network came back');
    const baby = await playBaby(player, false);
    checkBabyDrawn(baby, 'after the drop');
    await firstFadeOver(player);
    check(drawn(await player.shot(), worldToWindow(-40, 70)), 'after the drop, the tween\'s room is a plain square');
    check(loadWarnings(player).length === 0, 'files were given up: ' + loadWarnings(player).join('; '));
    // The baby's music was let go of with its stage; its seam stays noted.
    const sounds = await page.evaluate(() => Module.audio.context && Object.keys(Module.audio.seams));
    check(!sounds || sounds.some((s) => /babyBGm/.test(s)), 'the baby\'s music never came: ' + sounds);
    // Kept whole for offline play.
    await allIn(page);
    checkKeptWhole(await cached(page), listedOf(root), 'after the drop');
    await context.close();
  } finally {
    server.close();
  }
}

async function netFaults(browser) {
  const stalled = 'images/tween-bedroom.png', portal = 'images/tween-happy.png', gone = 'images/tween-worried.png';
  // The tween's room stalls again and again, long enough for the fade to hold at white for it.
  const faults = {
    [stalled]: Array(8).fill('stall'),
    [portal]: ['portal', 'portal'],
    'audio/tweenBGm.mp3': [500, 'drop'],
    'images/tween-cry.png': ['short'],
  };
  const { server, url, asked } = await serve(root, { faults, missing: [gone] });
  try {
    const context = await newContext(browser);
    const { page, player } = await openPage(context, url, { knobs });
    await playBaby(player);
    await waitFor(player, () => {
      const ones = player.lines.filter((l) => l[1] === '1');
      return ones.length > 1 && ones[ones.length - 1][0] - ones[0][0] > 1000;
    }, 60, 'the fade to hold at white for the stalled room');
    const held = await stripText(page);
    check(/connection/i.test(held), 'the held white says "' + held + '", nothing of the connection');
    console.log('  held at white, showing "' + held + '"');
    // The network goes for a moment: the held white says so.
    await context.setOffline(true);
    await page.waitForFunction(() => /No connection/.test(document.getElementById('streaming').textContent), null,
      { timeout: 10000 });
    for (const [width, height] of [[1024, 900], [667, 375]]) {
      await page.setViewportSize({ width, height });
      await sleep(300);
      const over = await stripOverBar(page);
      check(over <= 0, `at ${width}x${height} the strip reaches ${over.toFixed(1)} px into the item bar`);
    }
    await shots(page, 'network-held-white');
    await context.setOffline(false);

    await firstFadeOver(player);
    const tween = await player.shot();
    check(drawn(tween, worldToWindow(-40, 70)), 'the stalled room is a plain square');
    const askedFor = (name) => asked[servedName(root, name)];
    check(askedFor(stalled) > faults[stalled].length, 'the stalled room was asked for ' + askedFor(stalled) + ' times');
    check(askedFor(gone) === 1, 'the missing file was asked for ' + askedFor(gone) + ' times');
    check(player.warnings.some((w) => w.includes('cannot load ' + gone)), 'the missing file was not reported');
    const failed = loadWarnings(player).filter((w) => !w.includes(gone));
    check(failed.length === 0, 'files given up: ' + failed.join('; '));

    await allIn(page);
    const kept = await cached(page), listed = listedOf(root);
    checkCacheHonest(kept, listed, 'after the faults');
    for (const f of Object.keys(faults)) check(kept[servedName(root, f)], f + ' was not kept once it came whole');
    check(!kept[servedName(root, gone)], 'the missing file was kept');
    await context.close();
  } finally {
    server.close();
  }
}

async function netRevisit(browser) {
  const { server, url } = await serve(root);
  try {
    const context = await newContext(browser);
    // The first visit leaves once the baby's files are in.
    const { page: first } = await openPage(context, url);
    await first.waitForFunction(() => window.cradlewickLoader.missing(1) === 0, null, { timeout: 120000 });
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.close();
    // The second, served by the worker, stays for all of it.
    const { page: second } = await openPage(context, url);
    check(await second.evaluate(() => !!navigator.serviceWorker.controller), 'the second visit had no worker');
    await allIn(second);
    const listed = listedOf(root);
    await settle(second, (n) => caches.open('cradlewick-' + window.cradlewickBuild).then((c) => c.keys())
      .then((k) => k.length >= n), listed.length, 30, 'the second visit\'s files to be kept');
    await second.close();

    // Offline, with the browser's HTTP cache gone: everything comes from the offline copy.
    const session = await context.newCDPSession(await context.newPage());
    await session.send('Network.clearBrowserCache');
    await context.setOffline(true);
    const { page: third, player } = await openPage(context, url);
    await third.waitForFunction(() => window.cradlewickLoader.missing(99) === 0, null, { timeout: 120000 });
    check(loadWarnings(player).length === 0, 'offline, files were missing: ' + loadWarnings(player).join('; '));
    checkKeptWhole(await cached(third), listed, 'offline');
    await context.close();
  } finally {
    server.close();
  }
}

async function netTabs(browser) {
  const site = copySite(root);
  const { server, url } = await serve(site);
  const buildNow = (page) => page.evaluate(() => window.cradlewickBuild);
  try {
    const context = await newContext(browser);
    const { page: first } = await openPage(context, url);
    await allIn(first);
    await first.evaluate(() => navigator.serviceWorker.ready);
    const buildA = await buildNow(first);
    await first.close();
    // Two tabs the worker serves: one in play, one on the title.
    const { page: playing, player } = await openPage(context, url);
    await click(player, worldToWindow(-35, 55));
    await playing.waitForFunction(() => window.playShown, null, { timeout: 60000 });
    await playing.evaluate(() => { window.stayed = true; });
    const { page: onTitle } = await openPage(context, url);

    // A new build: one file changed, which the browser's HTTP cache holds for another hour.
    const buildB = rebuildSite(site);
    const { page: third } = await openPage(context, url);
    await settle(third, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), null, 120,
      'the new build to install');
    await third.close();
    // A tab opened with the new build waiting asks it to take over, as the tab in play objects.
    const { page: fourth } = await openPage(context, url);
    await sleep(3000);
    check(await playing.evaluate(() => window.stayed === true), 'the tab in play was reloaded');
    check(await buildNow(onTitle) === buildA, 'a tab changed build while another played');
    check(await fourth.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))),
      'the new build took over while a tab played');

    // The new build waits whole, fetched from the server, not from the HTTP cache's old files.
    const kept = await fourth.evaluate(async (b) => {
      const cache = await caches.open('cradlewick-' + b), base = new URL('.', location.href).href, out = {};
      for (const request of await cache.keys())
        out[request.url.slice(base.length)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
      return out;
    }, buildB);
    const stale = Object.entries(kept).filter(([f, size]) => fs.statSync(path.join(site, f)).size !== size);
    check(stale.length === 0, 'the new build kept old files: ' + stale.map((s) => s[0]).join(', '));
    check(listedOf(site).every(([f]) => kept[f]), 'the new build\'s cache lacks some of the site');
    console.log('  build ' + buildB + ' waits whole beside the tab in play on ' + buildA);

    // Once the tab in play closes, the new build takes over and the tab on the title starts
    // again from it.
    check(await playing.evaluate(() => window.stayed === true), 'the tab in play was reloaded');
    await playing.close();
    await settle(onTitle, (b) => window.cradlewickBuild === b, buildB, 30, 'the tab on the title to start the new build');
    console.log('  the tab in play closed: the tab on the title went on to build ' + buildB);
    await context.close();
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

async function netQuota(browser) {
  const { server, url } = await serve(root);
  try {
    const context = await newContext(browser);
    const origin = new URL(url).origin;
    const prepare = (page, session) => session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1e6 });
    const errors = [];
    const { page, player } = await openPage(context, url, { prepare });
    page.on('pageerror', (e) => errors.push(e.message));
    await page.waitForFunction(() => {
      const note = document.getElementById('offline-notice');
      return note && !note.hidden && note.getBoundingClientRect().height > 0;
    }, null, { timeout: 60000 });
    const text = await page.evaluate(() => document.getElementById('offline-notice').textContent);
    console.log('  the page says "' + text + '"');
    check(/offline/.test(text) && /online/.test(text), 'the notice does not say what the player gets');
    await shots(page, 'network-quota');
    checkBabyDrawn(await playBaby(player), 'with no room for an offline copy');
    check(await page.evaluate(() => document.querySelectorAll('#offline-notice').length) === 1, 'said more than once');
    check(errors.length === 0, 'errors: ' + errors.join('; '));
    await context.close();
  } finally {
    server.close();
  }
}

// Browsers that cannot run the game, made so before the page loads.
const lacking = [
  ['no-webgl', /WebGL/, () => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
    };
  }],
  ['no-wasm', /WebAssembly/, () => { delete window.WebAssembly; }],
];

async function netCannot(browser) {
  const { server, url } = await serve(root);
  try {
    for (const [name, words, init] of lacking) {
      const context = await newContext(browser);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      await page.addInitScript(init);
      await page.goto(url);
      await sleep(3000);
      const said = await page.evaluate(() => {
        const loading = document.getElementById('loading');
        return !loading.hidden && loading.getBoundingClientRect().height > 0 ? loading.textContent : '';
      });
      console.log('  ' + name + ': "' + said.trim() + '"');
      check(/cannot show Cradlewick/.test(said) && words.test(said) && /try/i.test(said), name + ': the page says "' + said + '"');
      check(errors.length === 0, name + ': errors: ' + errors.slice(0, 3).join('; '));
      await shots(page, 'network-' + name);
      await context.close();
    }
  } finally {
    server.close();
  }
}

runScenario({ net_drop: netDrop, net_faults: netFaults, net_revisit: netRevisit, net_tabs: netTabs,
  net_quota: netQuota, net_cannot: netCannot }, scenario, {
  open: launch,
  close: async (browser) => { if (browser) await browser.close(); },
});
