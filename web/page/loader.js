// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's loader, wired from its parts: only the title picture comes before the game
// starts; the game then asks for the rest stage by stage (cradlewick_request) and takes each
// file as it arrives (stage-queue.js). A file that fails for a reason that may pass is asked
// for again until it comes (fetch-one.js, retry.js); the strip shows how far the files play
// waits for have come (strip.js). Every file received whole goes into the build's cache, from
// which the service worker (sw.js, updates.js) serves the site on later visits. A file is
// decoded when decode-order.js says, not as it arrives. The game names its pictures .png; the
// build may serve one as .webp (build-list.js).
(function () {
  'use strict';
  var parts = window.cradlewickParts;
  var build = window.cradlewickBuild || 'dev';
  var scope = new URL('./', location.href).href; // the worker's scope: the site's folder
  var cacheName = parts.buildList.cacheName(scope, build);
  var title = 'images/titlescreen.png'; // drawn before anything else
  var connections = 6; // a browser's connections to one host
  // The tests shorten these waits (milliseconds).
  var knobs = window.cradlewickNetwork || {};
  var stallAfter = knobs.stall || 8000; // no bytes for this long: the fetch is given up and asked again
  var firstPause = knobs.pause || 1000; // before the first retry; doubled each time after
  var longestPause = knobs.longest || 16000;
  var serverPatience = knobs.server || 30000; // only server errors for this long: the server is named
  var oddAnswers = 4; // answers unlike the build's file before one is taken as it is, unstored
  var clock = { setTimeout: setTimeout.bind(window), clearTimeout: clearTimeout.bind(window) };

  var first = document.getElementById('progress');
  var firstText = document.getElementById('loading-text');
  var notice = window.cradlewickNotice;

  // A browser without WebGL or WebAssembly cannot run the game: it says so, and the game's
  // code is kept from starting (it would fail every frame). Without WebAssembly the code is not
  // even read; WebGL is asked about once the title shows (refused()).
  var refusal = '';
  function say(why) {
    refusal = why;
    if (firstText) firstText.textContent = why;
    document.getElementById('loading').classList.add('cannot');
    document.body.classList.add('cannot-run'); // no game: no fullscreen or sound to offer
    if (first) first.hidden = true;
  }
  if (notice.cannotReadCode()) {
    say(notice.cannotReadCode());
    Module.preRun = (Module.preRun || []).concat([function () { Module.addRunDependency('cradlewick-cannot'); }]);
    Module.instantiateWasm = function () { return {}; }; // never instantiated: main never runs
    // The code only checks that the name exists before handing over to the hook above.
    if (typeof WebAssembly !== 'object') window.WebAssembly = { RuntimeError: Error };
    return;
  }
  // Whether the game may start; if not, the page's title gives way to the reason, and the run
  // dependency that holds the game's code is never let go.
  function refused() {
    if (refusal || !notice.cannotRun()) return !!refusal;
    say(notice.cannotRun());
    var picture = document.getElementById('early-title');
    if (picture) picture.hidden = true;
    return true;
  }

  var list = parts.buildList.make(window.cradlewickFiles || []);
  var sizes = list.sizes;
  // Sizes under the game's names too, for the strip's count.
  var counted = {};
  Object.keys(sizes).forEach(function (path) { counted[list.named(path)] = sizes[path]; });
  var early = window.cradlewickEarlyTitle; // the page's own title picture (title.js)
  var storing = 0;
  var awaited = 0; // the stage a held fade waits for
  var started = false; // the title is on screen
  var titleIn = null;
  var titleSettled = new Promise(function (resolve) { titleIn = resolve; });

  // Before the game runs only the code and the title are on their way: no count of bytes.
  if (first) first.removeAttribute('value');
  if (firstText) firstText.textContent = 'Loading…';

  var strip = parts.strip.make(document.getElementById('stage'), firstText);
  var updates = parts.updates.start({ canvas: document.getElementById('canvas'), started: function () { return started; },
    fetching: function () { return queue.fetchesLeft() > 0; }, notice: notice, build: build, scope: scope, knobs: knobs });
  var sleepers = parts.retry.sleepers(clock);
  var queue = parts.stageQueue.make(connections, work, arrived);
  var order = parts.decodeOrder.make({ decode: decodeNow, near: 1,
    isTitle: function (path) { return path === title; },
    isMusic: function (path) { return /BGm\.mp3$/.test(path); },
    idle: window.requestIdleCallback ? function (fn) { requestIdleCallback(fn, { timeout: 1000 }); } :
      function (fn) { setTimeout(fn, 50); },
  });
  var decoded = {}; // path: resolve(ok) of the work waiting for its decode

  function audio() { return window.Module && Module.audio; }

  // Shows how far the files of the stages up to the awaited one have come, while any is missing;
  // once the baby's are all in, the worker is registered.
  function showProgress() {
    if (refusal) return; // the reason stays
    var upTo = awaited || 1;
    var p = queue.progress(upTo, counted);
    strip.show({ started: started, awaited: awaited, total: p.total, got: p.got, all: p.all,
      words: parts.strip.words(p.stuck, navigator.onLine, p.server ? Date.now() - p.server : 0, serverPatience) });
    if (started && p.all && awaited === 0) updates.register();
  }

  // Bytes come in many small pieces on a slow line: the strip follows them once a frame.
  var progressDue = false;
  function progressSoon() {
    if (progressDue) return;
    progressDue = true;
    requestAnimationFrame(function () {
      progressDue = false;
      showProgress();
    });
  }

  // Into the build's cache, only a file that is the build's own (checked as it came); a page the
  // worker serves leaves it to the worker.
  function store(path, blob) {
    if (!window.caches || (navigator.serviceWorker && navigator.serviceWorker.controller)) return;
    if (blob.size !== sizes[path]) return;
    storing++;
    caches.open(cacheName).then(function (cache) {
      return cache.put(path, new Response(blob, { headers: { 'Content-Type': blob.type || 'application/octet-stream' } }));
    }).catch(function (e) {
      notice.noOfflineCopy(e);
    }).then(function () { storing--; });
  }

  window.addEventListener('online', function () {
    sleepers.wakeAll();
    showProgress();
  });
  window.addEventListener('offline', showProgress);

  // Asks until the file comes, pausing longer each time; a missing file stays missing, and an
  // answer that keeps coming unlike the build's is taken as it is (not stored).
  function fetchWhole(path, entry, fetched, turn) {
    function attempt() {
      entry.got = 0;
      // After an answer unlike the build's file, past the HTTP cache, which may hold that answer.
      return parts.fetchOne.fetchOne(entry.served, { list: list, stallAfter: stallAfter, clock: clock,
        cache: entry.odd ? 'reload' : 'default', headers: { 'Cradlewick-Build': build },
        onBytes: function (got) { entry.got = got; progressSoon(); }, onWhole: fetched, turn: turn });
    }
    function failed(e) {
      if (e.kind === 'missing') throw e;
      entry.tries++;
      if (e.kind === 'odd' && ++entry.odd >= oddAnswers) {
        if (!e.blob) throw e;
        entry.unlisted = true;
        return { value: e.blob };
      }
      console.warn('cradlewick: ' + path + ' (' + e.message + '), asking again');
      entry.trouble = true;
      entry.serverSince = e.server ? entry.serverSince || Date.now() : 0;
      entry.got = 0;
      showProgress();
    }
    return parts.retry.persist(attempt, failed, sleepers.pause, function () {
      return parts.retry.pauseFor(entry.tries, firstPause, longestPause);
    }).then(function (blob) {
      entry.trouble = false;
      return blob;
    });
  }

  // One file fetched, then held until decode-order.js decodes it (its place among the fetches
  // is free from its last byte on). Music settles once its bytes are in: it is decoded when
  // wanted.
  function work(path, entry, fetched, turn) {
    entry.served = list.served(path);
    // The title the page already shows is taken from its picture: its bytes are not asked
    // for again (the worker stores them with the page).
    var source = path === title && early ? early.in.then(function (picture) {
      fetched();
      entry.unlisted = true;
      return picture;
    }, function () {
      return fetchWhole(path, entry, fetched, turn).then(function (blob) {
        early.show(blob);
        return blob;
      });
    }) : fetchWhole(path, entry, fetched, turn);
    return source.then(function (blob) {
      if (!entry.unlisted) store(entry.served, blob);
      fetchesEnd();
      entry.blob = blob;
      var settled = new Promise(function (resolve) { decoded[path] = resolve; });
      order.arrived(path, entry.stage);
      return /BGm\.mp3$/.test(path) || settled;
    }, function (e) {
      // Missing: the game shows a plain square or stays silent, as on the desktop.
      console.warn('cradlewick: cannot load ' + path + ' (' + e.message + ')');
      return false;
    });
  }

  // A held file decoded now; a damaged one is given up as the desktop gives it up.
  function decodeNow(path) {
    var entry = queue.entries[path];
    if (!entry || !entry.blob) return Promise.resolve();
    var blob = entry.blob;
    var music = /BGm\.mp3$/.test(path);
    if (!music) entry.blob = null; // only music may be decoded again
    var decoding = /\.(png|webp)$/.test(entry.served) ?
      parts.decode.picture(blob).then(function (bitmap) {
        entry.picture = bitmap;
        holdIfWanted(path);
      }) :
      parts.decode.sound(audio(), path, blob);
    return decoding.then(function () { return true; }, function (e) {
      console.warn('cradlewick: cannot decode ' + path + ' (' + (e && e.message || e) + ')');
      return false;
    }).then(function (ok) {
      if (decoded[path]) decoded[path](ok);
      delete decoded[path];
      var sound = audio();
      if (music && sound && sound.arrived) sound.arrived(path);
    });
  }

  // Music let go of once the game wants another: its samples go, its bytes stay.
  function forget(path) {
    var sound = audio();
    if (!sound) return;
    delete sound.buffers[path];
    delete sound.loops[path];
  }

  // Once the last fetch ends, a new build held back by it may take over.
  var offered = false; // since the last file was asked for
  function fetchesEnd() {
    if (offered || queue.fetchesLeft() > 0) return;
    offered = true;
    updates.fetched();
  }
  function request(path, stage) {
    if (!queue.entries[path]) offered = false;
    queue.request(path, stage);
  }

  function arrived(path) {
    fetchesEnd();
    var sound = audio();
    if (sound && sound.arrived) sound.arrived(path);
    if (path === title) {
      titleIn();
      if (queue.entries[title].state === 'failed') earlyDone(); // nothing to show
    }
    showProgress();
  }

  // The title, before the game runs; the code loads meanwhile. Once the page shows it, the
  // rest may decode, and the game may start: its first steps hold the main thread a while,
  // and the title is on screen first.
  var earlyDone = null;
  var earlySettled = new Promise(function (resolve) { earlyDone = resolve; });
  // The game's files, in the order it asks for them (files.js), asked for as soon as the title
  // shows: they come in while the game's code starts. The game's own asking then finds them.
  function askPlan() {
    (window.cradlewickPlan || []).forEach(function (file) { request(file[0], file[1]); });
  }
  // Called in the frame that paints the title: the rest waits for the next task, after the paint.
  if (early) {
    early.onShown = function () {
      setTimeout(function () {
        if (refused()) return;
        order.opened();
        askPlan();
        var sound = audio();
        if (sound && sound.warm) sound.warm();
        setTimeout(earlyDone, 0); // the game's start, a long step, in a task of its own
      }, 0);
    };
  } else earlyDone();
  request(title, 0);

  // A picture the game asked for holds back the later stages until the game takes it: its
  // upload, and play, come sooner without their files streaming in beside them. A hidden tab's
  // game takes nothing, and holds nothing back.
  var askedByGame = {};
  function holdIfWanted(path) {
    var e = queue.entries[path];
    queue.hold(path, !!(e && e.picture && askedByGame[path] && !document.hidden));
  }
  // While the player waits for play's first frame, the later stages' files wait too: a file
  // coming in lands its bytes and its work on that frame. They go on in the frame after it,
  // once it is on screen.
  var playAwaited = false;
  var playCalls = 0; // a release a frame late is void if play was awaited again meanwhile
  function holdForPlay() { queue.holdAfter(playAwaited && !document.hidden ? 1 : 0); }
  function awaitPlay(waiting) {
    var call = ++playCalls;
    if (waiting) {
      playAwaited = true;
      holdForPlay();
    } else requestAnimationFrame(function () {
      if (call !== playCalls) return;
      playAwaited = false;
      holdForPlay();
    });
  }
  document.addEventListener('visibilitychange', function () {
    Object.keys(askedByGame).forEach(holdIfWanted);
    holdForPlay();
  });

  window.cradlewickLoader = Module.cradlewickLoader = {
    request: function (path, stage) {
      request(path, stage);
      askedByGame[path] = true;
      holdIfWanted(path);
    },
    arrived: queue.settled,
    take: function (path) {
      var e = queue.entries[path];
      var picture = e && e.picture;
      if (e) e.picture = null;
      queue.hold(path, false);
      return picture;
    },
    await: function (stageNumber) {
      awaited = stageNumber;
      if (stageNumber) order.reach(stageNumber);
      showProgress();
    },
    awaitPlay: awaitPlay,
    // The music the game wants now (or none: '').
    want: function (path) { order.want(path, forget); },
    missing: queue.missing,
    cacheName: cacheName,
    // Nothing still on its way to the cache (the benchmark waits for it).
    stored: function () { return queue.missing(Infinity) === 0 && storing === 0; },
  };

  // The game starts once the title picture is in; its first frame covers the page's loading
  // screen before that goes.
  var runtimeReady = Module.onRuntimeInitialized;
  Module.preRun = (Module.preRun || []).concat([function () {
    Module.addRunDependency('cradlewick-title');
    Promise.all([titleSettled, earlySettled]).then(function () {
      if (refused()) return;
      setTimeout(function () { Module.removeRunDependency('cradlewick-title'); }, 0); // apart from the check
    });
  }]);
  Module.onRuntimeInitialized = function () {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        if (runtimeReady) runtimeReady();
        started = true;
        order.opened();
        showProgress();
      });
    });
  };
})();
