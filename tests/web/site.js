// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the streaming and network tests share: a page opened with its frames watched (title,
// play), the baby stage played to its end, checks that pictures are drawn, and waits for the
// whole site and for a reload to settle.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const vm = require('vm');
const { execFileSync } = require('child_process');
const { pixel } = require('./browser.js');
const { check } = require('./harness.js');
const { WebPlayer, splitFades, worldToWindow, itemCentre, sleep, waitFor, click, dragWorld,
  BABY_BESIDE, BABY_BODY, BABY_HEAD } = require('./playthrough.js');

// The page's own title on screen with the game's code running, which the game leaves up until it
// draws: window[name] is set to the time the browser presents it (an init script's argument).
const watchPageTitle = (name) => {
  let early;
  Object.defineProperty(window, 'cradlewickEarlyTitle', {
    configurable: true,
    get: () => early,
    set: (value) => {
      early = value;
      const runs = value.gameRuns;
      value.gameRuns = function () {
        runs.apply(this, arguments);
        requestAnimationFrame((t) => { if (window[name] === undefined && value.showing()) window[name] = t; });
      };
    },
  });
};

// The page told that its own title is not up: the game draws its own, as where the page could
// not show it (an init script, added after watchFrames).
const withoutPageTitle = () => {
  let early;
  Object.defineProperty(window, 'cradlewickEarlyTitle', { configurable: true, get: () => early,
    set: (value) => { early = value; value.showing = () => false; } });
};

// The title on screen with the game's code running (titleShown: the page's own title, or else the
// game's first frame) and the first frame of play (the title clears no stencil), each when the
// browser presents it; at the first frame of play, what the loader still waits for; and each
// fetch's address with when it was made (fetchesMade).
const watchGameFrames = () => {
  window.fetchesMade = [];
  const fetchOf = window.fetch;
  window.fetch = function (input) {
    window.fetchesMade.push([String(input && input.url || input), performance.now()]);
    return fetchOf.apply(this, arguments);
  };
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

const watchFrames = `(${watchPageTitle})('titleShown'); (${watchGameFrames})();`;

// Notes, from outside the game, what it asks of the loader: the stage each file is first asked
// for (loaderAsked), the pictures it takes, in order, until someone shifts them off
// (loaderTaken), each taken picture's name (loaderNames) and whether it waits for play's first
// frame (loaderAwaitingPlay).
const watchLoader = () => {
  window.loaderAsked = {};
  window.loaderTaken = [];
  window.loaderNames = new WeakMap();
  let loader;
  Object.defineProperty(window, 'cradlewickLoader', {
    configurable: true,
    get: () => loader,
    set: (value) => {
      loader = value;
      const { request, take, awaitPlay } = value;
      value.request = (name, stage) => {
        if (!(name in window.loaderAsked)) window.loaderAsked[name] = stage;
        return request(name, stage);
      };
      value.take = (name) => {
        const picture = take(name);
        if (picture) window.loaderTaken.push(name);
        if (picture) window.loaderNames.set(picture, name);
        return picture;
      };
      value.awaitPlay = (waiting) => {
        window.loaderAwaitingPlay = waiting;
        return awaitPlay(waiting);
      };
    },
  });
};

// network: an emulated network's latency and speed; knobs: the loader's waits (ms), shortened;
// prepare(page): what to do before the page loads. Gives the page, its player and a CDP session.
async function openPage(context, url, { network, knobs, prepare } = {}) {
  const page = await context.newPage();
  await page.addInitScript(watchFrames);
  if (knobs) await page.addInitScript((k) => { window.cradlewickNetwork = k; }, knobs);
  const session = await context.newCDPSession(page);
  if (network) {
    await session.send('Network.enable');
    await session.send('Network.setCacheDisabled', { cacheDisabled: true });
    await session.send('Network.emulateNetworkConditions', { offline: false, latency: network.latency,
      downloadThroughput: network.bytesPerSecond, uploadThroughput: network.bytesPerSecond });
  }
  if (prepare) await prepare(page, session);
  const player = new WebPlayer(page);
  await page.goto(url);
  await page.waitForFunction(() => window.titleShown, null, { timeout: 120000 });
  player.box = await page.locator('#canvas').boundingBox();
  return { page, player, session };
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

// Every file listed for the site is in and stored, and the service worker is in charge.
async function visitWhole(page) {
  await page.waitForFunction(() => window.cradlewickLoader.missing(99) === 0 && window.cradlewickLoader.stored(),
    null, { timeout: 120000 });
  // The page registers its worker once the baby's files are in: with none, this fails now.
  await settle(page, () => navigator.serviceWorker.getRegistration().then((r) => !!r), null, 30,
    'the page to register its service worker');
  await page.evaluate(() => navigator.serviceWorker.ready);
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

// The build's list (files.js), as the page and the worker read it.
function listOf(dir) {
  const self = {};
  vm.runInNewContext(fs.readFileSync(path.join(dir, 'files.js'), 'utf8'), { self });
  return self;
}

// The pictures and sounds a build lists in files.js, as [path, size, the start of its SHA-256].
const listedOf = (dir) => listOf(dir).cradlewickFiles;

const buildOf = (dir) => listOf(dir).cradlewickBuild;

// The site in a folder of its own, so that a second build can take its place.
function copySite(root) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'cradlewick-site-'));
  fs.cpSync(root, site, { recursive: true, filter: (f) => !/CMakeFiles|web-shots|\.zip$/.test(f) });
  return site;
}

// The second build in that folder: one file changed, named anew as the build names it.
function rebuildSite(site) {
  fs.appendFileSync(path.join(site, 'page.css'), '\n#how { font-style: italic; }\n');
  const source = path.resolve(__dirname, '..', '..');
  execFileSync('cmake', ['-DSOURCE=' + source, '-P', path.join(source, 'web', 'build', 'Site.cmake')], { cwd: site });
  return buildOf(site);
}

module.exports = { copySite, rebuildSite, watchFrames, watchPageTitle, withoutPageTitle, watchLoader, openPage, newContext, drawn, playBaby, checkBabyDrawn, firstFadeOver, visitWhole,
  settle, buildOf, listOf, listedOf };
