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
  var policies = {
    page: { tries: Infinity, takeOdd: 4, cache: 'default' },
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

  // o: { policy ('page' or 'worker'), list, waits, clock, sleepers (retry.sleepers), headers,
  // onBytes, onWhole, turn (as fetch-one.js takes them), onFault(error) (a try failed and
  // another follows) }. Gives { blob, listed } (listed false: taken as it is).
  function fetchWhole(path, o) {
    var parts = self.cradlewickParts, policy = policies[o.policy], odd = 0;
    return parts.retry.persist(function () {
      // After an answer unlike the build's file, past the HTTP cache, which may hold that answer.
      return parts.fetchOne.fetchOne(path, { list: o.list, stallAfter: o.waits.stall, clock: o.clock,
        cache: odd ? 'reload' : policy.cache, headers: o.headers, onBytes: o.onBytes, onWhole: o.onWhole,
        turn: o.turn }).then(function (blob) { return { blob: blob, listed: true }; });
    }, function (e, tries) {
      if (e.kind === 'missing' || tries >= policy.tries) throw e;
      if (e.kind === 'odd' && ++odd >= policy.takeOdd) {
        if (!e.blob) throw e;
        return { value: { blob: e.blob, listed: false } };
      }
      console.warn('cradlewick: ' + path + ' (' + e.message + '), asking again');
      if (o.onFault) o.onFault(e);
    }, o.sleepers.pause, function (tries) {
      return parts.retry.pauseFor(tries, o.waits.pause, o.waits.longest);
    });
  }

  return { fetchWhole: fetchWhole, waits: waits, policies: policies };
})();
