// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy and new builds: registers the service worker (sw.js), and lets a new build
// take over only when no open tab of the site is in play. The tabs answer each other whether
// they are in play (protocol.js); the tabs on the title then start again from the new build,
// and a tab in play is never reloaded.
(self.cradlewickParts = self.cradlewickParts || {}).updates = (function () {
  'use strict';

  // The keys the game takes as its own when its picture has the focus (keys.js): the rest (M,
  // Escape, the browser's own) are the page's, not play.
  function plays(e) { return self.cradlewickParts.keys.game().plays(e); }
  var answerWait = 400; // ms for the other tabs' answers to the question
  var lastWait = 150; // ms for the answers to the question asked again just before the take-over
  var questionOpen = 1000; // ms after a question in which a tab that starts to play or fetch says so

  // o: { canvas (the game's picture), early (the page's own title picture, or none), fetching()
  // (files are still on their way), notice (the page's notices), build, scope (the site's
  // folder), knobs (the tests' shorter waits), env (what of the browser it uses: window,
  // document, navigator, channel (the tabs' BroadcastChannel, or none), clock ({ setTimeout,
  // now }), reload()) }. Gives register(), which the page calls once the baby's files are in,
  // so that the worker takes nothing from them; fetched(), which it calls once its files are
  // all in; and began(), once it begins to fetch a file.
  function start(o) {
    var said = self.cradlewickParts.protocol;
    var env = o.env, window = env.window, document = env.document, navigator = env.navigator;
    var tabs = env.channel, clock = env.clock;
    var updates = null; // the registration, once watched
    var leaving = false; // a closing tab no longer objects, though it may still hear the question
    var askedAt = -Infinity; // when another tab last asked who plays

    function held() { return playing || o.fetching(); }
    function answer() {
      if (tabs && !leaving && held()) tabs.postMessage(playing ? said.playing : said.loading);
    }
    // A tab that starts to play or fetch while another's question is open says so at once: that
    // tab may be about to let the new build take over.
    function answerLate() { if (clock.now() - askedAt < questionOpen) answer(); }

    // A tab is in play from the player's first act on the game: a press on the picture, or on
    // the page's own title before the game runs (title.js keeps it for the game), one of the
    // game's keys, a pad ('cradlewick-play'). The browser is then asked to keep the site's
    // storage: the offline copy is worth keeping for a player who plays.
    var playing = false;
    function acts() {
      if (playing) return;
      playing = true;
      answerLate();
      var storage = navigator.storage;
      if (storage && storage.persist && storage.persisted) {
        storage.persisted().then(function (kept) { return kept || storage.persist(); }).catch(function () {});
      }
    }
    o.canvas.addEventListener('pointerdown', acts);
    if (o.early) o.early.addEventListener('pointerdown', acts);
    o.canvas.addEventListener('keydown', function (e) { if (plays(e)) acts(); });
    // Keys on the page's title land on the page itself until the game takes the focus.
    window.addEventListener('keydown', function (e) { if (e.target === document.body && plays(e)) acts(); });
    window.addEventListener('cradlewick-play', acts);

    function offerAgain() { if (updates) offerTakeOver(updates); }
    // A tab in play says when it closes: a new build held back by it may then take over the
    // tabs on the title.
    if (tabs) {
      tabs.addEventListener('message', function (m) {
        if (m.data === said.whoPlays) {
          askedAt = clock.now();
          answer();
        }
        if (m.data === said.leftPlay) offerAgain();
      });
    }
    // Into the back/forward cache, or closing: the tab no longer holds its build's files nor a
    // take-over. Back from that cache, it says which build it runs again, and holds again.
    window.addEventListener('pagehide', function () {
      leaving = true;
      if (playing && tabs) tabs.postMessage(said.leftPlay);
      var now = navigator.serviceWorker && navigator.serviceWorker.controller;
      if (now) now.postMessage(said.left(o.scope));
    });
    window.addEventListener('pageshow', function (e) {
      leaving = false;
      if (!e.persisted) return;
      var now = navigator.serviceWorker && navigator.serviceWorker.controller;
      if (now) now.postMessage(said.says(o.build, o.scope));
      offerAgain();
    });
    // A tab closed with no word (its process ended) is not heard from: a tab on the title asks
    // again when the player comes back to it.
    document.addEventListener('visibilitychange', function () { if (!document.hidden) offerAgain(); });

    // Asks the other tabs who plays; then(), after `wait`, if none answered and this tab is
    // neither in play nor fetching.
    function ask(wait, then) {
      var objected = false;
      function objection(m) { if (m.data === said.playing || m.data === said.loading) objected = true; }
      if (tabs) {
        tabs.addEventListener('message', objection);
        tabs.postMessage(said.whoPlays);
      }
      clock.setTimeout(function () {
        if (tabs) tabs.removeEventListener('message', objection);
        if (!objected && !held()) then();
      }, wait);
    }

    // A new build's worker, whole and waiting, takes over only when no open tab is in play or
    // still fetching files; the question is asked again just before it does. A fetch that
    // reaches the old worker as it is let go starts it again, and the browser then waits for it
    // to idle (half a minute) before the new one takes over.
    function offerTakeOver(registration) {
      var worker = registration.waiting;
      if (!worker || held()) return;
      ask(answerWait, function () {
        ask(lastWait, function () {
          if (registration.waiting === worker) worker.postMessage(said.takeOver);
        });
      });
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
      // A build that failed to install is tried again when the network returns, and one that
      // is installing stops waiting out its pause.
      window.addEventListener('online', function () {
        [registration.installing, registration.waiting, registration.active].forEach(function (worker) {
          if (worker) worker.postMessage(said.online);
        });
        registration.update().catch(function () {});
      });
    }

    // The tests' shorter waits go to the worker in its address.
    var waits = ['stall', 'pause', 'longest'].filter(function (k) { return o.knobs[k]; }).map(function (k) {
      return k + '=' + o.knobs[k];
    }).join('&');
    var registered = false;
    var workers = navigator.serviceWorker;
    function register() {
      if (registered || !workers) return;
      registered = true;
      workers.register('sw.js' + (waits ? '?' + waits : '')).then(watchUpdates, function (e) {
        if (e.name === 'QuotaExceededError') o.notice.noOfflineCopy(e);
        else console.warn('cradlewick: no offline copy (' + e.message + ')');
      });
    }
    if (workers) {
      workers.addEventListener('message', function (m) {
        // The worker says when it cannot keep the site (no room, storage refused).
        if (m.data && m.data.noOfflineCopy) o.notice.noOfflineCopy(m.data.noOfflineCopy, m.data.updating);
        // It keeps an older build's files while a tab of that build is open: this tab says which
        // build it runs.
        if (m.data === said.whichBuild && m.source) m.source.postMessage(said.says(o.build, o.scope));
      });
      var controller = workers.controller;
      if (controller) {
        controller.postMessage(said.says(o.build, o.scope));
        var restart = function () { if (!playing) env.reload(); };
        workers.addEventListener('controllerchange', restart);
        // A new build that came in as this page opened leaves it served by the old one.
        controller.addEventListener('statechange', function () { if (controller.state === 'redundant') restart(); });
        workers.getRegistration().then(function (registration) {
          if (!registration) return;
          if (registration.active && registration.active !== controller) restart();
          else watchUpdates(registration);
        });
      }
    }
    // The last tab to finish fetching offers the take-over the others' offers were refused.
    return { register: register, fetched: offerAgain, began: answerLate };
  }

  return { start: start };
})();
