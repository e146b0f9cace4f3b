// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When to ask again for a file that failed for a reason that may pass: pauses that double from
// the first to the longest, and that the network's return cuts short. The clock is passed in,
// so that the same schedule runs in the page, in the service worker and in a test's fake time.
(self.cradlewickParts = self.cradlewickParts || {}).retry = (function () {
  'use strict';

  // The pause before try number `tries` + 1 (tries counts the failures so far, from 1).
  function pauseFor(tries, first, longest) {
    return Math.min(first * Math.pow(2, tries - 1), longest);
  }

  // Pauses on `clock` ({ setTimeout, clearTimeout }) that wakeAll ends at once.
  function sleepers(clock) {
    var asleep = [];
    return {
      pause: function (ms) {
        return new Promise(function (resolve) {
          var timer = clock.setTimeout(wake, ms);
          function wake() {
            clock.clearTimeout(timer);
            var at = asleep.indexOf(wake);
            if (at >= 0) asleep.splice(at, 1);
            resolve();
          }
          asleep.push(wake);
        });
      },
      wakeAll: function () { asleep.slice().forEach(function (wake) { wake(); }); },
      count: function () { return asleep.length; },
    };
  }

  // Calls attempt() until it gives a value. After a failure, failed(error, tries) throws to
  // give up, returns { value } to settle with that value, or returns nothing to try again after
  // pause(pauseFor(tries)).
  function persist(attempt, failed, pause, pauseAfter) {
    var tries = 0;
    function go() {
      return attempt().catch(function (e) {
        tries++;
        var settle = failed(e, tries);
        if (settle) return settle.value;
        return pause(pauseAfter(tries)).then(go);
      });
    }
    return go();
  }

  return { pauseFor: pauseFor, sleepers: sleepers, persist: persist };
})();
