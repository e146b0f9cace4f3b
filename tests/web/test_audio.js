// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's JavaScript (web/game/library_cradlewick.js) on a stand-in Web Audio and WebGL: at most
// four voices of one effect, a fifth stops the oldest and starts from the beginning; music
// loops between its loop points and is replaced or stopped; pictures uploaded when first drawn
// or in idle moments; the GL 1.x calls WebGL lacks.
'use strict';
const path = require('path');

global.LibraryManager = { library: {} };
global.mergeInto = (target, entries) => Object.assign(target, entries);
require(path.join(__dirname, '..', '..', 'web', 'game', 'library_cradlewick.js'));
const lib = LibraryManager.library;
global.UTF8ToString = (s) => s; // the tests pass strings where the game passes pointers

const { check } = require('./harness.js');

function standIns() {
  const sources = [];
  const context = {
    destination: {},
    createBufferSource() {
      const source = {
        buffer: null, loop: false, loopStart: 0, loopEnd: 0, started: null, stopped: false, onended: null,
        connected: null,
        connect(node) { this.connected = node; },
        start(when = 0, offset = 0) { this.started = { when, offset }; },
        stop() { this.stopped = true; },
      };
      sources.push(source);
      return source;
    },
  };
  global.CradlewickAudio = lib.$CradlewickAudio;
  CradlewickAudio.voices = {};
  CradlewickAudio.music = null;
  CradlewickAudio.late = {};
  global.Module = { audio: { output: context, master: { gain: 1 }, available: true, buffers: { 'audio/wah1.mp3': { name: 'wah1' }, 'audio/slap.wav': { name: 'slap' },
    'audio/babyBGm.mp3': { name: 'baby' }, 'audio/teenBGm.mp3': { name: 'teen' } },
  loops: { 'audio/teenBGm.mp3': [0.025, 48.025] } } };
  return sources;
}

// A stand-in WebGL that notes each upload (its texture and source), the loader's decoded
// pictures (bitmaps by name, closed or broken), and idle callbacks asked for; take(name, size)
// takes one as the game does and gives its handle.
function pictureStandIns() {
  const gl = {
    bound: null, uploads: [], unpack: {},
    getParameter(p) { return p === 0x8069 ? this.bound : undefined; },
    bindTexture(target, texture) { this.bound = texture; },
    pixelStorei(p, v) { this.unpack[p] = v; },
    texImage2D(...a) {
      const source = a[a.length - 1];
      if (source.broken) throw new Error('broken');
      this.uploads.push({ into: this.bound, source });
    },
  };
  global.GLctx = gl;
  global.GL = { textures: [null, { id: 1 }, { id: 2 }, { id: 3 }] };
  const idle = [];
  global.requestIdleCallback = (fn) => idle.push(fn);
  const bitmaps = {};
  global.HEAP32 = new Int32Array(2);
  global.Module = { cradlewickLoader: { take: (name) => bitmaps[name], awaitPlay() {}, pageTitle: (name) => name === 'title' } };
  const Pictures = global.CradlewickPictures = lib.$CradlewickPictures;
  Object.assign(Pictures, { held: {}, whenDrawn: {}, waiting: [], byTexture: {}, idle: 0, paused: false, spent: { ms: 1, pixels: 1e5 } });
  const take = (name, size) => {
    bitmaps[name] = { name, width: size, height: size, closed: false, close() { this.closed = true; } };
    return lib.cradlewick_picture(name, 0, 4);
  };
  return { gl, idle, bitmaps, take };
}

