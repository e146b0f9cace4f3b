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
//                                               HTTP cache, waits while a tab is in play or
//                                               fetching, then takes over the tabs on the title
//   node test_network.js net_quota   BUILD_WEB  about 1 MB of storage: said once, plays online
//   node test_network.js net_cannot  BUILD_WEB  no WebGL, no WebAssembly: said in plain words
//   node test_network.js net_resume  BUILD_WEB  a new build's install cut off, then tried again:
//                                               the second try fetches only the rest
//   node test_network.js net_mixed   BUILD_WEB  another build's wasm under a page with no worker:
//                                               refused, asked again, the game starts; a page a
//                                               cache held past its build: loaded again
//   node test_network.js net_new_build BUILD_WEB  a new build lands under a tab in play with
//                                               no worker: said so, taken at the player's word
//   node test_network.js net_kept_press BUILD_WEB  a press on the page's own title as a new
//                                               build goes up is play: that tab is never reloaded
// Exits 77 (skipped) when build-web/ or playwright-core is not there.
'use strict';
const fs = require('fs');
const path = require('path');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb, 'sw.js');
const { serve, servedName, launch } = require('./browser.js');
const { check, runScenario } = require('./harness.js');
const { worldToWindow, sleep, waitFor, click } = require('./playthrough.js');
const { watchFrames, openPage, newContext, drawn, playBaby, checkBabyDrawn, firstFadeOver, settle, copySite, rebuildSite,
  listedOf, buildOf } = require('./site.js');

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

// What the build's cache holds: { path: [bytes, type, SHA-256] }.
const cached = (page) => page.evaluate(async () => {
  const cache = await caches.open(window.cradlewickLoader.cacheName);
  const base = new URL('.', location.href).href, out = {};
  for (const request of await cache.keys()) {
    const response = await cache.match(request);
    const bytes = await response.arrayBuffer();
    const hash = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))].map((b) => (b + 256).toString(16).slice(1)).join('');
    out[request.url.slice(base.length)] = [bytes.byteLength, response.headers.get('Content-Type'), hash];
  }
  return out;
});

