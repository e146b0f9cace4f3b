// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title before the game's code runs: the page itself shows the title picture over the
// canvas, in the same box, as its bytes come in (index.html), and only once they are is the
// game's code asked for, so that nothing shares the line with the picture. The loader takes the
// picture from it (or, where it failed, fetches the file and hands its bytes over to be shown).
// It stays until the game draws a frame of its own: play's, when the player pressed it (the game
// does not draw the same title unseen beneath it). A press on it, or a key that begins play, is
// kept and given to the game as soon as the game runs.
(function () {
  'use strict';
  window.onkeydown = null; // index.html's keeping of keys ends here
  var link = document.getElementById('title-file');
  var picture = document.getElementById('early-title');
  var canvas = document.getElementById('canvas');
  if (!link || !picture || self.cradlewickParts.notice.cannotReadCode()) {
    startCode();
    return;
  }
  var path = link.getAttribute('href');
  var press = null; // where the player pressed the early title
  var key = null; // or the key that begins play pressed while it showed
  var over = false; // the game took over
  var runs = false; // the game's code runs and takes presses

  // The game's code, once (its bytes were asked for as the title came in, index.html; its
  // wasm is code.js's).
  function startCode() {
    var code = document.getElementById('game-code');
    if (!code || code.started) return;
    code.started = true;
    var script = document.createElement('script');
    script.src = code.getAttribute('data-code');
    script.async = true;
    document.body.appendChild(script);
  }

  // The loader is told when the picture is on screen (or will not be), and takes the picture
  // itself from `in` (a promise of the element, or a refusal where the page could not show it).
  var early = window.cradlewickEarlyTitle = { path: path, onShown: null, show: show,
    showing: function () { return !over && !picture.hidden; }, gameRuns: gameRuns,
    pressed: function () { return !!(press || key); }, onPress: null };
  early.in = new Promise(function (resolve, reject) {
    function loaded() {
      picture.onload = picture.onerror = null; // the loader's bytes, if shown later, are its own
      startCode();
      if (!picture.naturalWidth) return failed();
      picture.hidden = false;
      shown(picture.classList.contains('shown'));
      resolve(picture);
    }
    function failed() {
      picture.onload = picture.onerror = null;
      picture.hidden = true; // until the loader's bytes, if they come, are shown
      startCode();
      reject(new Error('the page could not show it'));
    }
    if (picture.complete) return picture.naturalWidth ? loaded() : failed();
    picture.onload = loaded;
    picture.onerror = failed;
  });
  early.in.catch(function () {});
  // In the frame that paints it, or as soon as the page's scripts have run where the page saw
  // it painted before they came: then neither a frame nor a timer, both slow to come while the
  // game's code starts and a press is taken, holds up play's files.
  function shown(painted) {
    if (over) return;
    var tell = function () { if (early.onShown) early.onShown(!!painted); };
    if (painted) Promise.resolve().then(tell);
    else requestAnimationFrame(tell);
  }
  // Where the page could not show it: the loader's bytes, shown once decoded, in one step.
  function show(blob) {
    if (over) return;
    var url = URL.createObjectURL(blob);
    picture.src = url;
    (picture.decode ? picture.decode() : Promise.resolve()).then(function () {
      if (over) return;
      picture.hidden = false;
      shown();
    }).catch(function (e) {
      console.warn('cradlewick: no early title (' + (e && e.message || e) + ')');
      if (early.onShown) early.onShown(); // the game's own title then comes first
    }).then(function () { URL.revokeObjectURL(url); });
  }

  press = window.cradlewickPress || null; // a press before this script ran
  picture.onpointerdown = null;
  // Or the first key that begins play pressed meanwhile (index.html kept them).
  if (!press) (window.cradlewickKeysKept || []).some(function (k) {
    if (!k.onPage || !window.cradlewickParts.keys.game().begins(k)) return false;
    key = k.code;
    return true;
  });
  picture.addEventListener('pointerdown', function (e) {
    e.preventDefault();
    if (!press) press = { clientX: e.clientX, clientY: e.clientY, screenX: e.screenX, screenY: e.screenY };
    hand();
  });
  picture.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // The game takes its keys on the canvas once it runs; the page's buttons keep theirs.
  window.addEventListener('keydown', function (e) {
    if (over || picture.hidden || press || key || !window.cradlewickParts.keys.game().begins(e)) return;
    if (e.target !== document.body && e.target !== canvas) return;
    if (e.target === canvas && window.Module && Module.calledRun) return; // the game's own
    e.preventDefault();
    key = e.code;
    hand();
  });

  function give(type) {
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, button: 0, buttons: type === 'mouseup' ? 0 : 1,
      clientX: press.clientX, clientY: press.clientY, screenX: press.screenX, screenY: press.screenY,
    }));
  }

  // The press or key kept, to the game once it runs; each once. Until then the loader knows
  // that play is awaited.
  function hand() {
    if (!runs) {
      if (early.onPress) early.onPress();
      return;
    }
    if (press) {
      give('mousedown');
      give('mouseup');
    } else if (key) {
      ['keydown', 'keyup'].forEach(function (type) {
        canvas.dispatchEvent(new KeyboardEvent(type, { bubbles: true, cancelable: true, code: key,
          key: key === 'Space' ? ' ' : 'Enter' }));
      });
    }
    press = key = null;
  }
  // Called by the page once the game's code has run its start: its handlers are in, and the
  // pointer goes through the picture to the game beneath it from now on.
  function gameRuns() {
    runs = true;
    picture.style.pointerEvents = 'none';
    hand();
  }

  // Called by the game as it draws its first frame of its own: the picture goes in that frame.
  // The element keeps its picture: it is the game's own title picture too (pipeline.js).
  window.cradlewickTitleTakenOver = function () {
    if (over) return;
    over = true;
    picture.hidden = true;
  };
})();
