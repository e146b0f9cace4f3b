// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What holds the later stages' files back, so that play comes sooner on a busy main thread: a
// picture the game asked for, until the game takes it (its upload, and play, come sooner
// without files streaming in beside them), and play's first frame while the player waits for
// it (a file coming in lands its bytes and its work on that frame). A hidden tab's game takes
// nothing, and holds nothing back.
(self.cradlewickParts = self.cradlewickParts || {}).playHolds = (function () {
  'use strict';

  // queue: the stage queue.
  function make(queue) {
    var askedByGame = {};
    function pictureHolds(path) {
      var e = queue.entries[path];
      queue.hold(path, !!(e && e.picture && askedByGame[path] && !document.hidden));
    }
    // They go on in the frame after play's first, once it is on screen.
    var playAwaited = false;
    var playCalls = 0; // a release a frame late is void if play was awaited again meanwhile
    function holdForPlay() { queue.holdAfter(playAwaited && !document.hidden ? 1 : 0); }
    document.addEventListener('visibilitychange', function () {
      Object.keys(askedByGame).forEach(pictureHolds);
      holdForPlay();
    });

    return {
      // The game asked for this file.
      asked: function (path) {
        askedByGame[path] = true;
        pictureHolds(path);
      },
      // A picture is decoded, or taken by the game.
      pictureHolds: pictureHolds,
      awaitPlay: function (waiting) {
        var call = ++playCalls;
        if (waiting) {
          playAwaited = true;
          holdForPlay();
        } else requestAnimationFrame(function () {
          if (call !== playCalls) return;
          playAwaited = false;
          holdForPlay();
        });
      },
    };
  }

  return { make: make };
})();
