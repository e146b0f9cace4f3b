// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When each file that has arrived is decoded. Before the title is on screen, only the title;
// then the files of the stages play needs now or next (`near`) at once, and the later stages'
// one at a time in idle moments, in stage order, so that every task stays short. Music is
// decoded only when the game wants it, and lets go of the music before it: a piece decoded
// whole is tens of megabytes of samples.
(self.cradlewickParts = self.cradlewickParts || {}).decodeOrder = (function () {
  'use strict';

  // o: { decode(path) (gives a promise), idle(fn) (runs fn in an idle moment), near (the last
  // stage decoded at once), isTitle(path), isMusic(path) }.
  function make(o) {
    var held = []; // [path, stage], arrived and not yet decoded
    var open = false; // the title is on screen
    var busy = false; // an idle decode is under way
    var near = o.near;
    var wanted = ''; // the music the game wants
    var musicIn = {}; // music arrived: true once decoded, false while not

    function now(path) { o.decode(path); }

    function release(upTo) {
      var later = [];
      held.forEach(function (h) { if (h[1] <= upTo) now(h[0]); else later.push(h); });
      held = later;
    }

    // The next held file, the lowest stage first, in an idle moment.
    function schedule() {
      if (busy || !open || !held.length) return;
      busy = true;
      o.idle(function () {
        var at = 0;
        for (var i = 1; i < held.length; i++) if (held[i][1] < held[at][1]) at = i;
        var path = held.splice(at, 1)[0];
        var done = function () { busy = false; schedule(); };
        if (!path) return done();
        Promise.resolve(o.decode(path[0])).then(done, done);
      });
    }

    return {
      // A file arrived, for a stage.
      arrived: function (path, stage) {
        if (o.isMusic(path)) {
          musicIn[path] = path === wanted;
          if (musicIn[path]) now(path);
        } else if (o.isTitle(path) || (open && stage <= near)) {
          now(path);
        } else {
          held.push([path, stage]);
          schedule();
        }
      },
      // The title is on screen: the rest may decode.
      opened: function () {
        if (open) return;
        open = true;
        release(near);
        schedule();
      },
      // Play waits for, or has reached, this stage: its files, and the next stage's, at once.
      reach: function (stage) {
        if (stage + 1 <= near) return;
        near = stage + 1;
        if (open) release(near);
      },
      // The game wants this music (or none: ''); the music it wanted before is let go of
      // (forget(path)), to be decoded again when it is wanted again.
      want: function (path, forget) {
        if (path === wanted) return;
        if (musicIn[wanted]) {
          musicIn[wanted] = false;
          forget(wanted);
        }
        wanted = path;
        if (musicIn[path] === false) {
          musicIn[path] = true;
          now(path);
        }
      },
    };
  }

  return { make: make };
})();
