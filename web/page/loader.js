// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's loader: only the wiring of its parts, each a file of its own that names itself in
// self.cradlewickParts (the build puts this file last). Only the title picture comes before
// the game starts (game-start.js); the game then asks for the rest stage by stage
// (cradlewick_request) and takes each file as it arrives: the stage queue (stage-queue.js)
// fetches a few at once, each file goes its way to the game (pipeline.js), is decoded when
// decode-order.js says, and may hold the later stages back (play-holds.js); the strip shows how
// far they have come (progress.js, strip.js). The service worker and new builds are updates.js.
(function () {
  'use strict';
  var parts = window.cradlewickParts;
  var notice = parts.notice;
  var refusal = parts.refusal.make(notice);
  if (refusal.stopsCode()) {
    tabIcon(); // no play to wait for
    return;
  }

  var build = window.cradlewickBuild || 'dev';
  var scope = new URL('./', location.href).href; // the worker's scope: the site's folder
  var cacheName = parts.offlineCopy.cacheName(scope, build);
  var title = 'images/titlescreen.png'; // drawn before anything else
  var connections = 6; // a browser's connections to one host
  var knobs = window.cradlewickNetwork || {}; // the tests' shorter waits
  var waits = parts.patientFetch.waits(knobs);
  var clock = { setTimeout: setTimeout.bind(window), clearTimeout: clearTimeout.bind(window) };
  var sleepers = parts.retry.sleepers(clock);
  var list = parts.buildList.make((window.cradlewickFiles || []).concat(window.cradlewickCore || [],
    window.cradlewickFallbacks || []));
  var early = window.cradlewickEarlyTitle; // the page's own title picture (title.js)
  function audio() { return window.Module && Module.audio; }
  // The tab's icon, once play's first frame is on screen or the baby's files are all in, or
  // once the page says the game cannot run.
  function tabIcon() {
    var link = document.getElementById('tab-icon');
    if (!link || !link.dataset.href) return;
    link.href = link.dataset.href;
    link.removeAttribute('data-href');
  }
  function refused() {
    if (!refusal.refused()) return false;
    tabIcon();
    return true;
  }

  // Before the game runs only the code and the title are on their way: no count of bytes.
  var firstBar = document.getElementById('progress'), firstText = document.getElementById('loading-text');
  if (firstBar) firstBar.removeAttribute('value');
  if (firstText) firstText.textContent = 'Loading…';

  var queue = parts.stageQueue.make(connections, function (path, entry, fetched, turn) {
    return pipeline.work(path, entry, fetched, turn);
  }, arrived);
  var holds = parts.playHolds.make(queue);
  var progress = parts.progress.make({ queue: queue, strip: parts.strip.make(document.getElementById('stage'), firstText),
    sizeOf: function (name) { return list.sizes[list.served(name)]; }, patience: waits.server, quiet: refusal.said,
    newer: function () { return newer.found(); },
    whenAll: function () { tabIcon(); updates.register(); } });
  var updates = parts.updates.start({ canvas: document.getElementById('canvas'), early: document.getElementById('early-title'),
    fetching: function () { return queue.fetchesLeft() > 0; }, notice: notice, build: build, scope: scope, knobs: knobs,
    png: list.usingPng,
    env: { window: window, document: document, navigator: navigator,
      channel: window.BroadcastChannel ? new BroadcastChannel(parts.protocol.channel(scope)) : null,
      clock: { setTimeout: clock.setTimeout, now: Date.now }, reload: function () { location.reload(); } } });
  var order = parts.decodeOrder.make({ decode: function (path) { return pipeline.decode(path); }, near: 1,
    isTitle: function (path) { return path === title; }, isMusic: parts.buildList.isMusic,
    idle: window.requestIdleCallback ? function (fn) { requestIdleCallback(fn, { timeout: 1000 }); } :
      function (fn) { setTimeout(fn, 50); },
  });
  var pipeline = parts.pipeline.make({ list: list, cacheName: cacheName, build: build, waits: waits, clock: clock,
    sleepers: sleepers, queue: queue, order: order, audio: audio, early: early, title: title,
    hold: holds.pictureHolds, soon: progress.soon, show: progress.show, noOfflineCopy: notice.noOfflineCopy,
    cannotRead: notice.cannotRead, fetched: fetchesEnd, odd: function () { newer.odd(); } });
  var start = parts.gameStart.make({ early: early, refused: refused, opened: order.opened, audio: audio,
    askPlan: function () { (window.cradlewickPlan || []).forEach(function (file) { request(file[0], file[1]); }); },
    running: function () {
      order.opened();
      progress.started();
    } });

  window.addEventListener('online', sleepers.wakeAll);

  var newer = parts.newBuild.make({ build: build, notice: notice, shown: progress.show,
    inPlay: function () { return progress.running() && updates.playing(); } });
  newer.checkPage(document.currentScript ? document.currentScript.src : '');
  parts.code.fetchWasm({ list: list, build: build, waits: waits, clock: clock, sleepers: sleepers, odd: newer.odd,
    after: early && early.in });

  // Once the last fetch ends, a new build held back by it may take over.
  var offered = false; // since the last file was asked for
  function fetchesEnd() {
    if (offered || queue.fetchesLeft() > 0) return;
    offered = true;
    updates.fetched();
  }
  function request(path, stage) {
    if (queue.entries[path]) return;
    offered = false;
    queue.request(path, stage);
    updates.began();
  }
  function arrived(path, error) {
    if (error) notice.cannotRead(path, error);
    fetchesEnd();
    var sound = audio();
    if (sound && sound.arrived) sound.arrived(path);
    if (path === title) {
      start.titleSettled();
      if (queue.entries[title].state === 'failed') start.earlyDone(); // nothing to show
    }
    progress.show();
  }
  request(title, 0);

  // What the game's own JavaScript (library_cradlewick.js) calls.
  window.cradlewickLoader = Module.cradlewickLoader = {
    request: function (path, stage) {
      request(path, stage);
      holds.asked(path);
    },
    arrived: queue.settled,
    take: function (path) {
      var e = queue.entries[path];
      var picture = e && e.picture;
      if (e) e.picture = null;
      queue.hold(path, false);
      return picture;
    },
    await: function (stage) {
      if (stage) order.reach(stage);
      progress.await(stage);
    },
    // Once play is asked for, the first stage's files behind its first frame (asked for with
    // the next stage's) are decoded as they come: its faces and effects follow at once.
    awaitPlay: function (waiting) {
      if (waiting) order.reach(1);
      else tabIcon();
      holds.awaitPlay(waiting);
    },
    // The music the game wants now (or none: '').
    want: function (path) { order.want(path, pipeline.forget); },
    missing: queue.missing,
    // The title picture the page shows itself (title.js), which the game may never draw.
    pageTitle: function (path) { return !!early && path === title; },
    cacheName: cacheName,
    // Nothing still on its way to the cache (the benchmark waits for it).
    stored: function () { return queue.missing(Infinity) === 0 && pipeline.storing() === 0; },
  };
  // A press kept on the page's title before the game runs: play is awaited from then on.
  if (early) {
    early.onPress = function () { window.cradlewickLoader.awaitPlay(true); };
    if (early.pressed()) early.onPress();
  }
})();
