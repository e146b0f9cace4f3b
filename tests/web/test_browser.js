// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web build in Debian's Chromium, played as a player would:
//   node test_browser.js play    BUILD_WEB DESKTOP_EXE   whole game, against the desktop build
//   node test_browser.js missing BUILD_WEB               pictures and sounds missing or damaged
//   node test_browser.js pictures BUILD_WEB              every picture's texture holds the file's RGBA
// Exits 77 (skipped) when build-web/ or playwright-core is not there.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [scenario, buildWeb, desktopExe] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb);
const { serve, chromiumAndServer, decodePng, meanDifference, pixel, savePng } = require('./browser.js');
const { check, checkOpacityLines, runScenario } = require('./harness.js');
const { watchLoader, withoutPageTitle } = require('./site.js');
const { WebPlayer, DesktopPlayer, playThrough, splitFades, worldToWindow, itemCentre, sleep, click,
  differenceWhenLike } =
  require('./playthrough.js');

// Watches every Web Audio source the page starts, from outside the game.
const watchSources = () => {
  window.startedBuffers = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.startedBuffers.push(this.buffer);
    return start.apply(this, args);
  };
};

async function openPage(browser, url) {
  // 1024 wide, tall enough for the heading, the line of help and the footer: a 1024x768 canvas.
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  await page.addInitScript(watchSources);
  const player = new WebPlayer(page);
  await player.start(url);
  return { page, player };
}

async function endFades(player) {
  // After the shot the last fade rises to full white, then nothing more is drawn over it.
  let count = -1;
  while (count !== player.lines.length) {
    count = player.lines.length;
    await sleep(1500);
  }
  const fades = splitFades(player.lines);
  check(fades.length === 4, fades.length + ' fades were printed, expected 4');
  const last = fades[3].map((p) => p[1]);
  check(last[0] < 0.2 && last.every((v, i) => i === 0 || v >= last[i - 1]) && last[last.length - 1] > 0.9,
    'the last fade does not only rise towards 1: ' + last.slice(0, 3).join(' ') + ' ... ' + last.slice(-3).join(' ') + ' (' + fades.map((f) => f.length).join(', ') + ' lines)');
  checkOpacityLines(player.lines.map((l) => l[1]));
  return fades;
}

