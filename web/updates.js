// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy and new builds: registers the service worker (sw.js), and lets a new build
// take over only when no open tab of the site is in play. The tabs answer each other whether
// they are in play; the tabs on the title then start again from the new build, and a tab in
// play is never reloaded.
(function (name, part) {
  if (typeof module === 'object' && module.exports) module.exports = part;
  else (self.cradlewickParts = self.cradlewickParts || {})[name] = part;
})('updates', (function () {
  'use strict';

  // canvas: the game's picture; started(): whether the title is on screen; notice: the page's
  // notices. Gives register(), which the page calls once the baby's files are in, so that the
  // worker takes nothing from them.
  function start(canvas, started, notice) {
    // A tab is in play from the player's first act on the game; until then it shows the title.
    var playing = false;
    function acts() { if (started()) playing = true; }
    canvas.addEventListener('pointerdown', acts);
    window.addEventListener('keydown', acts);
    // A tab in play says when it closes: a new build held back by it may then take over the
    // tabs on the title.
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

    // A new build's worker, whole and waiting, takes over only when no open tab is in play.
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
    return { register: register };
  }

  return { start: start };
})());