// Every cached picture and sound is the build's own: its listed bytes (the start of their
// SHA-256), whatever its type.
function checkCacheHonest(held, listed, what) {
  const hashes = Object.fromEntries(listed.map(([f, , hash]) => [f, hash]));
  const wrong = Object.entries(held).filter(([f, [, , hash]]) => hashes[f] !== undefined && !hash.startsWith(hashes[f]));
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
    // Pauses of ten minutes: only the network's return ends them within the test's deadline.
    const { page, player } = await openPage(context, url, { network: slow, knobs: { ...knobs, pause: 600000, longest: 600000 } });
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
    await page.waitForFunction(() => window.playShown, null, { timeout: 120000 });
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

// The faults, met by the page alone on a first visit, then through the service worker on a
// visit it serves (a first visit that left before any of the tween's files came installed it).
async function netFaults(browser) {
  await faultyVisit(browser, false);
  console.log('  again, through the worker');
  await faultyVisit(browser, true);
}

async function faultyVisit(browser, throughWorker) {
  const stalled = 'images/tween-bedroom.png', portal = 'images/tween-happy.png', gone = 'images/tween-worried.png';
  // The tween's room stalls again and again, long enough for the fade to hold at white for it.
  const faults = {
    [stalled]: Array(8).fill('stall'),
    [portal]: ['portal', 'portal'],
    'audio/tweenBGm.mp3': [500, 'drop'],
    'images/tween-cry.png': ['short'],
  };
  const { server, url, asked, fault } = await serve(root, { missing: [gone] });
  try {
    const context = await newContext(browser);
    if (throughWorker) {
      const tween = (address) => /tween/.test(address.pathname);
      await context.route(tween, (route) => route.abort());
      const { page: first } = await openPage(context, url, { knobs });
      await first.waitForFunction(() => window.cradlewickLoader.missing(1) === 0, null, { timeout: 120000 });
      await settle(first, () => navigator.serviceWorker.getRegistration().then((r) => r && r.active), null, 60,
        'the first visit\'s worker');
      await first.close();
      await context.unroute(tween);
      for (const f of Object.keys(asked)) delete asked[f];
    }
    for (const [f, list] of Object.entries(faults)) fault(f, list);
    const { page, player } = await openPage(context, url, { knobs });
    if (throughWorker) check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the visit had no worker');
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
    check(askedFor('images/baby-body.png') === undefined || !throughWorker, 'the worker did not serve the baby\'s files');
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
    await settle(second, (n) => caches.open(window.cradlewickLoader.cacheName).then((c) => c.keys())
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

// What a page says on the tabs' channel: [message, page time].
const spyChannel = () => {
  window.said = [];
  const post = BroadcastChannel.prototype.postMessage;
  BroadcastChannel.prototype.postMessage = function (data) {
    window.said.push([data, performance.now()]);
    return post.call(this, data);
  };
};
// Until the server has been asked for a file more than n times.
async function askedMore(asked, name, n, who) {
  for (const deadline = Date.now() + 60000; (asked[name] || 0) <= n; await sleep(100))
    check(Date.now() < deadline, who + ' never asked for ' + name);
}

const saidCount = (page, what) => page.evaluate((w) => window.said.filter((s) => s[0] === w).length, what);

async function netTabs(browser) {
  const site = copySite(root);
  const { server, url, asked, hold, release } = await serve(site);
  const buildNow = (page) => page.evaluate(() => window.cradlewickBuild);
  try {
    const context = await newContext(browser);
    const { page: first } = await openPage(context, url);
    await allIn(first);
    await first.evaluate(() => navigator.serviceWorker.ready);
    const buildA = await buildNow(first);
    await first.close();
    // Two tabs the worker serves: one in play, one on the title.
    const spy = { prepare: (page) => page.addInitScript(spyChannel) };
    const { page: playing, player } = await openPage(context, url, spy);
    await click(player, worldToWindow(-35, 55));
    await playing.waitForFunction(() => window.playShown, null, { timeout: 60000 });
    await playing.evaluate(() => { window.stayed = true; });
    const { page: onTitle } = await openPage(context, url, spy);
    // The page's own keys on the title are not play: this tab never holds back an update.
    await onTitle.focus('#canvas');
    for (const key of ['m', 'm', 'Escape']) await onTitle.keyboard.press(key);

    // A new build: one file changed, which the browser's HTTP cache holds for another hour.
    const buildB = rebuildSite(site);
    const cacheOf = (b) => 'cradlewick ' + url + ' ' + b;
    // The old worker, tidying as the new build begins installing, may take the new build's cache
    // for an older one: deleted under the install, held up on one file, it still ends whole.
    const cut = 'images/background.png', cutAsked = asked[servedName(site, cut)] || 0;
    hold(cut);
    const { page: third } = await openPage(context, url);
    await askedMore(asked, servedName(site, cut), cutAsked, 'the new build\'s install');
    await third.evaluate((name) => caches.delete(name), cacheOf(buildB));
    release(cut);
    await settle(third, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), null, 120,
      'the new build to install');
    await third.close();
    // A tab opened with the new build waiting asks it to take over once its files are in, as
    // the tab in play objects.
    const answers = await saidCount(playing, 'playing');
    const { page: fourth } = await openPage(context, url, spy);
    // The question, the tab in play's answer, and the question's time run out.
    await fourth.waitForFunction(() => window.said.some((s) => s[0] === 'who plays'), null, { timeout: 60000 });
    await playing.waitForFunction((n) => window.said.filter((s) => s[0] === 'playing').length > n, answers,
      { timeout: 60000 });
    await fourth.waitForFunction(() => performance.now() > window.said.find((s) => s[0] === 'who plays')[1] + 1000, null,
      { timeout: 60000 });
    check(await playing.evaluate(() => window.stayed === true), 'the tab in play was reloaded');
    check(await buildNow(onTitle) === buildA, 'a tab changed build while another played');
    check(await fourth.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))),
      'the new build took over while a tab played');

    // The new build waits whole, fetched from the server, not from the HTTP cache's old files.
    const kept = await fourth.evaluate(async (name) => {
      const cache = await caches.open(name), base = new URL('.', location.href).href, out = {};
      for (const request of await cache.keys())
        out[request.url.slice(base.length)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
      return out;
    }, cacheOf(buildB));
    const listedNames = new Set(listedOf(site).map(([f]) => f));
    const stale = Object.entries(kept).filter(([f, size]) => listedNames.has(f) && fs.statSync(path.join(site, f)).size !== size);
    check(stale.length === 0, 'the new build kept old files: ' + stale.map((s) => s[0]).join(', '));
    const lacking = listedOf(site).filter(([f]) => !kept[f]).map(([f]) => f);
    check(lacking.length === 0, 'the new build\'s cache lacks ' + lacking.join(', '));
    console.log('  build ' + buildB + ' waits whole beside the tab in play on ' + buildA);

    // The fourth tab opens again, with the finale's music gone from the old build's cache and
    // held at the server. The tab in play closes while the fourth still fetches: the tab on
    // the title asks, the fourth objects, and the old build stays. A fetch reaching the old
    // worker as it is let go would hold the new one back for half a minute.
    const late = 'audio/monster2.mp3', lateAsked = asked[servedName(site, late)] || 0;
    await fourth.evaluate(async (f) => (await caches.open(window.cradlewickLoader.cacheName)).delete(f), late);
    await (await context.newCDPSession(fourth)).send('Network.clearBrowserCache'); // nor in the HTTP cache
    hold(late);
    await fourth.reload();
    await fourth.waitForFunction(() => window.titleShown, null, { timeout: 120000 });
    check(await playing.evaluate(() => window.stayed === true), 'the tab in play was reloaded');
    await askedMore(asked, servedName(site, late), lateAsked, 'the fourth tab');
    const questions = await saidCount(onTitle, 'who plays');
    await playing.close();
    await onTitle.waitForFunction((n) => window.said.filter((s) => s[0] === 'who plays').length > n, questions, { timeout: 30000 });
    await fourth.waitForFunction(() => window.said.some((s) => s[0] === 'loading'), null, { timeout: 30000 });
    await onTitle.waitForFunction(() => performance.now() > window.said.filter((s) => s[0] === 'who plays').pop()[1] + 1000, null,
      { timeout: 30000 });
    check(await buildNow(onTitle) === buildA, 'the new build took over while a tab fetched');
    // Once its last file is in, the fourth tab offers again: the new build takes over and the
    // tabs on the title start again from it.
    release(late);
    await settle(onTitle, (b) => window.cradlewickBuild === b, buildB, 30, 'the tab on the title to start the new build');
    console.log('  the tab in play closed: the tab on the title went on to build ' + buildB);
    await context.close();
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

// No room for an offline copy, found by each of the two that keep files: the page (with no
// worker) and the worker (with the page's own keeping held up).
const keepers = [
  ['the page', () => { delete Navigator.prototype.serviceWorker; }],
  ['the worker', () => { CacheStorage.prototype.open = () => new Promise(() => {}); }],
];

async function netQuota(browser) {
  const { server, url } = await serve(root);
  try {
    for (const [keeper, init] of keepers) {
      const context = await newContext(browser);
      const origin = new URL(url).origin;
      const prepare = async (page, session) => {
        // Less than the page, the code and the title: the worker's first files do not fit either.
        await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 2e5 });
        await page.addInitScript(init);
      };
      const errors = [];
      const { page, player } = await openPage(context, url, { prepare });
      page.on('pageerror', (e) => errors.push(e.message));
      await page.waitForFunction(() => {
        const note = document.getElementById('offline-notice');
        return note && !note.hidden && note.getBoundingClientRect().height > 0;
      }, null, { timeout: 60000 });
      const text = await page.evaluate(() => document.getElementById('offline-notice').textContent);
      console.log('  ' + keeper + ': the page says "' + text + '"');
      check(/offline/.test(text) && /online/.test(text), keeper + ': the notice does not say what the player gets');
      if (keeper === 'the page') await shots(page, 'network-quota');
      checkBabyDrawn(await playBaby(player), keeper + ', with no room for an offline copy');
      check(await page.evaluate(() => document.querySelectorAll('#offline-notice').length) === 1, keeper + ': said more than once');
      check(errors.length === 0, keeper + ': errors: ' + errors.join('; '));
      await context.close();
    }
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
      // Without WebGL the page first shows its title, then says why the game cannot start.
      const shown = () => {
        const loading = document.getElementById('loading');
        return !loading.hidden && loading.getBoundingClientRect().height > 0 && /cannot/.test(loading.textContent) ?
          loading.textContent : '';
      };
      await page.waitForFunction(shown, null, { timeout: 60000 }).catch(() => {});
      const said = await page.evaluate(shown);
      console.log('  ' + name + ': "' + said.trim() + '"');
      check(/cannot show Cradlewick/.test(said) && words.test(said) && /try/i.test(said), name + ': the page says "' + said + '"');
      // Nothing above the words but the page's title: it gives way.
      check(await page.evaluate(() => document.getElementById('early-title').getBoundingClientRect().width === 0),
        name + ': the page\'s title covers the reason');
      check(await page.evaluate(() => !(window.Module && Module.calledRun)), name + ': the game\'s code started');
      check(errors.length === 0, name + ': errors: ' + errors.slice(0, 3).join('; '));
      await shots(page, 'network-' + name);
      await context.close();
    }
  } finally {
    server.close();
  }
}

