// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page tells the player about the browser itself: that it cannot run the game at all,
// or that it keeps no offline copy of it. Plain words, said once.
(self.cradlewickParts = self.cradlewickParts || {}).notice = (function () {
  'use strict';

  // Why this browser cannot run the game, in words for the player, or '' when it can. Without
  // WebAssembly it cannot even read the code: that is asked at once, cheaply. Whether it draws
  // with WebGL is asked once, as the game is about to start (cannotRun): a WebGL context is
  // costly to make, and the title comes first. The one made to ask is the game's own, on its
  // canvas with the attributes its window asks for (Emscripten's GLUT: depth, stencil, no alpha,
  // no antialiasing), which the game's code then finds there.
  function cannotReadCode() {
    if (typeof WebAssembly === 'object') return '';
    return 'Sorry, this browser cannot show Cradlewick: it does not run WebAssembly. Try an up-to-date ' +
      'Firefox, Chrome, Edge or Safari.';
  }
  var verdict = null;
  function cannotRun() {
    if (verdict === null) verdict = cannotReadCode() || cannotDraw();
    return verdict;
  }
  function cannotDraw() {
    var canvas = document.getElementById('canvas'), gl = null;
    var attributes = { alpha: false, depth: true, stencil: true, antialias: false };
    try {
      gl = canvas.getContext('webgl', attributes) || canvas.getContext('experimental-webgl', attributes);
    } catch (e) { gl = null; }
    if (!gl) {
      return 'Sorry, this browser cannot show Cradlewick: its 3D drawing (WebGL) is turned off or not ' +
        'available. Turn on "hardware acceleration" in its settings, or try another browser.';
    }
    return '';
  }

  var told = false;
  // Once: the game plays on, online only; or, where a new version finds no room beside the one
  // kept, that one still plays offline and the new one comes once there is room. Storage
  // refused or full is no fault of the player's.
  function noOfflineCopy(reason, updating) {
    if (told) return;
    told = true;
    console.warn('cradlewick: no ' + (updating ? 'room for the new version' : 'offline copy') + ' (' +
      (reason && reason.message || reason) + ')');
    var note = document.createElement('div');
    note.id = 'offline-notice';
    note.setAttribute('role', 'status');
    note.innerHTML = '<span>' + (updating ? 'This browser has no room for the game\'s new version yet. The version ' +
      'it keeps still plays offline; the new one comes once there is room.' : 'This browser has no room to keep the ' +
      'game for playing offline. It plays on while you are online.') + '</span><button type="button">OK</button>';
    note.lastChild.addEventListener('click', function () { note.hidden = true; });
    document.getElementById('stage').appendChild(note);
  }

  return { cannotReadCode: cannotReadCode, cannotRun: cannotRun, noOfflineCopy: noOfflineCopy };
})();
