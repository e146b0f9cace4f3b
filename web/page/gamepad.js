// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A gamepad, through the browser's Gamepad API: the game reads it once a frame (read()). The
// left stick or the d-pad moves the pointer, A held is the button held, the shoulders step
// through the items, Start begins. Any pad of the standard layout counts, the first one that
// is connected; one plugged in mid-game is simply there at the next read. Its moves and
// presses are the player's act, as a press on the picture is. While the still title rests
// (rest()), a plugged-in pad is looked at ten times a second, and a touch of it wakes the game.
(function () {
  'use strict';
  // Buttons of the standard mapping and the bits the game reads (app/Controls.h, PadButton).
  var bits = [[0, 1], [4, 2], [5, 4], [9, 8], [12, 16], [13, 32], [14, 64], [15, 128]];
  var rest = 0.2; // a stick this near its middle, in any direction, is at rest
  var last = { x: 0, y: 0, buttons: 0 };
  var latched = 0; // buttons pressed while the game rested: its next read sees them
  var watch = null;

  function pressed(button) {
    return !!button && (button.pressed || button.value > 0.5);
  }

  function firstPad() {
    var pads;
    try { pads = navigator.getGamepads ? navigator.getGamepads() : []; } catch (e) { pads = null; } // not allowed
    for (var i = 0; pads && i < pads.length; i++) {
      if (pads[i] && pads[i].connected !== false) return pads[i];
    }
    return null;
  }

  // The pad as it is now: { x, y (up), buttons }, or null.
  function look() {
    var pad = firstPad();
    if (!pad) return null;
    var axes = pad.axes || [];
    var buttons = 0;
    for (var i = 0; i < bits.length; i++) {
      if (pad.buttons && pressed(pad.buttons[bits[i][0]])) buttons |= bits[i][1];
    }
    // The API's y points down, the game's up.
    return { x: Number(axes[0]) || 0, y: -(Number(axes[1]) || 0), buttons: buttons };
  }

  function read() {
    var now = look();
    if (!now) { latched = 0; return null; }
    var buttons = now.buttons | latched;
    latched = 0;
    var moved = Math.hypot(now.x, now.y) > rest &&
      (Math.abs(now.x - last.x) > 0.05 || Math.abs(now.y - last.y) > 0.05);
    if (moved || (buttons & ~last.buttons)) window.dispatchEvent(new Event('cradlewick-play'));
    // One record, filled anew at every read.
    last.x = now.x;
    last.y = now.y;
    last.buttons = buttons;
    return last;
  }

  // resting: the game's frames stop, and wake() starts them again. No pad, no looking: the
  // game wakes itself when one is connected.
  function restFor(resting, wake) {
    if (watch) clearInterval(watch);
    watch = null;
    if (!resting || !firstPad()) return;
    watch = setInterval(function () {
      var now = look();
      if (!now || !(now.buttons || Math.hypot(now.x, now.y) > rest)) return;
      latched |= now.buttons;
      clearInterval(watch);
      watch = null;
      if (wake) wake();
    }, 100);
  }

  window.cradlewickGamepad = { read: read, rest: restFor };
})();