// A host that labels every picture and sound application/octet-stream, gives one picture once
// changed (as many bytes, not the build's), then answers nothing but 503 while the fade holds
// for the tween's room: every file is taken and kept by its bytes, the changed one asked for
// again, and the held white names the server, not the player's connection, until it answers.
async function netHost(browser) {
  const changed = 'images/baby-body.png', room = 'images/tween-bedroom.png';
  const { server, url, asked, busy, release } = await serve(root, { label: 'application/octet-stream',
    faults: { [changed]: ['changed'] }, held: [room] });
  try {
    const context = await newContext(browser);
    const { page, player } = await openPage(context, url, { knobs: { ...knobs, server: 4000 } });
    checkBabyDrawn(await playBaby(player), 'from a host that labels files as octet-stream');
    const changedAs = servedName(root, changed);
    check(asked[changedAs] >= 2, 'the changed picture was taken (asked ' + asked[changedAs] + ' times)');
    check(player.warnings.some((w) => w.includes(changed) && /SHA-256/.test(w)), 'the changed picture was not refused');
    busy(true);
    release();
    await page.waitForFunction(() => /Server not answering/.test(document.getElementById('streaming').textContent) &&
      !document.getElementById('streaming').hidden, null, { timeout: 60000 });
    const said = await stripText(page);
    console.log('  the held white says "' + said + '"');
    check(player.lines.filter((l) => l[1] === '1').length > 0, 'the fade did not hold at white for the room');
    for (const [width, height] of [[1024, 900], [667, 375]]) {
      await page.setViewportSize({ width, height });
      await sleep(300);
      const over = await stripOverBar(page);
      check(over <= 0, `at ${width}x${height} the server's words reach ${over.toFixed(1)} px into the item bar`);
    }
    await shots(page, 'network-server-busy');
    busy(false);
    await firstFadeOver(player);
    check(drawn(await player.shot(), worldToWindow(-40, 70)), 'after the busy server, the tween\'s room is a plain square');
    check(loadWarnings(player).length === 0, 'files were given up: ' + loadWarnings(player).join('; '));
    await allIn(page);
    checkKeptWhole(await cached(page), listedOf(root), 'from an octet-stream host');
    await context.close();
  } finally {
    server.close();
  }
}