async function play(browser, url) {
  let desktop = null;
  if (desktopExe && process.env.DISPLAY) {
    const player = new DesktopPlayer(desktopExe, path.resolve(__dirname, '..', '..'));
    try {
      await player.start();
      desktop = await playThrough(player);
      for (let i = 0; i < 300 && player.running(); i++) await sleep(100);
      check(player.exitCode === 0, 'the desktop game did not end with status 0');
    } finally {
      player.kill();
    }
  } else {
    console.log('  no display or desktop build: screenshots not compared with the desktop');
  }

  const { page, player } = await openPage(browser, url);
  check(await page.locator('h1').innerText() === 'Cradlewick', 'the page does not name the game');
  check(/Click or tap/.test(await page.locator('#how').innerText()), 'no line of how to play');
  check(await page.locator('footer a').getAttribute('href') === 'https://github.com/cradlewick/cradlewick',
    'no link to the source');
  check(player.box.width === 1024 && player.box.height === 768, 'the canvas is not 1024x768: ' + JSON.stringify(player.box));
  const page0 = await page.evaluate(() => {
    const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    return { menu: document.getElementById('canvas').dispatchEvent(event),
      scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth };
  });
  check(!page0.menu, 'the context menu is not held back over the canvas');
  check(!page0.scrolls, 'the page scrolls');

  let slapHeard = false;
  const shots = await playThrough(player, {
    onBaby: async (p) => {
      await sleep(300);
      slapHeard = await p.page.evaluate(() =>
        window.startedBuffers.includes(Module.audio.buffers['audio/slap.wav']));
      await p.key('Escape'); // a page cannot close itself: nothing happens
    },
  });
  check(slapHeard, 'the striking hand swept onto the baby did not play the slap');
  const shotsDir = path.join(buildWeb, 'web-shots');
  fs.mkdirSync(shotsDir, { recursive: true });
  for (const [name, image] of Object.entries(shots)) savePng(image, path.join(shotsDir, name + '.png'));
  console.log('  screenshots in ' + shotsDir);
  await endFades(player);
  const white = await player.shot();
  check(meanDifference(white, { ...white, rgb: Buffer.alloc(white.rgb.length, 255) }) < 1, 'the end is not white');
  await player.key('Escape');
  await sleep(1000);
  check(meanDifference(await player.shot(), white) < 1, 'the white end did not stay');
  await click(player, [512, 384]);
  const again = await differenceWhenLike(player, shots.title);
  check(again < 1, 'a click after the end does not show the title (mean difference ' + again.toFixed(1) + ')');

  // The same pictures in the same places as on the desktop. The children walk to places of
  // their own choosing, so in the later stages only the bar and the top of the room count.
  const stable = { title: null, baby: null, tween: 'edges', teen: 'edges', finale: 'edges' };
  const report = [];
  check(meanDifference(shots.title, shots.baby) > 20, 'the title and the baby stage look alike');
  if (desktop) {
    for (const [name, how] of Object.entries(stable)) {
      const diff = how ? Math.max(meanDifference(shots[name], desktop[name], [820, 0, 1024, 768]),
        meanDifference(shots[name], desktop[name], [0, 0, 820, 90])) : meanDifference(shots[name], desktop[name]);
      report.push(name + ' ' + diff.toFixed(2));
      check(diff < 6, name + ': the web build\'s screen differs from the desktop\'s by ' + diff.toFixed(2));
    }
    console.log('  mean difference from the desktop (0..255): ' + report.join(', '));
  }

  // The music loops with no seam: between its loop points the buffer holds exactly the music
  // the encoder was given, and the step from its last sample to its first is an ordinary
  // step of the music there, no larger than nine in ten of its steps within 32 samples
  // either side. (Loop points a few samples off make a step larger than nearly all of them.)
  // The game holds one music decoded at a time, its stage's; each is decoded again here, as
  // the loader decodes it, to look at its seam.
  const held = await page.evaluate(() => Object.keys(Module.audio.buffers).filter((n) => /BGm/.test(n)));
  check(held.length <= 1, 'more than one music decoded at once: ' + held.join(', '));
  const seams = await page.evaluate(async () => {
    const audio = { context: Module.audio.context, buffers: {}, loops: {}, seams: {} };
    for (const name of Object.keys(Module.audio.seams))
      await cradlewickParts.decode.sound(audio, name, await (await fetch(name)).blob());
    return Object.entries(audio.seams).map(([name, seam]) => {
      const buffer = audio.buffers[name], loop = audio.loops[name];
      const start = loop ? Math.round(loop[0] * buffer.sampleRate) : 0;
      const end = loop ? Math.round(loop[1] * buffer.sampleRate) : buffer.length;
      let seamStep = 0;
      const steps = [];
      for (let c = 0; c < buffer.numberOfChannels; c++) {
        const x = buffer.getChannelData(c);
        seamStep = Math.max(seamStep, Math.abs(x[start] - x[end - 1]));
        for (let i = 1; i <= 32; i++)
          steps.push(Math.abs(x[start + i] - x[start + i - 1]), Math.abs(x[end - i] - x[end - i - 1]));
      }
      steps.sort((a, b) => a - b);
      const ordinary = steps[Math.floor(steps.length * 0.9)];
      return { name, length: end - start, music: seam.music, seamStep, ordinary, padded: !!loop };
    });
  });
  check(seams.length === 3, 'not three musics decoded');
  for (const s of seams) {
    console.log(`  ${s.name}: ${s.length} samples looped (${s.padded ? 'loop points past the padding' : 'decoded without padding'}), seam step ${s.seamStep.toFixed(4)}, nine in ten steps beside it up to ${s.ordinary.toFixed(4)}`);
    check(s.length === s.music, s.name + ' loops ' + s.length + ' samples, the music has ' + s.music);
    check(s.seamStep <= s.ordinary, s.name + ' has a step at its seam larger than the music\'s beside it');
  }
  await page.close();
}

async function missing(browser, root) {
  const gone = ['images/hand.png', 'audio/slap.wav'], broken = ['images/background.png', 'audio/babyBGm.mp3'];
  const { server, url } = await serve(root, { missing: gone, damaged: broken });
  try {
    const { page, player } = await openPage(browser, url);
    const shots = await playThrough(player);
    await endFades(player);
    fs.mkdirSync(path.join(buildWeb, 'web-shots'), { recursive: true });
    savePng(shots.baby, path.join(buildWeb, 'web-shots', 'missing-files-baby.png'));
    for (const name of gone.concat(broken))
      check(player.warnings.some((w) => w.includes(name)), 'the console does not name ' + name);
    // The hand on the bar and the baby's room are plain squares.
    const [hx, hy] = itemCentre(0).map(Math.round), [rx, ry] = worldToWindow(-40, 70).map(Math.round);
    check(pixel(shots.baby, hx, hy).every((v) => v > 250), 'the missing hand is not a plain square');
    check(pixel(shots.baby, rx, ry).every((v) => v > 250), 'the damaged room is not a plain square');
    await page.close();
  } finally {
    server.close();
  }
}