const cases = [
  ['the audio output is open only where the browser has Web Audio', () => {
    standIns();
    check(lib.cradlewick_audio_open() === 1, 'not open with Web Audio');
    Module.audio.available = false;
    check(lib.cradlewick_audio_open() === 0, 'open without Web Audio');
  }],
  ['music and effects go through the master gain; before the output opens nothing plays, then the music starts', () => {
    const sources = standIns();
    const output = Module.audio.output;
    Module.audio.output = null;
    lib.cradlewick_audio_open();
    lib.cradlewick_audio_music('./audio/babyBGm.mp3');
    lib.cradlewick_audio_play('./audio/slap.wav');
    check(sources.length === 0, 'a sound was made with no output');
    Module.audio.output = output;
    Module.audio.opened();
    lib.cradlewick_audio_play('./audio/slap.wav');
    check(sources.length === 2 && sources[0].buffer.name === 'baby' && sources[0].started,
      'the music asked for before the output opened did not start with it');
    check(sources.every((s) => s.connected === Module.audio.master), 'a sound bypasses the master gain (the mute)');
  }],
  ['a fifth voice of one effect stops the oldest and starts from the beginning', () => {
    const sources = standIns();
    for (let i = 0; i < 5; i++) lib.cradlewick_audio_play('./audio/wah1.mp3');
    check(sources.length === 5 && sources.every((s) => s.started && s.started.offset === 0), 'five voices not started from their start');
    check(sources[0].stopped && sources.slice(1).every((s) => !s.stopped), 'not only the oldest was stopped');
    lib.cradlewick_audio_play('./audio/wah1.mp3');
    check(sources[1].stopped && !sources[2].stopped, 'the sixth did not stop the second');
  }],
  ['a voice that ended leaves room; effects do not take each other\'s voices', () => {
    const sources = standIns();
    for (let i = 0; i < 4; i++) lib.cradlewick_audio_play('./audio/wah1.mp3');
    sources[2].onended();
    lib.cradlewick_audio_play('./audio/wah1.mp3');
    for (let i = 0; i < 4; i++) lib.cradlewick_audio_play('./audio/slap.wav');
    check(sources.every((s) => !s.stopped), 'a voice was stopped though there was room');
    check(sources.length === 9 && sources[8].buffer.name === 'slap', 'the slap did not play its own buffer');
  }],
  ['a sound whose file could not be loaded is silence', () => {
    const sources = standIns();
    lib.cradlewick_audio_play('./audio/monster1.mp3');
    lib.cradlewick_audio_music('./audio/tweenBGm.mp3');
    check(sources.length === 0, 'a source was made for a missing file');
  }],
  ['music loops between its loop points, is replaced and stopped', () => {
    const sources = standIns();
    lib.cradlewick_audio_music('./audio/babyBGm.mp3');
    check(sources[0].loop && sources[0].started.offset === 0 && sources[0].loopEnd === 0, 'whole-file loop wrong');
    lib.cradlewick_audio_music('./audio/teenBGm.mp3');
    check(sources[0].stopped, 'the old music plays on');
    check(sources[1].loop && sources[1].loopStart === 0.025 && sources[1].loopEnd === 48.025 &&
      sources[1].started.offset === 0.025, 'loop points not used');
    lib.cradlewick_audio_music(0);
    check(sources[1].stopped && sources.length === 2, 'no music did not stop the music');
  }],
  ['an effect still on its way is heard if it comes within a blink of its moment, else never', () => {
    const sources = standIns();
    let now = 1000;
    const real = Object.getOwnPropertyDescriptor(global, 'performance');
    Object.defineProperty(global, 'performance', { value: { now: () => now }, configurable: true });
    try {
      lib.cradlewick_audio_open();
      lib.cradlewick_audio_music('');
      const cases = [['audio/baby_laugh1.mp3', 100, true], ['audio/wah1b.mp3', 150, true], ['audio/baby_laugh2.mp3', 151, false]];
      for (const [name, after, heard] of cases) {
        const made = sources.length;
        lib.cradlewick_audio_play('./' + name);
        check(sources.length === made, name + ' made a sound before it came');
        now += after;
        Module.audio.buffers[name] = { name };
        Module.audio.arrived(name);
        const played = sources.length === made + 1 && sources[made].buffer.name === name && !!sources[made].started;
        check(played === heard, `${name}, in ${after} ms after its moment: ${played ? 'heard' : 'not heard'}`);
        Module.audio.arrived(name); // told again (another file's arrival): no second voice
        check(sources.length === made + (heard ? 1 : 0), name + ' heard again on a later arrival');
      }
      lib.cradlewick_audio_play('./audio/baby_laugh1.mp3');
      check(sources.length === 3 && sources[2].started, 'an effect in hand is not heard at once');
    } finally {
      Object.defineProperty(global, 'performance', real);
    }
  }],
  ['a picture goes into its texture once, when first drawn or in an idle moment before, oldest first', () => {
    const { gl, idle, bitmaps, take } = pictureStandIns();
    const handles = ['a', 'b', 'c'].map((name) => take(name, 512));
    handles.forEach((handle, i) => lib.cradlewick_picture_texture(handle, i + 1));
    check(gl.uploads.length === 0, 'a picture was uploaded before it was drawn or the page was idle');
    check(idle.length === 1, idle.length + ' idle callbacks asked for');
    // Drawn: its texture is bound already, and stays so.
    gl.bound = GL.textures[2];
    lib.cradlewick_picture_draw(2);
    lib.cradlewick_picture_draw(2);
    check(gl.uploads.length === 1 && gl.uploads[0].into === GL.textures[2] && gl.uploads[0].source === bitmaps.b,
      'the drawn picture did not go once into its own texture');
    check(gl.bound === GL.textures[2] && bitmaps.b.closed, 'the drawn picture left its texture unbound or its bitmap open');
    check(gl.unpack[0x9241] === false && gl.unpack[0x9243] === 0, 'uploaded premultiplied or colour-converted');
    // An idle moment with no time left uploads nothing; one with time uploads the oldest, the
    // next one the next, each leaving bound what was bound.
    gl.bound = 'the sprite drawn last';
    idle.shift()({ timeRemaining: () => 0 });
    check(gl.uploads.length === 1 && idle.length === 1, 'an idle moment with no time left uploaded a picture');
    idle.shift()({ timeRemaining: () => 40 });
    check(gl.uploads.length === 2 && idle.length === 1, 'not one picture an idle moment');
    idle.shift()({ timeRemaining: () => 40 });
    check(gl.uploads.map((u) => u.source.name).join() === 'b,a,c' &&
      gl.uploads[1].into === GL.textures[1] && gl.uploads[2].into === GL.textures[3], 'idle uploads not oldest first into their textures');
    check(gl.bound === 'the sprite drawn last', 'an idle upload left its texture bound');
    check(bitmaps.a.closed && bitmaps.c.closed && idle.length === 0, 'bitmaps left open, or idle moments asked for with nothing left');
    lib.cradlewick_picture_draw(1);
    check(gl.uploads.length === 3, 'a picture uploaded in an idle moment went in again when drawn');
  }],
  ['while play\'s first frame is awaited only drawing uploads; deleted textures and dropped pictures get nothing', () => {
    const { gl, idle, bitmaps, take } = pictureStandIns();
    lib.cradlewick_await_play(1);
    lib.cradlewick_picture_texture(take('a', 64), 1);
    lib.cradlewick_picture_texture(take('b', 64), 2);
    check(idle.length === 0, 'an idle upload was asked for while play\'s first frame was awaited');
    lib.cradlewick_picture_draw(1);
    lib.cradlewick_await_play(0);
    check(gl.uploads.length === 1 && idle.length === 1, 'play\'s first frame did not upload what it drew, or idle uploads did not resume');
    // Its texture deleted meanwhile (emscripten empties its slot): nothing goes in, the bitmap closes.
    GL.textures[2] = null;
    idle.shift()({ timeRemaining: () => 40 });
    check(gl.uploads.length === 1 && bitmaps.b.closed, 'a deleted texture was uploaded into, or its bitmap kept');
    const dropped = take('c', 64);
    lib.cradlewick_picture_drop(dropped);
    lib.cradlewick_picture_texture(dropped, 3);
    check(bitmaps.c.closed && gl.uploads.length === 1 && idle.length === 0, 'a dropped picture was kept or uploaded');
  }],
  ['the title the page shows itself goes in only when the game draws it', () => {
    const { gl, idle, bitmaps, take } = pictureStandIns();
    lib.cradlewick_picture_texture(take('title', 512), 1);
    lib.cradlewick_picture_texture(take('a', 64), 2);
    while (idle.length) idle.shift()({ timeRemaining: () => 40 });
    check(gl.uploads.length === 1 && gl.uploads[0].source === bitmaps.a && !bitmaps.title.closed,
      'the page\'s title was uploaded in an idle moment, or the other picture was not');
    lib.cradlewick_picture_draw(1);
    check(gl.uploads.length === 2 && gl.uploads[1].source === bitmaps.title && bitmaps.title.closed,
      'the page\'s title did not go in when drawn');
  }],
  ['with no idle callbacks a short timeout uploads one picture at a time; a picture that will not upload is white', () => {
    const { gl, bitmaps, take } = pictureStandIns();
    const timeouts = [];
    const real = { idle: global.requestIdleCallback, timeout: global.setTimeout };
    global.requestIdleCallback = undefined;
    global.setTimeout = (fn, ms) => timeouts.push([fn, ms]);
    try {
      lib.cradlewick_picture_texture(take('a', 64), 1);
      lib.cradlewick_picture_texture(take('b', 64), 2);
      check(timeouts.length === 1 && timeouts[0][1] > 0 && timeouts[0][1] <= 20, 'no short timeout asked for');
      bitmaps.a.broken = true;
      const warned = [];
      const warn = console.warn;
      console.warn = (m) => warned.push(m);
      try {
        timeouts.shift()[0]();
      } finally {
        console.warn = warn;
      }
      check(gl.uploads.length === 1 && gl.uploads[0].source.length === 4 && gl.uploads[0].source.every((v) => v === 255) &&
        warned.length === 1, 'a picture that would not upload is not one white texel, said once');
      check(timeouts.length === 1, 'more than one picture a timeout');
      timeouts.shift()[0]();
      check(gl.uploads.length === 2 && gl.uploads[1].source === bitmaps.b && timeouts.length === 0, 'the second picture did not follow');
    } finally {
      global.requestIdleCallback = real.idle;
      global.setTimeout = real.timeout;
    }
  }],
  ['GL_CLAMP becomes the edge; no perspective hint for WebGL', () => {
    const calls = [];
    global.GLctx = { texParameteri: (...a) => calls.push(a) };
    lib.glTexParameteri(0xde1, 0x2802, 0x2900);
    lib.glTexParameteri(0xde1, 0x2801, 0x2601);
    check(JSON.stringify(calls) === JSON.stringify([[0xde1, 0x2802, 0x812f], [0xde1, 0x2801, 0x2601]]),
      'texture parameters passed as ' + JSON.stringify(calls));
    const hints = [];
    GLctx.hint = (...a) => hints.push(a);
    lib.glHint(0x0c50, 0x1102);
    lib.glHint(0x8192, 0x1102);
    check(JSON.stringify(hints) === JSON.stringify([[0x8192, 0x1102]]), 'hints passed as ' + JSON.stringify(hints));
  }],
];

let failed = 0;
for (const [name, run] of cases) {
  try {
    run();
    console.log('PASS ' + name);
  } catch (e) {
    failed++;
    console.log('FAIL ' + name + ': ' + e.message);
  }
}
process.exit(failed ? 1 : 0);
