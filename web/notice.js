// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page tells the player about the browser itself: that it cannot run the game at all,
// or that it keeps no offline copy of it. Plain words, said once.
(function () {
  'use strict';

  // Why this browser cannot run the game, in words for the player, or '' when it can. Asked
  // once: a WebGL context is costly to make.
  var verdict = null;
  function cannotRun() {
    if (verdict === null) verdict = probe();
    return verdict;
  }
  function probe() {
    var canvas = document.createElement('canvas'), gl = null;
    if (typeof WebAssembly !== 'object') {
      return 'Sorry, this browser cannot show Cradlewick: it does not run WebAssembly. Try an up-to-date ' +
        'Firefox, Chrome, Edge or Safari.';
    }
    try {
      gl = canvas.getContext('webgl') || canvas.getContext('experimental-webgl');
    } catch (e) { gl = null; }
    if (!gl) {
      return 'Sorry, this browser cannot show Cradlewick: its 3D drawing (WebGL) is turned off or not ' +
        'available. Turn on "hardware acceleration" in its settings, or try another browser.';
    }
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return '';
  }

  var told = false;
  // Once: the game plays on, online only. Storage refused or full is no fault of the player's.
  function noOfflineCopy(reason) {
    if (told) return;
    told = true;
    console.warn('cradlewick: no offline copy (' + (reason && reason.message || reason) + ')');
    var note = document.createElement('div');
    note.id = 'offline-notice';
    note.setAttribute('role', 'status');
    note.innerHTML = '<span>This browser has no room to keep the game for playing offline. ' +
      'It plays on while you are online.</span><button type="button">OK</button>';
    note.lastChild.addEventListener('click', function () { note.hidden = true; });
    document.getElementById('stage').appendChild(note);
  }

  window.cradlewickNotice = { cannotRun: cannotRun, noOfflineCopy: noOfflineCopy };
})();
