// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One file asked for until it comes, the page's way or the worker's: each try is one fetch
// (fetch-one.js), and a fault that may pass is met by a pause (retry.js) and another try. The
// two differ only in their policy, below, and in the waits the tests shorten.
(self.cradlewickParts = self.cradlewickParts || {}).patientFetch = (function () {
  'use strict';

  // The page: nothing that may still come is given up; a missing file stays missing, and an
  // answer that keeps coming unlike the build's file is taken as it is after four, not stored.
  // The worker: an install gives up after eight tries and is tried again later, while the old
  // build serves; it asks past the HTTP cache, which may hold an older build's file.
  // The game's code in the page: as the page's files, but never taken unlike the build's own.
  var policies = {
    page: { tries: Infinity, takeOdd: 4, cache: 'default' },
    code: { tries: Infinity, takeOdd: Infinity, cache: 'default' },
    worker: { tries: 8, takeOdd: Infinity, cache: 'no-cache' },
  };

  // The waits (ms) from the tests' knobs (an object, or the worker's URLSearchParams): a stall
  // given up, the first and the longest pause, and how long only server errors are borne
  // before the server is named as the cause.
  function waits(knobs) {
    function get(k) { return +(knobs && (knobs.get ? knobs.get(k) : knobs[k])) || 0; }
    return { stall: get('stall') || 8000, pause: get('pause') || 1000, longest: get('longest') || 16000,
      server: get('server') || 30000 };
  }
  // The knobs the worker's fetches take, for its address ('stall=3000', ...).
  function forWorker(knobs) {
    return ['stall', 'pause', 'longest'].filter(function (k) { return knobs[k]; }).map(function (k) {
      return k + '=' + knobs[k];
    });
  }

  // o: { policy ('page', 'code' or 'worker'), address (where to ask: the path, unless set), name
  // (the file's name in messages: the path, unless set), list, waits, clock, sleepers
  // (retry.sleepers), headers, onBytes, onWhole, turn, bytes (as fetch-one.js takes them),
  // onFault(error) (a try failed and another follows) }. Gives { blob, listed } (listed false:
  // taken as it is), or with bytes { bytes, listed }.
  function fetchWhole(path, o) {
    var parts = self.cradlewickParts, policy = policies[o.policy], odd = 0;
    return parts.retry.persist(function () {
      // After an answer unlike the build's file, past the HTTP cache, which may hold that answer.
      return parts.fetchOne.fetchOne(path, { address: o.address, list: o.list, stallAfter: o.waits.stall, clock: o.clock,
        cache: odd ? 'reload' : policy.cache, headers: o.headers, onBytes: o.onBytes, onWhole: o.onWhole,
        turn: o.turn, bytes: o.bytes }).then(function (file) {
        return o.bytes ? { bytes: file, listed: true } : { blob: file, listed: true };
      });
    }, function (e, tries) {
      if (e.kind === 'missing' || tries >= policy.tries) throw e;
      if (e.kind === 'odd' && ++odd >= policy.takeOdd) {
        if (!e.blob) throw e;
        return { value: { blob: e.blob, listed: false } };
      }
      console.warn('cradlewick: ' + (o.name || path) + ' (' + e.message + '), asking again');
      if (o.onFault) o.onFault(e);
    }, o.sleepers.pause, function (tries) {
      return parts.retry.pauseFor(tries, o.waits.pause, o.waits.longest);
    });
  }

  return { fetchWhole: fetchWhole, waits: waits, forWorker: forWorker, policies: policies };
})();
