// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: keeps the canvas the largest 4:3 box that fits and sharp at the
// screen's pixel ratio, and opens the audio output; the files come through loader.js. Its
// buttons go fullscreen, mute and show how to play; sound starts with the player's first act
// and rests while the tab is hidden.
(function () {
  'use strict';
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var AudioContextType = window.AudioContext || window.webkitAudioContext;

  // Opening the output can take the main thread for half a second, so it waits until the
  // title is on screen and the first stage's files are in (or the player's first act).
  // Sounds decode meanwhile in an offline context at the output's rate, which opens no
  // device; its buffers play in the output.
  var rate = 44100;
  var decoder = null;
  var muteKey = 'cradlewick-muted';
  var audio = {
    output: null, // the audio output, once open
    master: null, // every sound goes through it: the mute
    muted: readMuted(),
    available: !!AudioContextType,
    buffers: {}, loops: {}, seams: {},
    opened: null, // called by the game's sound once the output is open
  };
  Object.defineProperty(audio, 'context', {
    get: function () {
      if (audio.output || !AudioContextType) return audio.output;
      if (!decoder && window.OfflineAudioContext) {
        try { decoder = new OfflineAudioContext(2, 1, rate); } catch (e) { return openOutput(false); }
      }
      return decoder || openOutput(false);
    },
  });

  // Opened ahead of the player's act, it stays quiet until that act, whatever the browser
  // allows: sound starts with the click on the title.
  var heldBack = false; // suspended at its opening, perhaps not yet reported so
  function openOutput(byAct) {
    if (audio.output || !audio.available) return audio.output;
    try {
      audio.output = new AudioContextType({ sampleRate: rate });
      heldBack = !byAct && audio.output.state === 'running';
      if (heldBack) audio.output.suspend();
      audio.master = audio.output.createGain();
      audio.master.gain.value = audio.muted ? 0 : 1;
      audio.master.connect(audio.output.destination);
    } catch (e) {
      audio.available = false;
      audio.output = null;
      console.warn('cradlewick: no audio output (' + e + '); the game plays silent');
      return null;
    }
    if (audio.opened) audio.opened();
    return audio.output;
  }

  // The browser may start its audio service only with the first output a page opens, and
  // hold that page's main thread meanwhile (a quarter of a second in Chromium). Asking it for
  // its list of devices starts the service without holding anything, so that the output then
  // opens at once, at the player's act. Asked once the title shows.
  var warmed = false;
  audio.warm = function () {
    if (warmed || audio.output || !audio.available) return;
    warmed = true;
    var devices = navigator.mediaDevices;
    if (devices && devices.enumerateDevices) devices.enumerateDevices().catch(function () {});
  };

  // The mute is the player's choice for this site, kept across visits where storage allows.
  function readMuted() {
    try { return localStorage.getItem(muteKey) === '1'; } catch (e) { return false; }
  }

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
    var context = openOutput(true);
    if (context && (context.state !== 'running' || heldBack) && !document.hidden) {
      heldBack = false;
      context.resume();
    }
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });
  // A tab in the background is quiet, as the desktop game is when minimised.
  document.addEventListener('visibilitychange', function () {
    var context = audio.output;
    if (!context) return;
    if (document.hidden) {
      // Held back for the player's act, it may still say 'running' until its suspend is done.
      hiddenWhileRunning = context.state === 'running' && !heldBack;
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
    if (!open) canvas.focus(); // the keys go back to the game
  }
  aboutButton.addEventListener('click', function () {
    showAbout(!document.body.classList.contains('about-open'));
  });
  // A press outside the open panel only closes it: the game sees nothing of it, from the
  // press to the lift (the mouse events and touches made from it included).
  var about = document.getElementById('about');
  var closing = false;
  function closeAbout(e) {
    var press = e.type === 'pointerdown' || e.type === 'mousedown' || e.type === 'touchstart';
    if (!closing && press && document.body.classList.contains('about-open') &&
        !about.contains(e.target) && !aboutButton.contains(e.target)) {
      showAbout(false);
      closing = true;
    }
    if (!closing) return;
    e.stopImmediatePropagation();
    if (e.cancelable && e.type !== 'pointerdown' && e.type !== 'pointerup') e.preventDefault();
    if (e.type === 'pointerup' || e.type === 'pointercancel') setTimeout(function () { closing = false; }, 0);
  }
  ['pointerdown', 'mousedown', 'touchstart', 'touchmove', 'mousemove', 'pointerup', 'pointercancel',
    'mouseup', 'touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, closeAbout, { capture: true, passive: false });
  });

  var muteButton = document.getElementById('mute');
  function showMuted() {
    if (audio.master) audio.master.gain.value = audio.muted ? 0 : 1;
    muteButton.setAttribute('aria-pressed', String(audio.muted));
    muteButton.title = audio.muted ? 'Sound on (M)' : 'Mute (M)';
  }
  function setMuted(muted) {
    audio.muted = muted;
    showMuted();
    try { localStorage.setItem(muteKey, muted ? '1' : '0'); } catch (e) {}
  }
  showMuted();
  muteButton.addEventListener('click', function () { setMuted(!audio.muted); });
  window.addEventListener('keydown', function (e) {
    if (e.ctrlKey || e.altKey || e.metaKey || e.repeat) return;
    if (e.key === 'm' || e.key === 'M') setMuted(!audio.muted);
    else if (e.key === 'Escape' && document.body.classList.contains('about-open')) showAbout(false);
    // The game keeps Tab for its items; Escape takes the keys on to the page's buttons.
    else if (e.key === 'Escape' && document.activeElement === canvas) {
      document.querySelector('#controls button:not([hidden])').focus();
    }
  });
  // GLUT keeps a press on the picture from focusing it; the keys follow the pointer there.
  canvas.addEventListener('pointerdown', function () { canvas.focus(); });
  // The focus ring is for players of the keys: shown from the start where a mouse is the
  // pointer, from the first key on a touch screen, and gone with a press of the pointer.
  var coarse = window.matchMedia && matchMedia('(pointer: coarse)').matches;
  canvas.classList.toggle('keyed', !coarse);
  window.addEventListener('keydown', function () { canvas.classList.add('keyed'); }, true);
  window.addEventListener('pointerdown', function () { canvas.classList.remove('keyed'); }, true);

  window.Module = {
    canvas: canvas,
    audio: audio,
    onRuntimeInitialized: function () {
      loading.hidden = true;
      audio.warm();
      fit();
      canvas.focus();
      // The output opens once the title shows and the baby's files are in, when nothing else
      // waits for the main thread (or at the player's first act, if that comes sooner).
      function openWhenIdle() {
        var loader = window.cradlewickLoader;
        if (!loader || loader.missing(1) === 0) openOutput(false);
        else setTimeout(openWhenIdle, 250);
      }
      // The title is drawn in the next frame and painted after it.
      requestAnimationFrame(function () { requestAnimationFrame(function () { setTimeout(openWhenIdle, 0); }); });
    },
  };
})();
