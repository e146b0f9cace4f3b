// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: keeps the canvas the largest 4:3 box that fits and sharp at the
// screen's pixel ratio, and opens the audio output; the files come through loader.js. Its
// buttons go fullscreen and show how to play; sound starts with the player's first act and
// rests while the tab is hidden.
(function () {
  'use strict';
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var AudioContextType = window.AudioContext || window.webkitAudioContext;
  var context = null;
  try {
    context = new AudioContextType({ sampleRate: 44100 });
  } catch (e) {
    console.warn('cradlewick: no audio output (' + e + '); the game plays silent');
  }
  var audio = { context: context, buffers: {}, loops: {}, seams: {} };

  // The largest 4:3 box inside the stage area, centred; the backing store has a pixel for
  // every device pixel.
  function fit() {
    var area = stage.getBoundingClientRect();
    var w = area.width, h = area.height;
    if (w * 3 > h * 4) w = h * 4 / 3; else h = w * 3 / 4;
    // A backing store of exactly 4:3, so the game's picture fills it with no bar.
    var ratio = window.devicePixelRatio || 1;
    var bh = Math.max(3, Math.floor(h * ratio / 3) * 3), bw = bh / 3 * 4;
    w = bw / ratio;
    h = bh / ratio;
    stage.style.setProperty('--w', w + 'px');
    stage.style.setProperty('--h', h + 'px');
    stage.style.setProperty('--x', Math.floor((area.width - w) / 2) + 'px');
    stage.style.setProperty('--y', Math.floor((area.height - h) / 2) + 'px');
    if (canvas.width === bw && canvas.height === bh) return;
    if (window.Module && Module.setCanvasSize && Module.calledRun) Module.setCanvasSize(bw, bh);
    else { canvas.width = bw; canvas.height = bh; }
  }
  window.addEventListener('resize', fit);
  // The stage also changes size with the layout (a small screen, fullscreen) and the bars.
  if (window.ResizeObserver) new ResizeObserver(fit).observe(stage);
  document.addEventListener('fullscreenchange', fit);
  fit();

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('wheel', function (e) { e.preventDefault(); }, { passive: false });

  // Browsers hold sound back until the player acts, and let it start only from an event
  // that carries the act: a press on a touch screen does not, its lift does. Registered
  // before touch.js, which keeps the game's touches to itself.
  var hiddenWhileRunning = false;
  function startSound() {
    if (context && context.state !== 'running' && !document.hidden) context.resume();
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });
  // A tab in the background is quiet, as the desktop game is when minimised.
  document.addEventListener('visibilitychange', function () {
    if (!context) return;
    if (document.hidden) {
      hiddenWhileRunning = context.state === 'running';
      if (hiddenWhileRunning) context.suspend();
    } else if (hiddenWhileRunning) {
      hiddenWhileRunning = false;
      context.resume();
    }
  });

  // The game area fills the screen where the browser allows; its own way out (Escape, back)
  // ends it, and the button does too.
  var fullscreenButton = document.getElementById('fullscreen');
  if (document.fullscreenEnabled && stage.requestFullscreen) {
    fullscreenButton.hidden = false;
    fullscreenButton.addEventListener('click', function () {
      if (document.fullscreenElement) document.exitFullscreen();
      else stage.requestFullscreen().catch(function (e) { console.warn('cradlewick: no fullscreen (' + e.message + ')'); });
    });
  }
  // On a small screen the name, the how-to and the footer wait behind this button.
  var aboutButton = document.getElementById('about-button');
  function showAbout(open) {
    document.body.classList.toggle('about-open', open);
    aboutButton.setAttribute('aria-expanded', String(open));
  }
  aboutButton.addEventListener('click', function () {
    showAbout(!document.body.classList.contains('about-open'));
  });
  canvas.addEventListener('pointerdown', function () { showAbout(false); });

  window.Module = {
    canvas: canvas,
    audio: audio,
    onRuntimeInitialized: function () {
      loading.hidden = true;
      fit();
      canvas.focus();
    },
  };
})();
