// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: keeps the canvas the largest 4:3 box that fits and sharp at the
// screen's pixel ratio, and opens the audio output. The files come through loader.js.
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
  fit();

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  window.addEventListener('wheel', function (e) { e.preventDefault(); }, { passive: false });
  // Browsers hold sound back until the player acts: the click that starts the game frees it.
  canvas.addEventListener('mousedown', function () {
    if (context && context.state !== 'running') context.resume();
  });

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
