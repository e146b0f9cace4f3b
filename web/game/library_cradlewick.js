// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own JavaScript: the files from the page's loader (loader.js), sound through Web
// Audio, the pictures straight into their textures, and the GL 1.x calls WebGL lacks.
mergeInto(LibraryManager.library, {
  // The page (page.js) decodes the sounds, opens the output once the title shows and resumes
  // it on the first click; every sound goes through its master gain, the mute.
  $CradlewickAudio: {
    voices: {},     // sounding voices of each effect, oldest first
    music: null,    // the looping music's source, or none
    wanted: '',     // the music asked for, which may still be on its way
    late: {},       // effects asked for while on their way: when, by name
    blink: 150,     // an effect that comes this long after its moment (ms) is still heard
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
    play: function(name) {
      var audio = Module['audio'];
      var buffer = audio['buffers'][name];
      var output = CradlewickAudio.output();
      if (!output) return;
      if (!buffer) {
        // Still on its way: heard if it comes within a blink, else never, long after its cause.
        CradlewickAudio.late[name] = performance.now();
        return;
      }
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

  // The player waits for play's first frame (1), or it is drawn (0).
  // Meanwhile no picture is uploaded but those that frame draws.
  cradlewick_await_play__deps: ['$CradlewickPictures'],
  cradlewick_await_play: function(waiting) {
    var loader = Module['cradlewickLoader'];
    if (loader) loader['awaitPlay'](waiting !== 0);
    CradlewickPictures.paused = waiting !== 0;
    CradlewickPictures.schedule();
  },

  // A decoded picture, taken from the loader once and kept here (held) until it is given its
  // texture or dropped; returns its handle (0: none) and its size. A picture with its texture
  // waits until it is first drawn or an idle moment comes, whichever is first: play's first
  // frame then uploads only what it draws, and nothing else competes with it.
  $CradlewickPictures__deps: ['$GL'],
  $CradlewickPictures: {
    next: 1,
    held: {},      // by handle
    whenDrawn: {}, // by handle: pictures no idle moment takes in
    waiting: [],   // given a texture, not yet uploaded: in the order they were taken
    byTexture: {}, // the same, by texture name
    idle: 0,       // an idle callback is asked for
    paused: false, // the player waits for play's first frame
    spent: { ms: 1, pixels: 1e5 }, // what uploads cost here, learnt as they go
    // Into its texture's base level straight from the bitmap, which was decoded without
    // premultiplying or converting colours: the bytes are the file's, as libpng gives them.
    // What was bound before is bound again, so that the GL emulation's state holds.
    upload: function(entry) {
      var pictures = CradlewickPictures;
      delete pictures.byTexture[entry.name];
      var at = pictures.waiting.indexOf(entry);
      if (at >= 0) pictures.waiting.splice(at, 1);
      var bitmap = entry.bitmap;
      entry.bitmap = null;
      // A texture deleted meanwhile gets nothing.
      if (entry.texture && GL.textures[entry.name] === entry.texture) {
        var bound = GLctx.getParameter(0x8069 /* TEXTURE_BINDING_2D */);
        if (bound !== entry.texture) GLctx.bindTexture(0x0DE1 /* TEXTURE_2D */, entry.texture);
        var start = performance.now();
        GLctx.pixelStorei(0x9241 /* UNPACK_PREMULTIPLY_ALPHA_WEBGL */, false);
        GLctx.pixelStorei(0x9243 /* UNPACK_COLORSPACE_CONVERSION_WEBGL */, 0 /* NONE */);
        try {
          GLctx.texImage2D(0x0DE1, 0, 0x1908 /* RGBA */, 0x1908, 0x1401 /* UNSIGNED_BYTE */, bitmap);
        } catch (e) {
          // A picture the browser will not upload draws as a missing one: white.
          console.warn('cradlewick: cannot upload a picture: ' + e);
          GLctx.texImage2D(0x0DE1, 0, 0x1908, 1, 1, 0, 0x1908, 0x1401, new Uint8Array([255, 255, 255, 255]));
        }
        pictures.spent.ms += performance.now() - start;
        pictures.spent.pixels += (bitmap.naturalWidth || bitmap.width) * (bitmap.naturalHeight || bitmap.height);
        if (bound !== entry.texture) GLctx.bindTexture(0x0DE1, bound);
      }
      if (bitmap.close) bitmap.close();
    },
    // One picture an idle callback, oldest first, and only if the idle moment has time left for
    // it: no idle task runs long, and a press is seen soon. Where the browser has no idle
    // callbacks, one picture a short timeout.
    schedule: function() {
      var pictures = CradlewickPictures;
      if (pictures.idle || pictures.paused || !pictures.waiting.length) return;
      pictures.idle = 1;
      if (typeof requestIdleCallback === 'function') requestIdleCallback(pictures.onIdle);
      else setTimeout(pictures.onIdle, 10);
    },
    onIdle: function(deadline) {
      var pictures = CradlewickPictures;
      pictures.idle = 0;
      var entry = pictures.waiting[0];
      if (pictures.paused || !entry) return;
      // A picture longer than the idle moments between frames goes in at the start of one.
      var cost = Math.min(12, entry.bitmap.width * entry.bitmap.height * pictures.spent.ms / pictures.spent.pixels);
      if (!deadline || !deadline.timeRemaining || deadline.timeRemaining() >= cost) pictures.upload(entry);
      pictures.schedule();
    },
  },
  cradlewick_picture__deps: ['$CradlewickAudio', '$CradlewickPictures'],
  cradlewick_picture: function(path, width, height) {
    var loader = Module['cradlewickLoader'];
    var name = CradlewickAudio.key(UTF8ToString(path));
    var bitmap = loader && loader['take'](name);
    if (!bitmap) return 0;
    var handle = CradlewickPictures.next++;
    CradlewickPictures.held[handle] = bitmap;
    // The title the page shows itself may never be drawn by the game: it goes in when drawn.
    if (loader['pageTitle'](name)) CradlewickPictures.whenDrawn[handle] = true;
    // An <img> in the page gives its own size only as its natural one.
    HEAP32[width >> 2] = bitmap.naturalWidth || bitmap.width;
    HEAP32[height >> 2] = bitmap.naturalHeight || bitmap.height;
    return handle;
  },

  // The picture is the texture's (its name, made with its parameters): it waits for its upload.
  cradlewick_picture_texture__deps: ['$CradlewickPictures', '$GL'],
  cradlewick_picture_texture: function(handle, name) {
    var pictures = CradlewickPictures;
    var bitmap = pictures.held[handle];
    var whenDrawn = pictures.whenDrawn[handle];
    delete pictures.held[handle];
    delete pictures.whenDrawn[handle];
    if (!bitmap) return;
    var entry = { name: name, texture: GL.textures[name], bitmap: bitmap };
    var before = pictures.byTexture[name];
    if (before) pictures.upload(before); // never two pictures for one texture
    pictures.byTexture[name] = entry;
    if (whenDrawn) return;
    pictures.waiting.push(entry);
    pictures.schedule();
  },

  // The texture is about to be drawn (for the first time since its sprite was made): its
  // picture goes in now, unless an idle moment took it in already.
  cradlewick_picture_draw__deps: ['$CradlewickPictures'],
  cradlewick_picture_draw: function(name) {
    var entry = CradlewickPictures.byTexture[name];
    if (entry) CradlewickPictures.upload(entry);
  },

  cradlewick_picture_drop__deps: ['$CradlewickPictures'],
  cradlewick_picture_drop: function(handle) {
    var bitmap = CradlewickPictures.held[handle];
    delete CradlewickPictures.held[handle];
    delete CradlewickPictures.whenDrawn[handle];
    if (bitmap && bitmap.close) bitmap.close();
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
    CradlewickAudio.play(CradlewickAudio.key(UTF8ToString(path)));
  },

  cradlewick_audio_music__deps: ['$CradlewickAudio'],
  cradlewick_audio_music: function(path) {
    var audio = Module['audio'];
    if (CradlewickAudio.music) CradlewickAudio.stopVoice(CradlewickAudio.music);
    CradlewickAudio.music = null;
    CradlewickAudio.wanted = path ? CradlewickAudio.key(UTF8ToString(path)) : '';
    // Decoded for its stage only; the music before it is let go of.
    var loader = Module['cradlewickLoader'];
    if (loader) loader['want'](CradlewickAudio.wanted);
    // Music still on its way starts from its beginning when the loader has it. Every file
    // that arrives wakes a resting title: the game may be waiting for it.
    audio['arrived'] = function(name) {
      if (Module['cradlewickWake']) Module['cradlewickWake']();
      var asked = CradlewickAudio.late[name];
      delete CradlewickAudio.late[name];
      if (asked !== undefined && performance.now() - asked <= CradlewickAudio.blink) CradlewickAudio.play(name);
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

  // The game's keys, taken on the focused canvas only, so that the page's buttons keep Tab,
  // Space and Enter and the page its own keys (M, Escape). Which keys are the game's, and
  // their commands, come from the game's own table (keys.js, key-table.js); each key is sent
  // by its row there, so two keys on one command are told apart.
  cradlewick_take_keys__deps: ['cradlewick_key', 'cradlewick_cancel_keys'],
  cradlewick_take_keys: function() {
    var canvas = Module['canvas'];
    var keys = self['cradlewickParts']['keys']['game']();
    var held = {};
    function onKey(e) {
      var key = keys['read'](e, held);
      if (!key) return;
      e.preventDefault(); // no scrolling, and Tab stays in the game
      if (key['repeat']) return;
      if (key['down']) held[key['row']] = true; else delete held[key['row']];
      _cradlewick_key(key['command'], key['row'], key['down'] ? 1 : 0);
    }
    canvas.addEventListener('keydown', onKey);
    canvas.addEventListener('keyup', onKey);
    // Keys held as the canvas loses the keys end there, without acting: their releases go
    // elsewhere, and Space let go by a blur must not use the item.
    function lost() {
      held = {};
      _cradlewick_cancel_keys();
    }
    canvas.addEventListener('blur', lost);
    document.addEventListener('visibilitychange', function() { if (document.hidden) lost(); });
  },

  // The pad's stick into stick[0], stick[1] (-1..1, y up) and its buttons (gamepad.js), or -1
  // for no pad. Read once a frame.
  cradlewick_pad: function(stick) {
    var pads = window['cradlewickGamepad'];
    var pad = pads && pads['read']();
    if (!pad) return -1;
    HEAPF32[stick >> 2] = pad['x'];
    HEAPF32[(stick >> 2) + 1] = pad['y'];
    return pad['buttons'];
  },

  // The still title stops its frames (1) or starts them again (0): meanwhile gamepad.js looks
  // at a plugged-in pad now and then, and wakes the game when it is touched.
  cradlewick_pad_rest: function(resting) {
    var pads = window['cradlewickGamepad'];
    if (pads) pads['rest'](resting !== 0, Module['cradlewickWake']);
  },

  // Flat shading and perspective-correct texturing are what WebGL does anyway; asking for
  // them would only put warnings in the console.
  glShadeModel: function(mode) {},
  glHint: function(target, mode) {
    if (target != 0x0C50 /* GL_PERSPECTIVE_CORRECTION_HINT */) GLctx.hint(target, mode);
  },

  // WebGL has no GL_CLAMP: its nearest is the edge.
  glTexParameteri: function(target, pname, param) {
    if (param == 0x2900 /* GL_CLAMP */) param = 0x812F /* GL_CLAMP_TO_EDGE */;
    GLctx.texParameteri(target, pname, param);
  },
});
