// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy and new builds: registers the service worker (sw.js), and lets a new build
// take over only when no open tab of the site is in play. The tabs answer each other whether
// they are in play; the tabs on the title then start again from the new build, and a tab in
// play is never reloaded.
(self.cradlewickParts = self.cradlewickParts || {}).updates = (function () {
  'use strict';

  // The keys the game takes as its own when its picture has the focus: the rest (M, Escape, the
  // browser's own) are the page's, not play.
  var gameKeys = /^(Arrow(Up|Down|Left|Right)|[wasdWASD0-9]| |Enter|Tab)$/;

  // o: { canvas (the game's picture), started() (the title is on screen), fetching() (files are
  // still on their way), notice (the page's notices), build, scope (the site's folder), knobs
  // (the tests' shorter waits) }. Gives register(), which the page calls once the baby's files
  // are in, so that the worker takes nothing from them, and fetched(), which it calls once its
  // files are all in.
  function start(o) {
    var said = self.cradlewickParts.protocol;
    // A tab is in play from the player's first act on the game itself (a press on the picture,
    // one of its keys, a pad: 'cradlewick-play'); until then it shows the title.
    var playing = false;
    function acts() { if (o.started()) playing = true; }
    o.canvas.addEventListener('pointerdown', acts);
    o.canvas.addEventListener('keydown', function (e) { if (gameKeys.test(e.key)) acts(); });
    window.addEventListener('cradlewick-play', acts);
    // A tab in play says when it closes: a new build held back by it may then take over the
    // tabs on the title. The channel is the site's folder's alone.
    var tabs = window.BroadcastChannel ? new BroadcastChannel(said.channel(o.scope)) : null;
    var updates = null; // the registration, once watched
    function offerAgain() { if (updates) offerTakeOver(updates); }
    var leaving = false; // a closing tab no longer objects, though it may still hear the question
    if (tabs) {
      tabs.addEventListener('message', function (m) {
        if (m.data === said.whoPlays && !leaving && (playing || o.fetching())) tabs.postMessage(playing ? said.playing : said.loading);
        if (m.data === said.leftPlay) offerAgain();
      });
      window.addEventListener('pagehide', function () {
        leaving = true;
        if (playing) tabs.postMessage(said.leftPlay);
      });
      window.addEventListener('pageshow', function () { leaving = false; });
    }
    // A tab closed with no word (its process ended) is not heard from: a tab on the title asks
    // again when the player comes back to it.
    document.addEventListener('visibilitychange', function () { if (!document.hidden) offerAgain(); });

    // A new build's worker, whole and waiting, takes over only when no open tab is in play or
    // still fetching files. A fetch that reaches the old worker as it is let go starts it again,
    // and the browser then waits for it to idle (half a minute) before the new one takes over.
    function offerTakeOver(registration) {
      var worker = registration.waiting;
      if (!worker || playing || o.fetching()) return;
      var objected = false;
      function objection(m) { if (m.data === said.playing || m.data === said.loading) objected = true; }
      if (tabs) {
        tabs.addEventListener('message', objection);
        tabs.postMessage(said.whoPlays);
      }
      setTimeout(function () {
        if (tabs) tabs.removeEventListener('message', objection);
        if (!objected && !playing && registration.waiting === worker) worker.postMessage(said.takeOver);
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
    function register() {
      if (registered || !('serviceWorker' in navigator)) return;
      registered = true;
      navigator.serviceWorker.register('sw.js' + (waits ? '?' + waits : '')).then(watchUpdates, function (e) {
        if (e.name === 'QuotaExceededError') o.notice.noOfflineCopy(e);
        else console.warn('cradlewick: no offline copy (' + e.message + ')');
      });
    }
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.addEventListener('message', function (m) {
        // The worker says when it cannot keep the site (no room, storage refused).
        if (m.data && m.data.noOfflineCopy) o.notice.noOfflineCopy(m.data.noOfflineCopy);
        // It keeps an older build's files while a tab of that build is open: this tab says which
        // build it runs.
        if (m.data === said.whichBuild && m.source) m.source.postMessage(said.says(o.build, o.scope));
      });
      var controller = navigator.serviceWorker.controller;
      if (controller) {
        controller.postMessage(said.says(o.build, o.scope));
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
      // A closing tab no longer holds its build's files.
      window.addEventListener('pagehide', function () {
        var now = navigator.serviceWorker.controller;
        if (now) now.postMessage(said.left(o.scope));
      });
    }
    // The last tab to finish fetching offers the take-over the others' offers were refused.
    return { register: register, fetched: offerAgain };
  }

  return { start: start };
})();
