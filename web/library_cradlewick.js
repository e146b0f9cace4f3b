// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own JavaScript: the files from the page's loader (loader.js), sound through Web
// Audio, and the two texture parameters of GL 1.x that WebGL lacks.
mergeInto(LibraryManager.library, {
  // The page (page.js) decodes the sounds, opens the output once the title shows and resumes
  // it on the first click; every sound goes through its master gain, the mute.
  $CradlewickAudio: {
    voices: {},     // sounding voices of each effect, oldest first
    music: null,    // the looping music's source, or none
    wanted: '',     // the music asked for, which may still be on its way
    key: function(path) { return path.replace(/^\.\//, ''); },
    stopVoice: function(source) {
      source.onended = null;
      try { source.stop(); } catch (e) {}
    },
    // The output, or none while it is not open yet.
    output: function() {
      var audio = Module['audio'];
      return audio && audio['output'] ? audio['output'] : null;
    },
    startMusic: function(name) {
      var audio = Module['audio'];
      var buffer = audio['buffers'][name];
      var output = CradlewickAudio.output();
      if (!buffer || !output) return;
      var source = output.createBufferSource();
      source.buffer = buffer;
      source.loop = true;
      // Loop points that leave out what the encoder added before and after the music.
      var loop = audio['loops'][name];
      if (loop) {
        source.loopStart = loop[0];
        source.loopEnd = loop[1];
      }
      source.connect(audio['master']);
      CradlewickAudio.music = source;
      try { source.start(0, loop ? loop[0] : 0); } catch (e) { console.warn('cradlewick: ' + e); }
    },
  },

  // The loader fetches the files in the order the game asks for them; stage is the first
  // stage that uses the file.
  cradlewick_request__deps: ['$CradlewickAudio'],
  cradlewick_request: function(path, stage) {
    var loader = Module['cradlewickLoader'];
    if (loader) loader['request'](CradlewickAudio.key(UTF8ToString(path)), stage);
  },

  // Arrived and decoded, or never coming (missing or damaged: the loader said so).
  cradlewick_arrived__deps: ['$CradlewickAudio'],
  cradlewick_arrived: function(path) {
    var loader = Module['cradlewickLoader'];
    return !loader || loader['arrived'](CradlewickAudio.key(UTF8ToString(path))) ? 1 : 0;
  },

  // Play waits at a fade's white for this stage's files (0: it no longer waits).
  cradlewick_await: function(stage) {
    var loader = Module['cradlewickLoader'];
    if (loader) loader['await'](stage);
  },

  // A decoded picture as RGBA bytes, top row first, handed over once: the loader lets go of it.
  cradlewick_picture__deps: ['$CradlewickAudio', 'malloc'],
  cradlewick_picture: function(path, width, height) {
    var loader = Module['cradlewickLoader'];
    var canvas = loader && loader['take'](CradlewickAudio.key(UTF8ToString(path)));
    if (!canvas) return 0;
    var data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    var bytes = _malloc(data.length);
    HEAPU8.set(data, bytes);
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
    return bytes;
  },

  cradlewick_audio_open__deps: ['$CradlewickAudio'],
  cradlewick_audio_open: function() {
    var audio = Module['audio'];
    if (!audio || !audio['available']) return 0;
    // Music asked for before the output opened starts with it.
    audio['opened'] = function() {
      if (!CradlewickAudio.music) CradlewickAudio.startMusic(CradlewickAudio.wanted);
    };
    return 1;
  },

  cradlewick_audio_play__deps: ['$CradlewickAudio'],
  cradlewick_audio_play: function(path) {
    var audio = Module['audio'];
    var name = CradlewickAudio.key(UTF8ToString(path));
    var buffer = audio['buffers'][name];
    var output = CradlewickAudio.output();
    if (!buffer || !output) return;
    var voices = CradlewickAudio.voices[name] || (CradlewickAudio.voices[name] = []);
    // A fifth request stops the oldest voice and is heard from its start.
    if (voices.length >= 4) CradlewickAudio.stopVoice(voices.shift());
    var source = output.createBufferSource();
    source.buffer = buffer;
    source.connect(audio['master']);
    source.onended = function() {
      var at = voices.indexOf(source);
      if (at >= 0) voices.splice(at, 1);
    };
    voices.push(source);
    try { source.start(); } catch (e) { console.warn('cradlewick: ' + e); }
  },

  cradlewick_audio_music__deps: ['$CradlewickAudio'],
  cradlewick_audio_music: function(path) {
    var audio = Module['audio'];
    if (CradlewickAudio.music) CradlewickAudio.stopVoice(CradlewickAudio.music);
    CradlewickAudio.music = null;
    CradlewickAudio.wanted = path ? CradlewickAudio.key(UTF8ToString(path)) : '';
    // Music still on its way starts from its beginning when the loader has it.
    audio['arrived'] = function(name) {
      if (name === CradlewickAudio.wanted && !CradlewickAudio.music) CradlewickAudio.startMusic(name);
    };
    CradlewickAudio.startMusic(CradlewickAudio.wanted);
  },

  // Every sound held where it is, or let go on.
  cradlewick_audio_pause__deps: ['$CradlewickAudio'],
  cradlewick_audio_pause: function(paused) {
    var output = CradlewickAudio.output();
    if (!output) return;
    if (paused) output.suspend(); else output.resume();
  },

  // Music and effects alike fall silent, or sound again.
  cradlewick_audio_mute: function(muted) {
    var audio = Module['audio'];
    if (audio && audio['setMuted']) audio['setMuted'](!!muted);
  },

  // Flat shading and perspective-correct texturing are what WebGL does anyway; asking for
  // them would only put warnings in the console.
  glShadeModel: function(mode) {},
  glHint: function(target, mode) {
    if (target != 0x0C50 /* GL_PERSPECTIVE_CORRECTION_HINT */) GLctx.hint(target, mode);
  },

  // Only the base level is ever sampled, and WebGL has no GL_CLAMP: its nearest is the edge.
  glTexParameteri: function(target, pname, param) {
    if (pname == 0x8191 /* GL_GENERATE_MIPMAP */) return;
    if (param == 0x2900 /* GL_CLAMP */) param = 0x812F /* GL_CLAMP_TO_EDGE */;
    GLctx.texParameteri(target, pname, param);
  },
});