// Notes, from outside the game, the texture each picture the game takes from the loader goes
// into: pictures are uploaded, as base levels, in the order they were taken.
const watchPictureUploads = () => {
  window.pictureUploads = [];
  const taken = window.loaderTaken; // watchLoader's
  for (const context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!context) continue;
    const upload = context.prototype.texImage2D;
    context.prototype.texImage2D = function (...args) {
      if (taken.length && args[1] === 0) {
        const source = args.length === 6 ? args[5] : { width: args[3], height: args[4] };
        window.pictureUploads.push({ name: taken.shift(), texture: this.getParameter(this.TEXTURE_BINDING_2D),
          width: source.width, height: source.height });
      }
      return upload.apply(this, args);
    };
  }
};

// The RGBA a picture's texture holds, read back through a framebuffer between two frames, as
// a SHA-256 (or, asked for, the bytes in base64).
function readTexture({ index, bytes }) {
  const { texture, width, height } = window.pictureUploads[index];
  const canvas = document.getElementById('canvas');
  const gl = Module.ctx || canvas.getContext('webgl');
  const framebuffer = gl.createFramebuffer();
  gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
  gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
  const pixels = new Uint8Array(width * height * 4);
  gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
  gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  gl.deleteFramebuffer(framebuffer);
  if (bytes) {
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
    return btoa(text);
  }
  return crypto.subtle.digest('SHA-256', pixels).then((d) => Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join(''));
}

// Every picture the game uploads holds the desktop's PNG's bytes, whether the site serves it as
// WebP or PNG: no premultiplied alpha, no colour conversion, so soft edges are exactly the
// desktop's (libpng's).
async function pictures(browser, url) {
  // The game's names for the pictures the site serves (as WebP or PNG, each WebP with its PNG
  // beside it); each is compared with the PNG the desktop reads.
  const files = [...new Set(fs.readdirSync(path.join(root, 'images')).filter((f) => /\.(png|webp)$/.test(f))
    .map((f) => 'images/' + f.replace(/\.webp$/, '.png')))];
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  await page.addInitScript(watchLoader);
  await page.addInitScript(watchPictureUploads);
  // The game draws its own title, and so uploads it, where the page does not show its own.
  await page.addInitScript(withoutPageTitle);
  const player = new WebPlayer(page);
  await player.start(url);
  await page.waitForFunction((count) => window.pictureUploads.length >= count, files.length, { timeout: 120000 });
  const uploads = await page.evaluate(() => window.pictureUploads.map((u) => ({ name: u.name, width: u.width, height: u.height })));
  check(JSON.stringify(uploads.map((u) => u.name).sort()) === JSON.stringify(files.slice().sort()),
    'the pictures uploaded are not the site\'s, each once: ' + uploads.map((u) => u.name).join(' '));
  const wrong = [];
  let soft = 0;
  for (let i = 0; i < uploads.length; i++) {
    const { name, width, height } = uploads[i];
    const file = decodePng(fs.readFileSync(path.join(__dirname, '..', '..', name)));
    let softHere = 0;
    for (let a = 3; a < file.rgba.length; a += 4) softHere += file.rgba[a] > 0 && file.rgba[a] < 255;
    if (softHere) soft++;
    const expected = crypto.createHash('sha256').update(file.rgba).digest('hex');
    if (width === file.width && height === file.height && await page.evaluate(readTexture, { index: i }) === expected) continue;
    const got = Buffer.from(await page.evaluate(readTexture, { index: i, bytes: true }), 'base64');
    let differ = 0, first = -1;
    for (let p = 0; p < got.length && p < file.rgba.length; p += 4) {
      if (got.compare(file.rgba, p, p + 4, p, p + 4) === 0) continue;
      differ++;
      if (first < 0) first = p;
    }
    wrong.push(`${name} (${width}x${height}, ${softHere} soft pixels): ${differ} pixels differ` +
      (first < 0 ? '' : `, first at ${first / 4}: ${[...got.subarray(first, first + 4)]} for ${[...file.rgba.subarray(first, first + 4)]}`));
  }
  console.log(`  ${uploads.length} pictures compared with the files' own RGBA, ${soft} of them with soft edges`);
  check(soft > 0, 'no picture with soft edges was compared');
  check(wrong.length === 0, 'textures differ from the files:\n    ' + wrong.join('\n    '));
  await page.close();
}

const root = path.resolve(buildWeb);
runScenario({
  play: ({ browser, url }) => play(browser, url),
  missing: ({ browser }) => missing(browser, root),
  pictures: ({ browser, url }) => pictures(browser, url),
}, scenario, chromiumAndServer(root));
