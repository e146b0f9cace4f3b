// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fetches and decodes the game's files. Only the title picture comes before the game starts;
// the game then asks for the rest stage by stage (cradlewick_request) and takes each file as
// it arrives. A strip over the canvas shows how far the files play waits for have come. A
// file that fails for a reason that may pass (no network, a stall, a busy server, an answer
// that is not the build's file) is asked for again until it comes. Every file received whole
// goes into the build's cache, from which the service worker (sw.js) serves the site on later
// visits, with or without a network.
(function () {
  'use strict';
  var files = window.cradlewickFiles || [];
  var build = window.cradlewickBuild || 'dev';
  var cacheName = 'cradlewick-' + build;
  var title = 'images/titlescreen.png'; // drawn before anything else
  var mostAtOnce = 4; // fetches under way together: enough to hide latency, few enough for order
  var stage = document.getElementById('stage');
  // The tests shorten these waits (milliseconds).
  var knobs = window.cradlewickNetwork || {};
  var stallAfter = knobs.stall || 8000; // no bytes for this long: the fetch is given up and asked again
  var firstPause = knobs.pause || 1000; // before the first retry; doubled each time after
  var longestPause = knobs.longest || 16000;
  var oddAnswers = 4; // answers unlike the build's file before one is taken as it is, unstored

  var first = document.getElementById('progress');
  var firstText = document.getElementById('loading-text');
  var notice = window.cradlewickNotice;

  // A browser without WebGL or WebAssembly cannot run the game: it says so, and the game's
  // code is kept from starting (it would fail every frame).
  var cannot = notice.cannotRun();
  if (cannot) {
    if (firstText) firstText.textContent = cannot;
    document.getElementById('loading').classList.add('cannot');
    document.body.classList.add('cannot-run'); // no game: no fullscreen or sound to offer
    if (first) first.hidden = true;
    Module.preRun = (Module.preRun || []).concat([function () { Module.addRunDependency('cradlewick-cannot'); }]);
    Module.instantiateWasm = function () { return {}; }; // never instantiated: main never runs
    // The code only checks that the name exists before handing over to the hook above.
    if (typeof WebAssembly !== 'object') window.WebAssembly = { RuntimeError: Error };
    return;
  }

  var sizes = {};
  files.forEach(function (f) { sizes[f[0]] = f[1]; });
  // path: { stage, state ('waiting', 'fetching', 'in', 'failed'), got, picture, tries, trouble }
  var entries = {};
  var waiting = [];
  var fetching = 0, storing = 0;
  var awaited = 0; // the stage a held fade waits for
  var started = false; // the title is on screen
  var titleIn = null;
  var titleSettled = new Promise(function (resolve) { titleIn = resolve; });

  // Before the game runs only the code and the title are on their way: no count of bytes.
  if (first) first.removeAttribute('value');
  if (firstText) firstText.textContent = 'Loading…';

  var strip = document.createElement('div');
  strip.id = 'streaming';
  strip.hidden = true;
  strip.setAttribute('role', 'status');
  strip.innerHTML = '<span></span><progress max="1" value="0"></progress>';
  stage.appendChild(strip);
  var style = document.createElement('style');
  style.textContent = '#streaming { position: absolute; left: var(--x, 0); width: var(--w, 100%);' +
    ' top: calc(var(--y, 0px) + var(--h, 100%) - 44px); display: flex; gap: 12px;' +
    ' justify-content: center; align-items: center; pointer-events: none; box-sizing: border-box;' +
    ' padding: 0 8px; }' +
    ' #streaming[hidden] { display: none; }' +
    // Over play the item bar takes the picture's right fifth: the strip keeps to the room.
    ' #streaming.room { width: calc(var(--w, 100%) * 0.8); }' +
    ' #streaming span { color: #2b2530; background: rgba(255, 255, 255, 0.85); font: 15px sans-serif;' +
    ' padding: 3px 10px; border-radius: 12px; white-space: nowrap; flex-shrink: 0; }' +
    ' #streaming progress { width: min(40%, 320px); min-width: 40px; flex-shrink: 1; height: 14px; }';
  document.head.appendChild(style);

  function audio() { return window.Module && Module.audio; }

  function settled(e) { return e.state === 'in' || e.state === 'failed'; }

  // What the player is told while files wait for the network, or '' when none does.
  function trouble(upTo) {
    var stuck = false;
    for (var path in entries) stuck = stuck || (entries[path].stage <= upTo && entries[path].trouble);
    if (!stuck) return '';
    return navigator.onLine === false ? 'No connection: waiting for it' : 'Poor connection: still trying';
  }

  // Shows how far the files of the stages up to `upTo` have come, while any is missing.
  function showProgress() {
    var upTo = awaited || 1, total = 0, got = 0, all = true;
    for (var path in entries) {
      var e = entries[path];
      if (e.stage > upTo) continue;
      var size = sizes[path] || 1;
      total += size;
      got += settled(e) ? size : Math.min(e.got, size);
      all = all && settled(e);
    }
    var words = trouble(upTo);
    if (!started && firstText) firstText.textContent = words ? words + '…' : 'Loading…';
    strip.hidden = !started || all || !total;
    if (started && all && awaited === 0) register();
    if (strip.hidden) return;
    strip.classList.toggle('room', awaited > 1);
    var fraction = got / total;
    strip.lastChild.value = fraction;
    strip.firstChild.textContent = (words || (awaited > 1 ? 'The next stage is on its way' : 'Loading')) + '… ' +
      Math.floor(fraction * 100) + ' %';
  }

  // Into the build's cache, only a file that is the build's own (its listed size); a page the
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

  // A fault the next try may not meet: kind 'again' (network, stall, busy server), 'odd' (an
  // answer unlike the build's file) or 'missing' (the server has no such file).
  function fault(kind, message, blob) {
    var e = new Error(message);
    e.kind = kind;
    e.blob = blob;
    return e;
  }

  var types = { png: /^image\/png/, mp3: /^audio\/(mpeg|mp3)/, wav: /^audio\/(x-|vnd\.)?wave?\b/ };

  function decodePicture(path, blob, entry) {
    // The game uploads the bitmap itself: with neither premultiplied alpha nor a colour
    // conversion, its bytes are the file's.
    return createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
      .then(function (bitmap) { entry.picture = bitmap; });
  }

  // Encoder delay and padding from a LAME/Xing header, as a gapless decoder reads them.
  function lameGap(bytes) {
    var at = 0;
    if (bytes[0] === 0x49 && bytes[1] === 0x44 && bytes[2] === 0x33) // ID3v2
      at = 10 + ((bytes[6] & 127) << 21 | (bytes[7] & 127) << 14 | (bytes[8] & 127) << 7 | (bytes[9] & 127));
    while (at + 4 < bytes.length && !(bytes[at] === 0xff && (bytes[at + 1] & 0xe0) === 0xe0)) at++;
    if (at + 4 >= bytes.length) return null;
    var mpeg1 = (bytes[at + 1] & 0x18) === 0x18, mono = (bytes[at + 3] & 0xc0) === 0xc0;
    var side = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    var tag = at + 4 + side;
    var id = String.fromCharCode(bytes[tag], bytes[tag + 1], bytes[tag + 2], bytes[tag + 3]);
    if (id !== 'Xing' && id !== 'Info') return null;
    var flags = bytes[tag + 7], frames = 0, p = tag + 8;
    if (flags & 1) { frames = (bytes[p] << 24 | bytes[p + 1] << 16 | bytes[p + 2] << 8 | bytes[p + 3]) >>> 0; p += 4; }
    if (flags & 2) p += 4;
    if (flags & 4) p += 100;
    if (flags & 8) p += 4;
    if (p + 24 > bytes.length) return null;
    var delay = bytes[p + 21] << 4 | bytes[p + 22] >> 4;
    var padding = (bytes[p + 22] & 15) << 8 | bytes[p + 23];
    return { frames: frames, samplesPerFrame: mpeg1 ? 1152 : 576, delay: delay, padding: padding };
  }

  // Where the music proper starts and ends in the decoded buffer. A decoder that honours the
  // LAME header hands over exactly the music; one that does not leaves the encoder's delay
  // (plus the decoder's 529 samples) in front and its padding behind.
  function loopPoints(path, bytes, buffer) {
    var gap = lameGap(bytes);
    var rate = buffer.sampleRate;
    var seam = { decoded: buffer.length, music: buffer.length, start: 0 };
    if (gap && gap.frames) {
      var music = gap.frames * gap.samplesPerFrame - gap.delay - gap.padding;
      seam.music = music;
      // A damaged file decodes shorter than its header says: it loops as it is.
      if (buffer.length >= music + gap.delay + 529) seam.start = gap.delay + 529;
      else seam.music = buffer.length;
    }
    audio().seams[path] = seam;
    if (seam.start === 0 && seam.music === buffer.length) return null;
    return [seam.start / rate, (seam.start + seam.music) / rate];
  }

  function decodeSound(path, blob) {
    var sound = audio();
    if (!sound || !sound.context) return Promise.resolve();
    return blob.arrayBuffer().then(function (data) {
      var bytes = new Uint8Array(data.slice(0, 8192));
      return new Promise(function (resolve, reject) {
        sound.context.decodeAudioData(data, resolve, reject);
      }).then(function (buffer) {
        sound.buffers[path] = buffer;
        if (/BGm\.mp3$/.test(path)) {
          var loop = loopPoints(path, bytes, buffer);
          if (loop) sound.loops[path] = loop;
        }
      });
    });
  }

  // The whole file, counting its bytes as they arrive; given up when none come for a while.
  function fetchFile(path, entry) {
    var controller = window.AbortController ? new AbortController() : null;
    var timer = 0, stalled = false;
    function watch() {
      clearTimeout(timer);
      timer = setTimeout(function () {
        stalled = true;
        if (controller) controller.abort();
      }, stallAfter);
    }
    watch();
    entry.got = 0;
    // After an answer unlike the build's file, past the HTTP cache, which may hold that answer.
    var options = { cache: entry.odd ? 'reload' : 'default' };
    if (controller) options.signal = controller.signal;
    return fetch(path, options).then(function (response) {
      var busy = response.status >= 500 || response.status === 408 || response.status === 429;
      if (!response.ok) throw fault(busy ? 'again' : 'missing', 'HTTP ' + response.status);
      var type = response.headers.get('Content-Type') || '';
      var kind = types[path.split('.').pop()];
      if (kind && !kind.test(type)) throw fault('odd', 'answered with ' + type);
      var reader = response.body.getReader(), parts = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(parts, { type: type });
          parts.push(step.value);
          entry.got += step.value.length;
          watch();
          showProgress();
          return pump();
        });
      }
      return pump();
    }).then(function (blob) {
      clearTimeout(timer);
      if (sizes[path] !== undefined && blob.size !== sizes[path])
        throw fault('odd', blob.size + ' bytes, not ' + sizes[path], blob);
      return blob;
    }, function (e) {
      clearTimeout(timer);
      if (e.kind) throw e;
      throw fault('again', stalled ? 'no bytes for ' + stallAfter / 1000 + ' s' : e.message);
    });
  }

  // Waits that the browser's coming back online cuts short.
  var sleepers = [];
  function pause(ms) {
    return new Promise(function (resolve) {
      var timer = setTimeout(wake, ms);
      function wake() {
        clearTimeout(timer);
        sleepers.splice(sleepers.indexOf(wake) >>> 0, 1);
        resolve();
      }
      sleepers.push(wake);
    });
  }
  window.addEventListener('online', function () {
    sleepers.slice().forEach(function (wake) { wake(); });
    showProgress();
  });
  window.addEventListener('offline', showProgress);

  // Asks until the file comes, pausing longer each time; a missing file stays missing, and an
  // answer that keeps coming unlike the build's is taken as it is (not stored).
  function fetchWhole(path, entry) {
    return fetchFile(path, entry).catch(function (e) {
      if (e.kind === 'missing') throw e;
      entry.tries++;
      if (e.kind === 'odd' && ++entry.odd >= oddAnswers) {
        if (!e.blob) throw e;
        entry.unlisted = true;
        return e.blob;
      }
      console.warn('cradlewick: ' + path + ' (' + e.message + '), asking again');
      entry.trouble = true;
      entry.got = 0;
      showProgress();
      return pause(Math.min(firstPause * Math.pow(2, entry.tries - 1), longestPause)).then(function () {
        return fetchWhole(path, entry);
      });
    }).then(function (blob) {
      entry.trouble = false;
      return blob;
    });
  }

  // A file's place among the fetches is free once its bytes are in; it decodes meanwhile.
  function start(path) {
    var entry = entries[path];
    entry.state = 'fetching';
    fetching++;
    var fetched = false;
    function done() {
      if (fetched) return;
      fetched = true;
      fetching--;
      next();
    }
    var stored = null;
    return fetchWhole(path, entry).then(function (blob) {
      if (!entry.unlisted) stored = blob;
      done();
      var decode = /\.png$/.test(path) ? decodePicture : decodeSound;
      return decode(path, blob, entry).catch(function (e) {
        throw new Error('cannot decode ' + path + ' (' + (e && e.message || e) + ')');
      });
    }, function (e) {
      throw new Error('cannot load ' + path + ' (' + e.message + ')');
    }).then(function () {
      entry.state = 'in';
    }, function (e) {
      // Missing or damaged: the game shows a plain square or stays silent, as on the desktop.
      console.warn('cradlewick: ' + e.message);
      entry.state = 'failed';
    }).then(function () {
      if (stored) store(path, stored);
      entry.trouble = false;
      done();
      var sound = audio();
      if (sound && sound.arrived) sound.arrived(path);
      if (path === title) titleIn();
      showProgress();
      next();
    });
  }

  function next() {
    while (fetching < mostAtOnce && waiting.length) start(waiting.shift());
  }

  function request(path, stageNumber) {
    if (entries[path]) return;
    entries[path] = { stage: stageNumber, state: 'waiting', got: 0, picture: null, tries: 0, odd: 0, trouble: false,
      unlisted: false };
    waiting.push(path);
    next();
  }

  // The title, before the game runs; the code loads meanwhile.
  request(title, 0);

  window.cradlewickLoader = Module.cradlewickLoader = {
    request: request,
    arrived: function (path) { return !!entries[path] && settled(entries[path]); },
    take: function (path) {
      var e = entries[path];
      var picture = e && e.picture;
      if (e) e.picture = null;
      return picture;
    },
    await: function (stageNumber) { awaited = stageNumber; showProgress(); },
    // How many files of the stages up to this one are still on their way.
    missing: function (upTo) {
      var count = 0;
      for (var path in entries) if (entries[path].stage <= upTo && !settled(entries[path])) count++;
      return count;
    },
    // Nothing still on its way to the cache (the benchmark waits for it).
    stored: function () {
      for (var path in entries) if (!settled(entries[path])) return false;
      return storing === 0;
    },
  };

  // The game starts once the title picture is in; its first frame covers the page's loading
  // screen before that goes.
  var runtimeReady = Module.onRuntimeInitialized;
  Module.preRun = (Module.preRun || []).concat([function () {
    Module.addRunDependency('cradlewick-title');
    titleSettled.then(function () { Module.removeRunDependency('cradlewick-title'); });
  }]);
  Module.onRuntimeInitialized = function () {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        if (runtimeReady) runtimeReady();
        started = true;
        showProgress();
      });
    });
  };

  // A tab is in play from the player's first act on the game; until then it shows the title.
  var playing = false;
  function acts() { if (started) playing = true; }
  document.getElementById('canvas').addEventListener('pointerdown', acts);
  window.addEventListener('keydown', acts);
  // Tabs of the site answer each other whether they are in play. A tab in play says when it
  // closes: a new build held back by it may then take over the tabs on the title.
  var tabs = window.BroadcastChannel ? new BroadcastChannel('cradlewick') : null;
  var updates = null; // the registration, once watched
  function offerAgain() { if (updates) offerTakeOver(updates); }
  var leaving = false; // a closing tab no longer objects, though it may still hear the question
  if (tabs) {
    tabs.addEventListener('message', function (m) {
      if (m.data === 'who plays' && playing && !leaving) tabs.postMessage('playing');
      if (m.data === 'left play') offerAgain();
    });
    window.addEventListener('pagehide', function () {
      leaving = true;
      if (playing) tabs.postMessage('left play');
    });
    window.addEventListener('pageshow', function () { leaving = false; });
  }
  // A tab closed with no word (its process ended) is not heard from: a tab on the title asks
  // again when the player comes back to it.
  document.addEventListener('visibilitychange', function () { if (!document.hidden) offerAgain(); });

  // A new build's worker, whole and waiting, takes over only when no open tab is in play: the
  // tabs on the title then start again from the new build, and a tab in play is never reloaded.
  function offerTakeOver(registration) {
    var worker = registration.waiting;
    if (!worker || playing) return;
    var objected = false;
    function objection(m) { if (m.data === 'playing') objected = true; }
    if (tabs) {
      tabs.addEventListener('message', objection);
      tabs.postMessage('who plays');
    }
    setTimeout(function () {
      if (tabs) tabs.removeEventListener('message', objection);
      if (!objected && !playing && registration.waiting === worker) worker.postMessage('take over');
    }, 400);
  }

  function watchUpdates(registration) {
    if (updates) return;
    updates = registration;
    offerTakeOver(registration);
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed') offerTakeOver(registration);
      });
    });
    // A build that failed to install is tried again when the network returns.
    window.addEventListener('online', function () { registration.update().catch(function () {}); });
  }

  // The service worker, registered once the baby's files are in, so that it takes nothing
  // from them.
  var registered = false;
  function register() {
    if (registered || !('serviceWorker' in navigator)) return;
    registered = true;
    navigator.serviceWorker.register('sw.js').then(watchUpdates, function (e) {
      console.warn('cradlewick: no offline copy (' + e.message + ')');
    });
  }
  if ('serviceWorker' in navigator) {
    // The worker says when it cannot keep the site (no room, storage refused).
    navigator.serviceWorker.addEventListener('message', function (m) {
      if (m.data && m.data.noOfflineCopy) notice.noOfflineCopy(m.data.noOfflineCopy);
    });
    var controller = navigator.serviceWorker.controller;
    if (controller) {
      var restart = function () { if (!playing) location.reload(); };
      navigator.serviceWorker.addEventListener('controllerchange', restart);
      // A new build that came in as this page opened leaves it served by the old one.
      controller.addEventListener('statechange', function () { if (controller.state === 'redundant') restart(); });
      navigator.serviceWorker.getRegistration().then(function (registration) {
        if (!registration) return;
        if (registration.active && registration.active !== controller) restart();
        else watchUpdates(registration);
      });
    }
  }
})();
