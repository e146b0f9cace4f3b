// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title before the game's code runs: the page's head asked for the title picture with the
// code and the wasm, and the picture is shown over the canvas, in the same box, as soon as the
// loader has its bytes and it is decoded. The game's first frame draws the same title beneath
// it, and then it goes. A press on it, or a key that begins play, is kept and given to the game
// once the game can take it.
(function () {
  'use strict';
  var link = document.getElementById('title-file');
  var picture = document.getElementById('early-title');
  var canvas = document.getElementById('canvas');
  if (!link || !picture || self.cradlewickParts.notice.cannotReadCode()) return;
  var path = link.getAttribute('href');
  var press = null; // where the player pressed the early title
  var key = null; // or the key that begins play pressed while it showed
  var over = false; // the game took over

  // The loader hands over the title's bytes as they arrive (the fetch the head began), and is
  // told when the picture is on screen (or will not be).
  var early = window.cradlewickEarlyTitle = { path: path, onShown: null, show: show };
  function show(blob) {
    if (over) return;
    var url = URL.createObjectURL(blob);
    picture.src = url;
    // Shown once decoded, in one step: never half a picture.
    (picture.decode ? picture.decode() : Promise.resolve()).then(function () {
      if (over) return;
      picture.hidden = false;
      requestAnimationFrame(function () { if (early.onShown) early.onShown(); });
    }).catch(function (e) {
      console.warn('cradlewick: no early title (' + (e && e.message || e) + ')');
      if (early.onShown) early.onShown(); // the game's own title then comes first
    }).then(function () { URL.revokeObjectURL(url); });
  }

  picture.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    if (!press) press = { clientX: e.clientX, clientY: e.clientY, screenX: e.screenX, screenY: e.screenY };
  });
  picture.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // The game takes its keys on the canvas once it runs; the page's buttons keep theirs.
  window.addEventListener('keydown', function (e) {
    if (over || picture.hidden || press || key || !window.cradlewickParts.keys.game().begins(e)) return;
    if (e.target !== document.body && e.target !== canvas) return;
    if (e.target === canvas && window.Module && Module.calledRun) return; // the game's own
    e.preventDefault();
    key = e.code;
  });

  function give(type) {
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, button: 0, buttons: type === 'mouseup' ? 0 : 1,
      clientX: press.clientX, clientY: press.clientY, screenX: press.screenX, screenY: press.screenY,
    }));
  }

  // Called by the page once the game's first frame (the same title) is on screen.
  window.cradlewickTitleTakenOver = function () {
    if (over) return;
    over = true;
    picture.hidden = true;
    picture.removeAttribute('src');
    if (press) {
      give('mousedown');
      give('mouseup');
    } else if (key) {
      ['keydown', 'keyup'].forEach(function (type) {
        canvas.dispatchEvent(new KeyboardEvent(type, { bubbles: true, cancelable: true, code: key,
          key: key === 'Space' ? ' ' : 'Enter' }));
      });
    }
  };
})();
