// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How far the files play waits for have come, on the strip (strip.js): those of the stages up
// to the one a held fade waits for, counted in their listed bytes, with the words for what
// holds them up; followed once a frame at most, as bytes come in many small pieces on a slow
// line. Once the baby's files are all in, whenAll() is called.
(self.cradlewickParts = self.cradlewickParts || {}).progress = (function () {
  'use strict';

  // o: { queue (stage-queue.js), strip, sizeOf(name) (a file's listed bytes, by the game's
  // name), patience (ms of server errors only before the server is named), quiet() (the page
  // shows a reason the game cannot run: the strip stays away), whenAll() }.
  function make(o) {
    var awaited = 0; // the stage a held fade waits for
    var started = false; // the game's title is on screen
    var due = false;
    var parts = self.cradlewickParts;

    function show() {
      if (o.quiet()) return;
      var p = o.queue.progress(awaited || 1, o.sizeOf);
      o.strip.show({ started: started, awaited: awaited, total: p.total, got: p.got, all: p.all,
        words: parts.strip.words(p.stuck, navigator.onLine, p.server ? Date.now() - p.server : 0, o.patience) });
      if (started && p.all && awaited === 0) o.whenAll();
    }
    function soon() {
      if (due) return;
      due = true;
      requestAnimationFrame(function () {
        due = false;
        show();
      });
    }
    window.addEventListener('online', show);
    window.addEventListener('offline', show);

    return {
      show: show,
      soon: soon,
      started: function () {
        started = true;
        show();
      },
      await: function (stage) {
        awaited = stage;
        show();
      },
    };
  }

  return { make: make };
})();
