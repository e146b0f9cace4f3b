// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: fetches and decodes every picture and sound with a progress bar,
// keeps the canvas the largest 4:3 box that fits and sharp at the screen's pixel ratio, and
// hands the decoded files to the game (cradlewick.js) before it starts. Its buttons go
// fullscreen and show how to play; sound starts with the player's first act and rests while
// the tab is hidden.
(function () {
  'use strict';
  var files = window.cradlewickFiles || [];
  var stage = document.getElementById('stage');
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var progressText = document.getElementById('loading-text');
  var AudioContextType = window.AudioContext || window.webkitAudioContext;
  var context = null;
  try {
    context = new AudioContextType({ sampleRate: 44100 });
  } catch (e) {
    console.warn('cradlewick: no audio output (' + e + '); the game plays silent');
  }
  var audio = { context: context, buffers: {}, loops: {}, seams: {} };
  var images = {};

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

  var total = 0, loaded = 0;
  files.forEach(function (f) { total += f[1]; });
  function advance(bytes) {
    loaded += bytes;
    progress.value = total ? Math.min(1, loaded / total) : 1;
    progressText.textContent = 'Loading pictures and sounds… ' + Math.floor(progress.value * 100) + ' %';
  }

  // The whole file, counting its bytes as they arrive; null when it cannot be fetched.
  function fetchFile(path, size) {
    return fetch(path).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      var reader = response.body.getReader(), parts = [], got = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(parts);
          parts.push(step.value);
          got += step.value.length;
          advance(step.value.length);
          return pump();
        });
      }
      return pump().then(function (blob) { advance(Math.max(0, size - got)); return blob; });
    }).catch(function (e) {
      console.warn('cradlewick: cannot load ' + path + ' (' + e.message + ')');
      advance(size);
      return null;
    });
  }

  function decodePicture(path, blob) {
    return createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' })
      .then(function (bitmap) {
        var c = document.createElement('canvas');
        c.width = bitmap.width;
        c.height = bitmap.height;
        c.getContext('2d').drawImage(bitmap, 0, 0);
        bitmap.close();
        images['/' + path] = c;
      });
  }

  // Encoder delay and padding from a LAME/Xing header, as a gapless decoder reads them.
  function lameGap(bytes) {
    var at = 0;
    if (bytes[0] === 0x49 && bytes[1] === 0x44 && bytes[2] === 0x33) // ID3v2
      at = 10 + ((bytes[6] & 127) << 21 | (bytes[7] & 127) << 14 | (bytes[8] & 127) << 7 | (bytes[9] & 127));
    while (at + 4 < bytes.length && !(bytes[at] === 0xff && (bytes[at + 1] & 0xe0) === 0xe0)) at++;
    if (at + 4 >= bytes.length) return null;
    var mpeg1 = (bytes[at + 1] & 0x18) === 0x18, mono = (bytes[at + 3] & 0xc0) === 0xc0;
    var side = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    var tag = at + 4 + side;
    var id = String.fromCharCode(bytes[tag], bytes[tag + 1], bytes[tag + 2], bytes[tag + 3]);
    if (id !== 'Xing' && id !== 'Info') return null;
    var flags = bytes[tag + 7], frames = 0, p = tag + 8;
    if (flags & 1) { frames = (bytes[p] << 24 | bytes[p + 1] << 16 | bytes[p + 2] << 8 | bytes[p + 3]) >>> 0; p += 4; }
    if (flags & 2) p += 4;
    if (flags & 4) p += 100;
    if (flags & 8) p += 4;
    if (p + 24 > bytes.length) return null;
    var delay = bytes[p + 21] << 4 | bytes[p + 22] >> 4;
    var padding = (bytes[p + 22] & 15) << 8 | bytes[p + 23];
    return { frames: frames, samplesPerFrame: mpeg1 ? 1152 : 576, delay: delay, padding: padding };
  }

  // Where the music proper starts and ends in the decoded buffer. A decoder that honours the
  // LAME header hands over exactly the music; one that does not leaves the encoder's delay
  // (plus the decoder's 529 samples) in front and its padding behind.
  function loopPoints(path, bytes, buffer) {
    var gap = lameGap(bytes);
    var rate = buffer.sampleRate;
    var seam = { decoded: buffer.length, music: buffer.length, start: 0 };
    if (gap && gap.frames) {
      var music = gap.frames * gap.samplesPerFrame - gap.delay - gap.padding;
      seam.music = music;
      // A damaged file decodes shorter than its header says: it loops as it is.
      if (buffer.length >= music + gap.delay + 529) seam.start = gap.delay + 529;
      else seam.music = buffer.length;
    }
    audio.seams[path] = seam;
    if (seam.start === 0 && seam.music === buffer.length) return null;
    return [seam.start / rate, (seam.start + seam.music) / rate];
  }

  function decodeSound(path, blob) {
    if (!context) return Promise.resolve();
    return blob.arrayBuffer().then(function (data) {
      var bytes = new Uint8Array(data.slice(0, 8192));
      return new Promise(function (resolve, reject) {
        context.decodeAudioData(data, resolve, reject);
      }).then(function (buffer) {
        audio.buffers[path] = buffer;
        if (/BGm\.mp3$/.test(path)) {
          var loop = loopPoints(path, bytes, buffer);
          if (loop) audio.loops[path] = loop;
        }
      });
    });
  }

  var ready = Promise.all(files.map(function (f) {
    var path = f[0];
    return fetchFile(path, f[1]).then(function (blob) {
      if (!blob) return;
      var decode = /\.png$/.test(path) ? decodePicture : decodeSound;
      return decode(path, blob).catch(function (e) {
        console.warn('cradlewick: cannot decode ' + path + ' (' + (e && e.message || e) + ')');
      });
    });
  }));

  window.Module = {
    canvas: canvas,
    audio: audio,
    preRun: [function () {
      Module.addRunDependency('cradlewick-files');
      ready.then(function () {
        for (var name in images) Module.preloadedImages[name] = images[name];
        images = null;
        Module.removeRunDependency('cradlewick-files');
      });
    }],
    onRuntimeInitialized: function () {
      loading.hidden = true;
      fit();
      canvas.focus();
    },
  };
})();
