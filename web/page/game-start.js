// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When the game's code may start: once the title picture is in and, where the page shows its
// own title first (title.js), once that is on screen. The rest then may decode, and the game's
// files in the order it asks for them (files.js) are asked for at once: they come in while the
// game's code starts, and its own asking then finds them. The game's start, a long step, runs
// in a task of its own; its first frame covers the page's loading screen before that goes.
(self.cradlewickParts = self.cradlewickParts || {}).gameStart = (function () {
  'use strict';

  // o: { early (the page's title, or none), refused() (the game may not start), opened() (the
  // title is on screen: the rest may decode), askPlan() (ask for the game's files), audio(),
  // running() (the game's title is on screen, two frames after its start) }. Gives
  // titleSettled(), called once the title picture is in or given up, and earlyDone() for a
  // title that will not show.
  function make(o) {
    var titleIn = null, earlyDone = null;
    var titleSettled = new Promise(function (resolve) { titleIn = resolve; });
    var earlySettled = new Promise(function (resolve) { earlyDone = resolve; });
    // Called in the frame that paints the title (the rest waits for the next task, after the
    // paint), or once it was painted.
    if (o.early) {
      var go = function () {
        if (o.refused()) return;
        o.opened();
        o.askPlan();
        var sound = o.audio();
        if (sound && sound.warm) sound.warm();
        setTimeout(earlyDone, 0);
      };
      o.early.onShown = function (painted) {
        if (painted) go();
        else setTimeout(go, 0);
      };
    } else earlyDone();

    var runtimeReady = Module.onRuntimeInitialized;
    Module.preRun = (Module.preRun || []).concat([function () {
      Module.addRunDependency('cradlewick-title');
      Promise.all([titleSettled, earlySettled]).then(function () {
        if (o.refused()) return;
        setTimeout(function () { Module.removeRunDependency('cradlewick-title'); }, 0); // apart from the check
      });
    }]);
    // A press kept on the page's title goes to the game once its start has run.
    Module.postRun = (Module.postRun || []).concat([function () {
      if (o.early && o.early.gameRuns) o.early.gameRuns();
    }]);
    Module.onRuntimeInitialized = function () {
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          if (runtimeReady) runtimeReady();
          o.running();
        });
      });
    };

    return { titleSettled: titleIn, earlyDone: earlyDone };
  }

  return { make: make };
})();
