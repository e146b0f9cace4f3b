// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A gamepad, through the browser's Gamepad API: the game reads it in every frame (read()).
// The left stick or the d-pad moves the pointer, A held is the button held, the shoulders
// step through the items, Start begins. Any pad of the standard layout counts, the first one
// that is connected; one plugged in mid-game is simply there at the next read. Its moves and
// presses are the player's act, as a press on the picture is.
(function () {
  'use strict';
  // Buttons of the standard mapping and the bits the game reads (app/InputWeb.cpp).
  var bits = [[0, 1], [4, 2], [5, 4], [9, 8], [12, 16], [13, 32], [14, 64], [15, 128]];
  var rest = 0.2; // a stick this near its middle is at rest (the game rescales past it)
  var last = { x: 0, y: 0, buttons: 0 };

  function pressed(button) {
    return !!button && (button.pressed || button.value > 0.5);
  }

  function firstPad() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; pads && i < pads.length; i++) {
      if (pads[i] && pads[i].connected !== false) return pads[i];
    }
    return null;
  }

  function read() {
    var pad;
    try { pad = firstPad(); } catch (e) { pad = null; } // a page not allowed the pads
    if (!pad) return null;
    var axes = pad.axes || [];
    var x = Number(axes[0]) || 0;
    var y = -(Number(axes[1]) || 0); // the API's y points down, the game's up
    var buttons = 0;
    for (var i = 0; i < bits.length; i++) {
      if (pad.buttons && pressed(pad.buttons[bits[i][0]])) buttons |= bits[i][1];
    }
    var moved = (Math.abs(x) > rest || Math.abs(y) > rest) &&
      (Math.abs(x - last.x) > 0.05 || Math.abs(y - last.y) > 0.05);
    if (moved || (buttons & ~last.buttons)) window.dispatchEvent(new Event('cradlewick-play'));
    // One record, filled anew at every read: the game reads the pad in every frame.
    last.x = x;
    last.y = y;
    last.buttons = buttons;
    return last;
  }

  window.cradlewickGamepad = { read: read };
})();