// Two copies of the site in two folders of one host, each a build of its own: visiting one
// keeps the other's offline copy, and a tab in play in one never holds back the other's update.
async function netFolders(browser) {
  const top = fs.mkdtempSync(path.join(require('os').tmpdir(), 'cradlewick-folders-'));
  const site = copySite(root);
  fs.renameSync(site, path.join(top, 'game'));
  const beta = path.join(top, 'beta');
  fs.cpSync(path.join(top, 'game'), beta, { recursive: true });
  rebuildSite(beta);
  const { server, url } = await serve(top);
  const kept = (page) => page.evaluate(() => caches.keys());
  try {
    const context = await newContext(browser);
    const { page: game, player } = await openPage(context, url + 'game/');
    await allIn(game);
    await game.evaluate(() => navigator.serviceWorker.ready);
    await click(player, worldToWindow(-35, 55));
    await game.waitForFunction(() => window.playShown, null, { timeout: 60000 });
    // The beta, whole, then a new build of it beside the game's tab in play.
    const { page: betaTab } = await openPage(context, url + 'beta/');
    await allIn(betaTab);
    await betaTab.evaluate(() => navigator.serviceWorker.ready);
    const names = await kept(betaTab);
    check(names.length === 2, 'caches with both folders visited: ' + names.join(', '));
    await betaTab.close();
    const betaB = rebuildSite(beta);
    const { page: betaNew } = await openPage(context, url + 'beta/');
    await settle(betaNew, (b) => window.cradlewickBuild === b, betaB, 120,
      'the beta\'s new build to take over beside the game in play');
    await settle(betaNew, () => caches.keys().then((n) => n.length === 2), null, 30, 'the beta\'s old cache to go');
    const after = await kept(betaNew);
    check(after.some((n) => n.includes('/game/')), 'the beta\'s update removed the game\'s cache: ' + after.join(', '));
    await game.close();
    await betaNew.close();
    // Offline, the game's folder still plays from its own copy.
    const session = await context.newCDPSession(await context.newPage());
    await session.send('Network.clearBrowserCache');
    await context.setOffline(true);
    const { page: again, player: offline } = await openPage(context, url + 'game/');
    await again.waitForFunction(() => window.cradlewickLoader.missing(99) === 0, null, { timeout: 120000 });
    check(loadWarnings(offline).length === 0, 'offline, the game\'s files were missing: ' + loadWarnings(offline).join('; '));
    await context.close();
  } finally {
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
}

// In the tab in play: its answers on the channel, and the game's requests for the tween's
// files, wait until the test lets them go.
const holdBack = () => {
  const post = BroadcastChannel.prototype.postMessage, answers = [], requests = [];
  let holding = true, loader = null;
  window.heldAnswers = 0;
  BroadcastChannel.prototype.postMessage = function (data) {
    if (!holding || data !== 'playing') return post.call(this, data);
    window.heldAnswers++;
    answers.push(() => post.call(this, data));
  };
  Object.defineProperty(window, 'cradlewickLoader', { configurable: true, get: () => loader, set(value) {
    loader = value;
    const request = value.request;
    value.request = (file, stage) => (holding && /tween/.test(file) ? requests.push([file, stage]) : request(file, stage));
  } });
  window.letGo = () => {
    holding = false;
    answers.splice(0).forEach((f) => f());
    requests.splice(0).forEach(([file, stage]) => loader.request(file, stage));
  };
};

// A tab in play whose answer comes too late, while a new build takes over: the old build's
// files stay for it (offline too) until it closes, then go.
async function netLate(browser) {
  const site = copySite(root);
  const { server, url } = await serve(site);
  const room = 'images/tween-bedroom.png';
  try {
    const context = await newContext(browser);
    const { page: first } = await openPage(context, url);
    await allIn(first);
    await first.evaluate(() => navigator.serviceWorker.ready);
    const oldCache = await first.evaluate(() => window.cradlewickLoader.cacheName);
    await first.close();
    const { page: late, player } = await openPage(context, url, { prepare: (page) => page.addInitScript(holdBack) });
    await click(player, worldToWindow(-35, 55));
    await late.waitForFunction(() => window.playShown, null, { timeout: 60000 });

    // The new build changes the tween's room; a tab on the title takes it up once the question
    // goes unanswered.
    fs.appendFileSync(path.join(site, room), 'another build');
    const buildB = rebuildSite(site);
    const { page: onTitle } = await openPage(context, url);
    // The page's own keys on the title are not play: this tab never holds back an update.
    await onTitle.focus('#canvas');
    for (const key of ['m', 'm', 'Escape']) await onTitle.keyboard.press(key);
    await settle(onTitle, (b) => window.cradlewickBuild === b, buildB, 120, 'the new build to take over');
    check(await late.evaluate(() => window.heldAnswers > 0), 'the tab in play was never asked');
    check(await onTitle.evaluate((n) => caches.has(n), oldCache), 'the old build\'s cache went with a tab of it open');

    await context.setOffline(true);
    await late.evaluate(() => window.letGo());
    await late.waitForFunction(() => window.cradlewickLoader.missing(2) === 0, null, { timeout: 60000 });
    const troubled = player.warnings.filter((w) => /tween/.test(w));
    check(troubled.length === 0, 'the old build\'s tab lost its files: ' + troubled.join('; '));
    await context.setOffline(false);
    await late.close();
    // The next page opened finds no tab of the old build left.
    const { page: next } = await openPage(context, url);
    await settle(next, (n) => caches.has(n).then((has) => !has), oldCache, 30, 'the old build\'s cache to go');
    console.log('  the late tab got its build\'s files after ' + buildB + ' took over; its cache went when it closed');
    await context.close();
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

// A file that stalls while the worker installs: given up after the stall and asked again, so
// the install ends.
async function netInstall(browser) {
  // The worker is registered once the baby's files are in: one of them waits for the stalls to be set.
  const { server, url, asked, fault, release } = await serve(root, { held: ['images/baby-body.png'] });
  try {
    const context = await newContext(browser);
    const { page } = await openPage(context, url, { knobs });
    fault('page.css', ['stall', 'stall']);
    const before = asked['page.css'];
    release();
    await allIn(page);
    await settle(page, () => navigator.serviceWorker.getRegistration().then((r) => r && r.active), null, 120,
      'the worker to install');
    check(asked['page.css'] - before >= 3, 'the stalled file was asked for ' + (asked['page.css'] - before) + ' times');
    const kept = await cached(page);
    check(kept['page.css'], 'the stalled file was not kept');
    await context.close();
  } finally {
    server.close();
  }
}

// The game's code held from starting until the test lets it go (window.letRun), so that a
// press lands on the page's own title.
const holdGame = () => {
  let go;
  const letGo = new Promise((resolve) => { go = resolve; });
  window.letRun = go;
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const real = WebAssembly[name];
    WebAssembly[name] = function () { return letGo.then(() => real.apply(WebAssembly, arguments)); };
  }
};

// A returning player presses the page's own title as a new build goes up: the press is play,
// kept for the game, and the tab holds the new build back (it is never reloaded); the game
// then begins play from that press.
async function netKeptPress(browser) {
  const site = copySite(root);
  const { server, url } = await serve(site);
  try {
    const context = await newContext(browser);
    const { page: first } = await openPage(context, url);
    await allIn(first);
    await first.evaluate(() => navigator.serviceWorker.ready);
    const buildA = await first.evaluate(() => window.cradlewickBuild);
    await first.close();
    rebuildSite(site);
    const pressed = await context.newPage();
    await pressed.addInitScript(watchFrames);
    await pressed.addInitScript(spyChannel);
    await pressed.addInitScript(holdGame);
    await pressed.goto(url);
    await pressed.waitForFunction(() => !document.getElementById('early-title').hidden, null, { timeout: 60000 });
    await pressed.evaluate(() => { window.stayed = true; });
    const box = await pressed.locator('#early-title').boundingBox();
    await pressed.mouse.click(box.x + box.width * 0.47, box.y + box.height * 0.75);
    // Its first stage's files in (the later stages wait for play's first frame, which the press
    // awaits) and the new build waiting: another tab's offer is met by this one's answer.
    await pressed.waitForFunction(() => window.cradlewickLoader.missing(1) === 0, null, { timeout: 60000 });
    await settle(pressed, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)), null, 120,
      'the new build to install');
    const { page: onTitle } = await openPage(context, url);
    await pressed.waitForFunction(() => window.said.some((s) => s[0] === 'playing'), null, { timeout: 60000 });
    check(await pressed.evaluate(() => window.stayed === true), 'the tab pressed on its title was reloaded');
    await pressed.evaluate(() => window.letRun());
    await pressed.waitForFunction(() => window.playShown, null, { timeout: 60000 });
    check(await pressed.evaluate(() => window.stayed === true && window.cradlewickBuild), 'the tab in play was reloaded');
    check(await onTitle.evaluate(() => window.cradlewickBuild) === buildA, 'the new build took over beside the tab in play');
    console.log('  the press on the page\'s title began play on ' + buildA + ', the new build waiting');
    await context.close();
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

// A new build's install cut off (the host goes away midway) and tried again on the next visit:
// what the first try fetched stays in the new build's cache, which the old build's tidy-up
// leaves alone, and the second try fetches only the rest, fewer bytes than the first.
async function netResume(browser) {
  const site = copySite(root);
  const { server, url, served, asked, hold, release, down } = await serve(site, { uncached: true });
  const sent = () => Object.values(served).reduce((a, b) => a + b, 0);
  try {
    const context = await newContext(browser);
    const quick = { knobs: { stall: 3000, pause: 100, longest: 200 } };
    const { page: first } = await openPage(context, url, quick);
    await allIn(first);
    await first.evaluate(() => navigator.serviceWorker.ready);
    await first.close();
    // The new build changes the sounds of the later stages; the install is cut off at the last.
    const sounds = listedOf(site).map(([f]) => f).filter((f) => /^audio\/(tween|teen|monster)/.test(f));
    for (const f of sounds) fs.appendFileSync(path.join(site, f), 'another build');
    const buildB = rebuildSite(site);
    const last = sounds[sounds.length - 1];
    hold(last);
    const before = sent(), lastAsked = asked[last];
    const askedBefore = { ...asked };
    const { page: second } = await openPage(context, url, quick);
    await askedMore(asked, last, lastAsked, 'the new build\'s install');
    down(true);
    release(last);
    await settle(second, () => navigator.serviceWorker.getRegistration().then((r) => r && !r.installing && !r.waiting),
      null, 60, 'the cut-off install to fail');
    const firstTry = sent() - before;
    await second.close();
    down(false);
    // The next visit: the old build's tidy-up runs as it opens, and the install is tried again.
    const again = sent();
    const { page: third } = await openPage(context, url, quick);
    await settle(third, (b) => window.cradlewickBuild === b, buildB, 120, 'the new build to take over');
    const secondTry = sent() - again;
    console.log('  the install cut off after ' + (firstTry / 1e6).toFixed(2) + ' MB; the next try fetched ' +
      (secondTry / 1e6).toFixed(2) + ' MB');
    const twice = sounds.filter((f) => f !== last && asked[f] - askedBefore[f] > 1);
    check(twice.length === 0, 'the second try fetched again ' + twice.join(', '));
    check(secondTry < firstTry, 'the second try fetched ' + secondTry + ' bytes, the first ' + firstTry);
    await context.close();
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

// A visit with no worker in charge whose wasm first comes as another build's (a host's cache, a
// build landing under the page): it is never compiled with this page's code; asked again, this
// build's comes, and the game starts.
async function netMixed(browser) {
  const { server, url, asked } = await serve(root, { faults: { 'cradlewick.wasm': ['changed'] } });
  try {
    const context = await newContext(browser);
    const errors = [];
    const { page, player } = await openPage(context, url, { knobs, prepare: (p) => p.on('pageerror', (e) => errors.push(e.message)) });
    check(await page.evaluate(() => !navigator.serviceWorker.controller), 'a worker served the visit');
    check(asked['cradlewick.wasm'] >= 2, 'the wasm was asked for once');
    check(player.warnings.some((w) => /cradlewick\.wasm/.test(w) && /SHA-256/.test(w)), 'the other build\'s wasm was not refused');
    checkBabyDrawn(await playBaby(player), 'after another build\'s wasm');
    check(errors.length === 0, 'errors: ' + errors.join('; '));
    await context.close();

    // A page a cache held past its build names another build than the list the server gives:
    // it is loaded again, once, and then runs the build the list names.
    const stale = await newContext(browser);
    let first = true;
    await stale.route(url, async (route) => {
      if (!first) return route.continue();
      first = false;
      const answer = await route.fetch();
      const build = buildOf(root);
      await route.fulfill({ response: answer, body: (await answer.text()).split(build).join('0123456789abcdef') });
    });
    const { page: again } = await openPage(stale, url);
    const how = await again.evaluate(() => [performance.getEntriesByType('navigation')[0].type, window.cradlewickBuild]);
    check(!first && how[0] === 'reload' && how[1] === buildOf(root), 'the stale page was not loaded again: ' + how.join(', '));
    await stale.close();
  } finally {
    server.close();
  }
}

// A new build lands under a tab in play that no worker serves: the tween's room then comes as
// the new build's. The page says plainly that a new version is ready, and takes it at the
// player's word.
async function netNewBuild(browser) {
  const site = copySite(root);
  const room = 'images/tween-bedroom.png';
  const { server, url, release } = await serve(site, { held: [room] });
  try {
    const context = await newContext(browser);
    const { page, player } = await openPage(context, url, { knobs });
    await click(player, worldToWindow(-35, 55));
    await page.waitForFunction(() => window.playShown, null, { timeout: 60000 });
    check(await page.evaluate(() => !navigator.serviceWorker.controller), 'a worker served the tab');
    fs.appendFileSync(path.join(site, servedName(site, room)), 'another build');
    const buildB = rebuildSite(site);
    release(room);
    await page.waitForFunction(() => {
      const note = document.getElementById('version-notice');
      return note && !note.hidden && note.getBoundingClientRect().height > 0;
    }, null, { timeout: 60000 });
    const said = await page.evaluate(() => document.getElementById('version-notice').textContent);
    console.log('  the tab in play says "' + said + '"');
    check(/new version/.test(said), 'the notice says "' + said + '"');
    check(!/Poor connection/.test(await stripText(page)), 'the strip blames the connection');
    await page.click('#version-notice button');
    await settle(page, (b) => window.cradlewickBuild === b, buildB, 60, 'the new version to be taken');
    await context.close();
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

runScenario({ net_new_build: netNewBuild, net_mixed: netMixed, net_resume: netResume, net_kept_press: netKeptPress, net_drop: netDrop, net_faults: netFaults, net_revisit: netRevisit, net_tabs: netTabs,
  net_quota: netQuota, net_cannot: netCannot, net_host: netHost, net_folders: netFolders, net_late: netLate,
  net_install: netInstall }, scenario, {
  open: launch,
  close: async (browser) => { if (browser) await browser.close(); },
});
