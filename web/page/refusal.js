// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A browser without WebGL or WebAssembly cannot run the game: the page says so, in place of
// its loading words, and the game's code is kept from starting (it would fail every frame).
// Without WebAssembly the code is not even read; WebGL is asked about once the title shows.
(self.cradlewickParts = self.cradlewickParts || {}).refusal = (function () {
  'use strict';

  // notice: the page's notices (notice.js). Gives refused(), which says whether the game may
  // not start (and, the first time it may not, why); stopsCode(), which keeps the code from
  // running at all where it cannot even be read, and says whether it did.
  function make(notice) {
    var refusal = '';
    function say(why) {
      refusal = why;
      var words = document.getElementById('loading-text'), bar = document.getElementById('progress');
      if (words) words.textContent = why;
      document.getElementById('loading').classList.add('cannot');
      document.body.classList.add('cannot-run'); // no game: no fullscreen or sound to offer
      if (bar) bar.hidden = true;
      // The page's title gives way to the reason: a title that cannot be played is no title.
      var picture = document.getElementById('early-title');
      if (picture) picture.hidden = true;
    }
    function stopsCode() {
      if (!notice.cannotReadCode()) return false;
      say(notice.cannotReadCode());
      Module.preRun = (Module.preRun || []).concat([function () { Module.addRunDependency('cradlewick-cannot'); }]);
      Module.instantiateWasm = function () { return {}; }; // never instantiated: main never runs
      // The code only checks that the name exists before handing over to the hook above.
      if (typeof WebAssembly !== 'object') window.WebAssembly = { RuntimeError: Error };
      return true;
    }
    // The run dependency that holds the game's code is then never let go.
    function refused() {
      if (refusal || !notice.cannotRun()) return !!refusal;
      say(notice.cannotRun());
      return true;
    }
    return { stopsCode: stopsCode, refused: refused, said: function () { return !!refusal; } };
  }

  return { make: make };
})();
