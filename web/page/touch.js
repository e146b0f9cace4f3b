// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Touches on the game as the mouse's left button: the first finger down presses, moves and
// lifts; a second finger does nothing. The game's GLUT reads touches from the window, where
// the browser takes its listeners for passive (a drag logs errors, and scrolls or zooms), and
// would press again for every finger. These listeners come first and keep the touches.
// Presses and releases that land on the page's own buttons are not the game's either.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var finger = null; // the identifier of the finger that plays
  var gamePress = false; // a mouse button went down on the game and is not up yet

  function find(list, id) {
    for (var i = 0; i < list.length; i++) if (list[i].identifier === id) return list[i];
    return null;
  }

  function send(type, touch) {
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, button: 0, buttons: type === 'mouseup' ? 0 : 1,
      clientX: touch.clientX, clientY: touch.clientY, screenX: touch.screenX, screenY: touch.screenY,
    }));
  }

  function onTouch(e) {
    var ours = e.target === canvas || (finger !== null && find(e.changedTouches, finger));
    if (!ours) return;
    e.preventDefault(); // no scroll, zoom, callout, or mouse events made from the touch
    e.stopImmediatePropagation();
    if (e.type === 'touchstart') {
      if (finger !== null) return;
      finger = e.changedTouches[0].identifier;
      send('mousedown', e.changedTouches[0]);
      return;
    }
    var touch = finger === null ? null : find(e.changedTouches, finger);
    if (!touch) return;
    if (e.type === 'touchmove') {
      send('mousemove', touch);
      return;
    }
    finger = null;
    send('mouseup', touch);
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, onTouch, { capture: true, passive: false });
  });

  function onMouseButton(e) {
    if (e.target === canvas) gamePress = e.type === 'mousedown';
    else if (!gamePress) e.stopImmediatePropagation();
    else if (e.type === 'mouseup') gamePress = false;
  }
  window.addEventListener('mousedown', onMouseButton, true);
  window.addEventListener('mouseup', onMouseButton, true);
})();
