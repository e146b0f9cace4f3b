// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web build's benchmark, in Debian's Chromium (headless, software WebGL) on this machine:
// page weight, navigation to the title on screen, and steady frames in the baby stage and
// the scope view against an empty page's requestAnimationFrame in the same run, with CPU
// time per frame. The game carries no instrumentation: an init script wraps WebGL's clear
// (one per game frame) and requestAnimationFrame from outside.
// With --networks: first visits (cache disabled) on four emulated lines and devices instead, each
// beside a floor page (bench/web_floor.html: the same title, then play's first six pictures
// drawn once with plain WebGL), interleaved: the title and the baby stage on screen as the
// compositor's own frames show them (the screencast), the bytes received before each, the
// longest main-thread task from the title to play and how long the press waited; with --before
// DIR an older build beside this one, in turn, in the same run; with --revisit, second visits
// instead, each after a first that stored the offline copy: the files then cost no network, and
// what remains is this machine's own start. BENCH_FRAMES=DIR keeps the frames read.
// With --rest: the page's main-thread
// time a second on the still title against the playing baby stage, and where the audio output
// opens against the title's first paint; then Lighthouse's scores, performance included.
// With --faults: how long after the network comes back the game goes on, when the connection
// drops at the title (the browser says it is offline) and when the host alone goes away.
//   node bench/web_bench.js [--build-web DIR] [--seconds S] [--rounds N] [--loads N]
//     [--networks [--before DIR] [--lines 1,3] [--revisit] | --rest | --faults]
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');

const root = path.resolve(__dirname, '..');
module.paths.unshift(path.join(root, 'tests', 'web', 'node_modules'));
const { serve, launch } = require(path.join(root, 'tests', 'web', 'browser.js'));
const { WebPlayer, playThrough } = require(path.join(root, 'tests', 'web', 'playthrough.js'));
const { watchPageTitle } = require(path.join(root, 'tests', 'web', 'site.js'));

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const buildWeb = path.resolve(option('--build-web', path.join(root, 'build-web')));
const seconds = Number(option('--seconds', 6));
const rounds = Number(option('--rounds', 3));
const loads = Number(option('--loads', 5));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Times of every game frame (its first clear of the colour buffer) and of every animation
// frame, in the page's clock.
// The first clear with the stencil buffer is the first frame of play (the title clears none).
const watchGameFrames = () => {
  window.benchFrames = [];
  window.benchFirstFrame = null;
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (mask) {
    if (mask & 0x4000) {
      const now = performance.now();
      window.benchFrames.push(now);
      if (window.benchFirstFrame === null) {
        window.benchFirstFrame = now;
        // On screen with the next frame the browser presents.
        requestAnimationFrame((t) => { if (window.benchTitleShown === undefined) window.benchTitleShown = t; });
      }
      if (mask & 0x400 && window.benchPlayShown === undefined) {
        window.benchPlayShown = null;
        requestAnimationFrame((t) => { window.benchPlayShown = t; });
      }
    }
    return clear.call(this, mask);
  };
};

// The page's own title, which the game leaves up until it draws, counts once the game runs.
const watchFrames = `(${watchPageTitle})('benchTitleShown'); (${watchGameFrames})();`;

const emptyPage = `<!DOCTYPE html><html><body><script>
window.benchFrames = [];
function tick(t) { window.benchFrames.push(t); requestAnimationFrame(tick); }
requestAnimationFrame(tick);
</script></body></html>`;

// The floor: only the drawing the browser cannot be spared in the baby stage, with plain WebGL
// and no game: a 1024x768 canvas (depth, stencil, no antialiasing) showing the room, the
// baby's body and face, the bar and two items at their sizes on screen, blended, each frame.
const floorPage = `<!DOCTYPE html><html><body style="margin:0">
<canvas id="c" width="1024" height="768"></canvas><script src="files.js"></script><script>
window.benchFrames = [];
const gl = document.getElementById('c').getContext('webgl', { antialias: false, depth: true, stencil: true });
const vs = 'attribute vec2 p; attribute vec2 t; uniform vec4 r; varying vec2 v;' +
  'void main() { v = t; gl_Position = vec4(r.xy + p * r.zw, 0.0, 1.0); }';
const fs = 'precision mediump float; uniform sampler2D s; varying vec2 v;' +
  'void main() { vec4 c = texture2D(s, v); if (c.a <= 0.0) discard; gl_FragColor = c; }';
const program = gl.createProgram();
for (const [type, text] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
  const sh = gl.createShader(type); gl.shaderSource(sh, text); gl.compileShader(sh); gl.attachShader(program, sh);
}
gl.linkProgram(program); gl.useProgram(program);
const buffer = gl.createBuffer();
gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0,0,0,1, 1,0,1,1, 1,1,1,0, 0,0,0,1, 1,1,1,0, 0,1,0,0]), gl.STATIC_DRAW);
for (const [name, offset] of [['p', 0], ['t', 8]]) {
  const at = gl.getAttribLocation(program, name);
  gl.enableVertexAttribArray(at); gl.vertexAttribPointer(at, 2, gl.FLOAT, false, 16, offset);
}
const r = gl.getUniformLocation(program, 'r');
// [picture, left, top, width, height] in canvas pixels
const sprites = [['background', 0, 0, 819, 768], ['baby-body', 257, 307, 307, 307],
  ['baby-sleepy_neutral', 257, 180, 307, 307], ['palette', 819, 0, 205, 768],
  ['hand', 827, 10, 189, 189], ['hand_strike', 827, 202, 189, 189]];
const textures = {};
// Each picture as the site serves it (WebP or PNG).
const served = (name) => (window.cradlewickFiles || []).map((f) => f[0]).find((f) => f.startsWith('images/' + name + '.')) ||
  'images/' + name + '.png';
Promise.all(sprites.map(([name]) => fetch(served(name)).then((x) => x.blob())
  .then((b) => createImageBitmap(b, { premultiplyAlpha: 'none' })).then((image) => {
    const t = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, t);
    for (const [k, v] of [[gl.TEXTURE_MIN_FILTER, gl.LINEAR], [gl.TEXTURE_MAG_FILTER, gl.LINEAR],
      [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]]) gl.texParameteri(gl.TEXTURE_2D, k, v);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, image);
    textures[name] = t;
  }))).then(() => {
  gl.enable(gl.DEPTH_TEST); gl.depthFunc(gl.LEQUAL); gl.enable(gl.BLEND);
  gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA); gl.clearColor(1, 1, 1, 1);
  function frame(t) {
    window.benchFrames.push(performance.now());
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT | gl.STENCIL_BUFFER_BIT);
    for (const [name, x, y, w, h] of sprites) {
      gl.bindTexture(gl.TEXTURE_2D, textures[name]);
      gl.uniform4f(r, x / 512 - 1, 1 - (y + h) / 384, w / 512, h / 384);
      gl.drawArrays(gl.TRIANGLES, 0, 6);
    }
    requestAnimationFrame(frame);
  }
  requestAnimationFrame(frame);
});
</script></body></html>`;

// CPU seconds of the browser and every process under it (renderer, GPU, ...).
function browserCpu(pid) {
  const ticks = Number(require('child_process').execSync('getconf CLK_TCK').toString()) || 100;
  const children = {};
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      children[entry] = { parent: fields[1], cpu: (Number(fields[11]) + Number(fields[12])) / ticks };
    } catch (e) { /* gone */ }
  }
  let total = 0;
  const walk = (p) => {
    if (children[p]) total += children[p].cpu;
    for (const [c, info] of Object.entries(children)) if (info.parent === String(p)) walk(c);
  };
  walk(pid);
  return total;
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? (s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const intervals = (times) => times.slice(1).map((t, i) => t - times[i]);

// Frames over `seconds` of steady play on an open page: intervals, and CPU per frame.
async function measure(page, pid, session) {
  await page.evaluate(() => { window.benchFrames.length = 0; });
  const cpu0 = browserCpu(pid);
  const metric = async (name) => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;
  const task0 = await metric('TaskDuration'), script0 = await metric('ScriptDuration');
  await sleep(seconds * 1000);
  const frames = await page.evaluate(() => window.benchFrames.slice());
  const cpu1 = browserCpu(pid);
  const task1 = await metric('TaskDuration'), script1 = await metric('ScriptDuration');
  const n = Math.max(1, frames.length - 1);
  return { intervals: intervals(frames), cpu: (cpu1 - cpu0) * 1000 / n, task: (task1 - task0) * 1000 / n,
    script: (script1 - script0) * 1000 / n };
}

async function playToScope(page) {
  const player = new WebPlayer(page);
  player.box = await page.locator('#canvas').boundingBox();
  await playThrough(player, { toScope: true });
}

async function openGame(browser, url, query) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  await page.addInitScript(watchFrames);
  const started = Date.now();
  await page.goto(url + query);
  await page.waitForFunction(() => window.benchTitleShown !== undefined, null, { timeout: 120000 });
  const shown = await page.evaluate(() => window.benchTitleShown);
  return { page, titleMs: shown, wallMs: Date.now() - started };
}

// On a shared machine, measure the browser more than its neighbours: a higher priority when
// allowed (as root), which the browser's processes inherit.
let raised = false;
try { os.setPriority(-10); raised = true; } catch (e) { /* not allowed */ }

// The four lines and devices: no limit on a desktop CPU and on one slowed 4x (a low-end
// phone), Lighthouse's mobile settings, and a slow line; phones are 667x375 in landscape, at a
// pixel ratio of 2, by touch.
const phone = { viewport: { width: 667, height: 375 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const desktop = { viewport: { width: 1024, height: 900 } };
const networks = [
  { name: 'no limit, desktop CPU', cpu: 1, device: desktop },
  { name: 'no limit, CPU 4x', cpu: 4, device: desktop },
  { name: '1.6 Mbit/s, 150 ms, phone, CPU 4x', latency: 150, bytesPerSecond: 1.6e6 / 8, cpu: 4, device: phone },
  { name: '0.5 Mbit/s, 300 ms, phone', latency: 300, bytesPerSecond: 0.5e6 / 8, cpu: 1, device: phone },
];

// Every main-thread task of 50 ms or more, and the first press's input delay (from the press
// to its handler), from the browser's own entries.
const watchLoading = () => {
  window.benchTasks = [];
  window.benchPressDelay = null;
  if (!window.PerformanceObserver) return;
  const types = PerformanceObserver.supportedEntryTypes;
  if (types.includes('longtask')) {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchTasks.push([e.startTime, e.duration]);
    }).observe({ type: 'longtask', buffered: true });
  }
  if (types.includes('first-input')) {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchPressDelay = e.processingStart - e.startTime;
    }).observe({ type: 'first-input', buffered: true });
  }
};

// The witness: the compositor's own frames (the screencast), each made a small picture of the
// 4:3 box the game and the floor draw in, as grey levels on a 32x24 grid.
const jpeg = require('jpeg-js');
const gridW = 32, gridH = 24;
function thumbnail(base64, box) {
  const image = jpeg.decode(Buffer.from(base64, 'base64'), { useTArray: true });
  const sx = image.width / box.viewW, sy = image.height / box.viewH;
  const cells = new Float32Array(gridW * gridH);
  for (let gy = 0; gy < gridH; gy++) {
    for (let gx = 0; gx < gridW; gx++) {
      let sum = 0, n = 0;
      const x0 = Math.floor((box.x + box.w * gx / gridW) * sx), x1 = Math.floor((box.x + box.w * (gx + 1) / gridW) * sx);
      const y0 = Math.floor((box.y + box.h * gy / gridH) * sy), y1 = Math.floor((box.y + box.h * (gy + 1) / gridH) * sy);
      for (let y = y0; y < y1; y++) {
        for (let x = x0; x < x1; x++) {
          const at = (y * image.width + x) * 4;
          sum += (image.data[at] + image.data[at + 1] + image.data[at + 2]) / 3;
          n++;
        }
      }
      cells[gy * gridW + gx] = n ? sum / n : 0;
    }
  }
  return cells;
}
// Two frames show the same picture when few cells differ much: a missing face, item or half a
// title makes dozens of cells differ by far more than the screencast's compression, while a
// small animation (a blink, the pointer) changes a cell or two.
function samePicture(a, b) {
  let far = 0, total = 0;
  for (let i = 0; i < a.length; i++) {
    const d = Math.abs(a[i] - b[i]);
    if (d > 40) far++;
    total += d;
  }
  return far <= 3 && total / a.length < 4;
}

async function startWitness(session) {
  const frames = [];
  session.on('Page.screencastFrame', (e) => {
    frames.push({ at: e.metadata.timestamp ? e.metadata.timestamp * 1000 : Date.now(), data: e.data });
    session.send('Page.screencastFrameAck', { sessionId: e.sessionId }).catch(() => {});
  });
  await session.send('Page.startScreencast', { format: 'jpeg', quality: 60, maxWidth: 512, maxHeight: 512, everyNthFrame: 1 });
  return frames;
}

// The floor page (bench/web_floor.html) with the names this build serves.
const floorSprites = [['background', 0, 0, 819, 768], ['palette', 819, 0, 205, 768],
  ['hand', 827, 10, 189, 189], ['hand_strike', 827, 202, 189, 189],
  ['baby-body', 257, 307, 307, 307], ['baby-sleepy_neutral', 257, 180, 307, 307]];
function floorHtml(site) {
  const served = (name) => ['webp', 'png'].map((e) => `images/${name}.${e}`).find((f) => fs.existsSync(path.join(site, f)));
  return fs.readFileSync(path.join(__dirname, 'web_floor.html'), 'utf8')
    .replace('@TITLE@', served('titlescreen'))
    .replace('@SPRITES@', JSON.stringify(floorSprites.map(([name, ...place]) => [served(name), ...place])));
}
const floorName = 'bench-floor.html';
// The floor is served by the site's own server, beside the site, so that it comes over the same
// emulated line as the game's page.
function serveFloor(server, site) {
  const html = floorHtml(site);
  const [handler] = server.listeners('request');
  server.removeAllListeners('request');
  server.on('request', (request, response) => {
    if (new URL(request.url, 'http://x').pathname !== '/' + floorName) return handler(request, response);
    response.writeHead(200, { 'Content-Type': 'text/html', 'Cache-Control': 'no-store' });
    response.end(html);
  });
}

// What each kind of page shows its title and its play with, for the in-page wait before the
// press and after it (the times themselves come from the witness).
const kinds = {
  game: {
    page: '',
    titleUp: () => {
      const early = document.getElementById('early-title');
      return (early && !early.hidden && early.complete && early.naturalWidth > 0) || window.benchTitleShown !== undefined;
    },
    playUp: () => window.benchPlayShown,
  },
  floor: {
    page: floorName,
    titleUp: () => { const t = document.getElementById('title'); return !!t && t.complete && t.naturalWidth > 0; },
    playUp: () => !!document.getElementById('play') && !document.getElementById('play').hidden,
  },
};

// The 4:3 box of the picture, in CSS pixels, and the viewport's size.
const pictureBox = () => {
  const [w, h] = [innerWidth, innerHeight];
  const el = document.querySelector('#early-title:not([hidden])') || document.getElementById('canvas') ||
    document.getElementById('title');
  const r = el.getBoundingClientRect();
  return { x: r.x, y: r.y, w: r.width, h: r.height, viewW: w, viewH: h };
};

// A look into the page by the protocol alone, a bare expression: Playwright's evaluate brings a
// helper script of its own into the page first, tens of milliseconds of its main thread at CPU
// 4x, which would be measured with the page.
async function peek(session, fn) {
  const { result, exceptionDetails } = await session.send('Runtime.evaluate', { expression: `(${fn})()`, returnByValue: true });
  if (exceptionDetails) throw new Error(exceptionDetails.text);
  return result.value;
}

// One first visit (or, with revisit, a second one) of the game or the floor: from navigation to
// the first frame on screen that shows the whole title, then, after a click or tap at that
// frame, to the first that shows play as it ends up (the frames compared with the last one seen,
// or with the title's, on the compositor's own frames); the bytes received by then (as sent,
// compressed or not, headers included), the longest main-thread task from the title to a second
// after play, and how long the press waited for the main thread.
async function loadOnce(browser, url, network, revisit, kind, titleLook) {
  const context = await browser.newContext(network.device);
  if (revisit) {
    // The first visit, unlimited and unmeasured, ends once everything is stored offline.
    const first = await context.newPage();
    await first.goto(url);
    if (kind === 'game') {
      await first.waitForFunction(() => window.cradlewickLoader && window.cradlewickLoader.stored(), null,
        { timeout: 300000, polling: 100 });
      await first.evaluate(() => navigator.serviceWorker.ready);
    } else await first.waitForLoadState('load');
    await first.close();
  }
  const page = await context.newPage();
  await page.addInitScript(watchFrames);
  await page.addInitScript(watchLoading);
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  if (!revisit) await session.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (network.latency) {
    await session.send('Network.emulateNetworkConditions', { offline: false, latency: network.latency,
      downloadThroughput: network.bytesPerSecond, uploadThroughput: network.bytesPerSecond });
  }
  if (network.cpu > 1) await session.send('Emulation.setCPUThrottlingRate', { rate: network.cpu });
  // Bytes as they arrive, in the network's clock (seconds); the page's clock starts at the
  // document's request. Chromium reports each request's bytes as sent (compressed, headers
  // included) only at its end: they are spread over its body's arrival.
  const requests = {};
  let origin = null;
  session.on('Network.requestWillBeSent', (e) => {
    if (origin === null && e.type === 'Document') origin = e.timestamp;
    requests[e.requestId] = { begun: e.timestamp, chunks: [], sent: 0, end: null };
  });
  session.on('Network.dataReceived', (e) => {
    if (requests[e.requestId]) requests[e.requestId].chunks.push([e.timestamp, e.dataLength]);
  });
  session.on('Network.loadingFinished', (e) => {
    if (requests[e.requestId]) Object.assign(requests[e.requestId], { sent: e.encodedDataLength, end: e.timestamp });
  });
  session.on('Network.loadingFailed', (e) => {
    if (requests[e.requestId]) requests[e.requestId].end = e.timestamp;
  });
  const frames = await startWitness(session);
  const look = kinds[kind];
  await page.goto(url + look.page, { waitUntil: 'commit' });
  // The press comes at the first frame the witness shows with the whole title.
  const start = await peek(session, () => performance.timeOrigin);
  let box = null, seen = 0, titleAt = null;
  while (titleAt === null) {
    if (Date.now() - start > 180000) throw new Error('no title');
    if (!box && await peek(session, look.titleUp)) box = await peek(session, pictureBox);
    for (; box && seen < frames.length && titleAt === null; seen++)
      if (samePicture(thumbnail(frames[seen].data, box), titleLook)) titleAt = frames[seen].at - start;
    if (titleAt === null) await sleep(10);
  }
  const x = box.x + box.w * 0.15, y = box.y + box.h * 0.26;
  if (network.device.hasTouch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  const pressed = Date.now() - start;
  while (!await peek(session, look.playUp)) {
    if (Date.now() - start > 300000) throw new Error('no play');
    await sleep(10);
  }
  // Play as it ends up: the last frame after a second with nothing new to show.
  await sleep(1500);
  await session.send('Page.stopScreencast');
  const playLook = thumbnail(frames[frames.length - 1].data, box);
  const firstPlay = frames.find((f) => f.at - start > pressed - 50 && samePicture(thumbnail(f.data, box), playLook));
  const result = { title: titleAt, play: firstPlay ? firstPlay.at - start : NaN };
  // BENCH_FRAMES=DIR keeps the frames the times were read from, to look at.
  if (process.env.BENCH_FRAMES) {
    fs.mkdirSync(process.env.BENCH_FRAMES, { recursive: true });
    const keep = (name, f) => f && fs.writeFileSync(path.join(process.env.BENCH_FRAMES, `${kind}-${name}.jpg`), Buffer.from(f.data, 'base64'));
    const at = (t) => frames.findIndex((f) => f.at - start === t);
    keep('title', frames[at(titleAt)]);
    keep('before-title', frames[at(titleAt) - 1]);
    keep('play', firstPlay);
    keep('before-play', frames[frames.indexOf(firstPlay) - 1]);
    keep('last', frames[frames.length - 1]);
  }
  // The requests begun before play, ended (a request still under way has no count yet).
  const playNet = origin + result.play / 1000;
  for (let waited = 0; waited < 120000; waited += 100) {
    if (Object.values(requests).every((r) => r.begun > playNet || r.end !== null)) break;
    await sleep(100);
  }
  const inPage = await page.evaluate(() => ({ tasks: window.benchTasks, press: window.benchPressDelay }));
  result.longest = Math.max(0, ...inPage.tasks.filter(([at, d]) => at + d > result.title && at < result.play + 1000)
    .map(([, d]) => d));
  result.press = inPage.press === null ? NaN : inPage.press;
  const upTo = (ms) => Object.values(requests).reduce((sum, r) => {
    const at = (t) => (t - origin) * 1000 <= ms;
    const whole = r.chunks.reduce((a, [, b]) => a + b, 0);
    if (!whole) return sum + (r.end !== null && at(r.end) ? r.sent : 0);
    return sum + r.sent * r.chunks.filter(([t]) => at(t)).reduce((a, [, b]) => a + b, 0) / whole;
  }, 0);
  result.titleBytes = upTo(result.title);
  result.playBytes = upTo(result.play);
  await context.close();
  console.error(`  ${network.name}, ${kind}: ${JSON.stringify(result)}`);
  return result;
}

// What the whole title looks like on each device: the page's frame once it has rested (no line,
// no throttle), on the witness.
async function titleLookOf(browser, url, network, kind) {
  const context = await browser.newContext(network.device);
  const page = await context.newPage();
  await page.addInitScript(watchFrames);
  const session = await context.newCDPSession(page);
  const frames = await startWitness(session);
  await page.goto(url + kinds[kind].page);
  await page.waitForFunction(kinds[kind].titleUp, null, { timeout: 120000, polling: 10 });
  const box = await page.evaluate(pictureBox);
  await sleep(2000);
  await session.send('Page.stopScreencast');
  const look = thumbnail(frames[frames.length - 1].data, box);
  await context.close();
  return look;
}

// A load that never got as far is reported, not retried.
async function loadOrReport(browser, url, network, kind, titleLook) {
  try {
    return await loadOnce(browser, url, network, args.includes('--revisit'), kind, titleLook);
  } catch (e) {
    console.error(`  ${network.name}, ${kind}: load failed (${e.message.split('\n')[0]})`);
    return null;
  }
}

// Each line with the floor and each build in turn (this build, and with --before DIR an older
// one beside it, all served alike), `loads` first visits each; medians.
async function benchNetworks(browser, builds) {
  const rows = [];
  // --lines picks some of the lines, by their place in the table (from 1).
  const picked = option('--lines', '').split(',').filter(Boolean).map(Number);
  const pages = [{ name: 'floor', url: builds[builds.length - 1].url, kind: 'floor' },
    ...builds.map((b) => ({ ...b, kind: 'game' }))];
  const looks = {};
  for (const network of networks.filter((n, i) => !picked.length || picked.includes(i + 1))) {
    const device = network.device === phone ? 'phone' : 'desktop';
    for (const p of pages) {
      const key = device + ' ' + p.name;
      if (!looks[key]) looks[key] = await titleLookOf(browser, p.url, network, p.kind);
    }
    const results = pages.map(() => []);
    for (let i = 0; i < loads; i++)
      for (let b = 0; b < pages.length; b++)
        results[b].push(await loadOrReport(browser, pages[b].url, network, pages[b].kind, looks[device + ' ' + pages[b].name]));
    rows.push({ network, results });
  }
  const s = (v) => (v / 1000).toFixed(2);
  const mb = (v) => (v / 1e6).toFixed(2);
  const med = (list, k) => median(list.filter((r) => r && Number.isFinite(r[k])).map((r) => r[k]));
  const visits = args.includes('--revisit') ? 'Second visits, from the offline copy' : 'First visits, empty cache';
  console.log(`\n${visits}, a click or tap at the title's first frame on screen; times from the compositor's ` +
    `frames; medians of ${loads}; ${pages.map((p) => p.name).join(', ')} interleaved`);
  for (const [b, build] of builds.entries()) {
    const at = b + 1;
    console.log(`\n${build.name}:`);
    console.log('| line and device | floor: title / play | game: title / play | game / floor | ' +
      'longest task, title to play | press waited | bytes before the title / play |');
    console.log('|---|---|---|---|---|---|---|');
    for (const { network, results } of rows) {
      const f = results[0], g = results[at];
      const ft = med(f, 'title'), fp = med(f, 'play'), gt = med(g, 'title'), gp = med(g, 'play');
      console.log(`| ${network.name} | ${s(ft)} / ${s(fp)} s | ${s(gt)} / ${s(gp)} s | ` +
        `${(gt / ft).toFixed(2)}x / ${(gp / fp).toFixed(2)}x | ${med(g, 'longest').toFixed(0)} ms | ` +
        `${med(g, 'press').toFixed(0)} ms | ${mb(med(g, 'titleBytes'))} / ${mb(med(g, 'playBytes'))} MB |`);
    }
  }
}

// Notes how long each audio output took to open, and when, in the page's clock.
const watchAudio = () => {
  window.benchAudio = [];
  const Real = window.AudioContext;
  window.AudioContext = function (...a) {
    const start = performance.now();
    const context = new Real(...a);
    window.benchAudio.push({ at: start, took: performance.now() - start });
    return context;
  };
  window.AudioContext.prototype = Real.prototype;
};

// Main-thread time a second (ms) over `seconds`, from Chromium's own task accounting.
async function mainThreadPerSecond(session) {
  const metric = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await metric(), w0 = Date.now();
  await sleep(seconds * 1000);
  return (await metric() - t0) * 1000 / ((Date.now() - w0) / 1000);
}

async function benchRest(browser, url) {
  const titles = [], babies = [], audio = [];
  for (let round = 0; round < rounds; round++) {
    const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
    await page.addInitScript(watchFrames);
    await page.addInitScript(watchAudio);
    const session = await page.context().newCDPSession(page);
    await session.send('Performance.enable');
    await page.goto(url);
    await page.waitForFunction(() => window.benchTitleShown !== undefined, null, { timeout: 120000 });
    // Everything in: what is left on the title is the title itself.
    await page.waitForFunction(() => !window.cradlewickLoader || cradlewickLoader.missing(4) === 0, null, { timeout: 120000 });
    await sleep(1000);
    titles.push(await mainThreadPerSecond(session));
    const opened = await page.evaluate(() => ({ shown: window.benchTitleShown, audio: window.benchAudio }));
    for (const a of opened.audio) audio.push(`${a.took.toFixed(0)} ms, ${a.at < opened.shown ? 'before' : 'after'} the first paint`);
    const box = await page.locator('#canvas').boundingBox();
    await page.mouse.click(box.x + 150, box.y + 200);
    await sleep(1000);
    babies.push(await mainThreadPerSecond(session));
    await page.close();
  }
  const list = (v) => v.map((x) => x.toFixed(0)).join(' ');
  console.log(`main thread a second, still title (everything loaded): median ${median(titles).toFixed(0)} ms (${list(titles)})`);
  console.log(`main thread a second, baby stage playing: median ${median(babies).toFixed(0)} ms (${list(babies)})`);
  console.log(`audio output opened: ${audio.join('; ') || 'never (no click before the measure)'}`);
  const lighthouse = require('child_process').spawnSync(process.execPath,
    [path.join(root, 'tests', 'web', 'test_lighthouse.js'), 'lighthouse', buildWeb], { encoding: 'utf8' });
  for (const line of lighthouse.stdout.split('\n')) if (/Lighthouse /.test(line)) console.log(line.trim());
}

// With the baby's body still on its way at the title, the player clicks, the network goes for
// `away` ms, then comes back: the time from its return to the baby stage on screen.
async function benchFaults(browser, loadsEach) {
  const away = 5000;
  for (const [name, browserKnows] of [['connection drop (browser offline)', true], ['host down (browser online)', false]]) {
    const times = [];
    for (let i = 0; i < loadsEach; i++) {
      const { server, url, down, release } = await serve(buildWeb, { held: ['images/baby-body.png'] });
      const context = await browser.newContext({ viewport: { width: 1024, height: 900 } });
      try {
        const page = await context.newPage();
        await page.addInitScript(watchFrames);
        await page.goto(url);
        await page.waitForFunction(() => window.benchTitleShown !== undefined, null, { timeout: 120000 });
        if (browserKnows) await context.setOffline(true);
        down(true);
        release();
        const box = await page.locator('#canvas').boundingBox();
        await page.mouse.click(box.x + 150, box.y + 200);
        await sleep(away);
        down(false);
        if (browserKnows) await context.setOffline(false);
        const back = await page.evaluate(() => performance.now());
        await page.waitForFunction(() => window.benchPlayShown, null, { timeout: 120000 });
        times.push(await page.evaluate(() => window.benchPlayShown) - back);
      } catch (e) {
        console.log(`${name}: load failed (${e.message.split('\n')[0]})`);
      } finally {
        await context.close();
        server.close();
      }
    }
    console.log(`${name} for ${away / 1000} s at the title: baby stage on screen ${median(times).toFixed(0)} ms after ` +
      `the network returned (median of ${times.length}: ${times.map((t) => t.toFixed(0)).join(' ')})`);
  }
}

(async () => {
  if (!fs.existsSync(path.join(buildWeb, 'cradlewick.wasm'))) {
    console.error('no web build in ' + buildWeb + ' (sh tools/web.sh --build-only)');
    process.exit(2);
  }
  const loadBefore = os.loadavg()[0].toFixed(2);
  const { server, served, url } = await serve(buildWeb);
  const browser = await launch();
  if (args.includes('--faults')) {
    console.log(`Cradlewick web network faults benchmark: Chromium ${require('child_process').execSync('chromium --version 2>/dev/null || true').toString().trim().replace(/^Chromium /, '')}, headless; ${buildWeb}`);
    await benchFaults(browser, loads);
    await browser.close();
    server.close();
    return;
  }
  // The browser is the Chromium process this script started.
  if (args.includes('--networks')) {
    console.log(`Cradlewick web loading benchmark: Chromium ${require('child_process').execSync('chromium --version 2>/dev/null || true').toString().trim().replace(/^Chromium /, '')}, headless; ${buildWeb}`);
    console.log(`machine: ${os.cpus().length} CPUs, load average ${loadBefore} before`);
    const builds = [{ name: path.basename(buildWeb), url }];
    const beforeDir = option('--before', null);
    const before = beforeDir ? await serve(path.resolve(beforeDir)) : null;
    if (before) builds.unshift({ name: 'before (' + path.resolve(beforeDir) + ')', url: before.url });
    serveFloor(server, buildWeb);
    await benchNetworks(browser, builds);
    console.log(`load average after: ${os.loadavg()[0].toFixed(2)}`);
    await browser.close();
    server.close();
    if (before) before.server.close();
    return;
  }
  if (args.includes('--rest')) {
    console.log(`Cradlewick web rest benchmark: Chromium ${require('child_process').execSync('chromium --version 2>/dev/null || true').toString().trim().replace(/^Chromium /, '')}, headless, software WebGL; ${buildWeb}`);
    console.log(`machine: ${os.cpus().length} CPUs, load average ${loadBefore} before; ${rounds} round(s) of ${seconds} s each`);
    await benchRest(browser, url);
    console.log(`load average after: ${os.loadavg()[0].toFixed(2)}`);
    await browser.close();
    server.close();
    return;
  }
  const browserPid = fs.readdirSync('/proc').filter((e) => /^\d+$/.test(e)).find((e) => {
    try {
      const stat = fs.readFileSync(`/proc/${e}/stat`, 'latin1');
      return stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1] === String(process.pid) &&
        /chrom/.test(fs.readFileSync(`/proc/${e}/cmdline`, 'latin1'));
    } catch (err) { return false; }
  });

  // Page weight: every byte the server sends for one load of the page.
  const weigh = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  await weigh.addInitScript(watchFrames);
  await weigh.goto(url);
  await weigh.waitForFunction(() => window.benchTitleShown !== undefined, null, { timeout: 120000 });
  // Everything the page streams after the title, and what the service worker fetches.
  await weigh.waitForFunction(() => !window.cradlewickLoader || window.cradlewickLoader.stored(), null,
    { timeout: 120000 });
  await weigh.evaluate(() => navigator.serviceWorker.getRegistration()
    .then((r) => r && navigator.serviceWorker.ready));
  await sleep(1500);
  await weigh.close();
  const sizes = { ...served };
  const code = (sizes['cradlewick.wasm'] || 0) + (sizes['cradlewick.js'] || 0);
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);

  const titleTimes = [];
  for (let i = 0; i < loads; i++) {
    const { page, titleMs } = await openGame(browser, url, '');
    titleTimes.push(titleMs);
    await page.close();
  }

  const result = { empty: [], floor: [], baby: [], scope: [] };
  const kinds = ['empty', 'floor', 'baby', 'scope'];
  const cpu = {}, task = {}, script = {};
  for (const k of kinds) { cpu[k] = []; task[k] = []; script[k] = []; }
  for (let r = 0; r < rounds; r++) {
    for (const kind of kinds) {
      let page;
      if (kind === 'empty' || kind === 'floor') {
        page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
        // Served beside the game, so that its pictures come from the same place.
        await page.route(url + 'bench-page.html', (route) =>
          route.fulfill({ contentType: 'text/html', body: kind === 'empty' ? emptyPage : floorPage }));
        await page.goto(url + 'bench-page.html');
      } else {
        ({ page } = await openGame(browser, url, ''));
        if (kind === 'scope') {
          // As a player gets there: through three stages to the finale, the gun picked.
          await playToScope(page);
        } else {
          const box = await page.locator('#canvas').boundingBox();
          await page.mouse.click(box.x + 150, box.y + 200); // begin, away from the child
          await page.mouse.move(box.x + 410, box.y + 370); // the baby's face
        }
      }
      await sleep(1000);
      const session = await page.context().newCDPSession(page);
      await session.send('Performance.enable');
      const m = await measure(page, browserPid, session);
      result[kind].push(...m.intervals);
      cpu[kind].push(m.cpu);
      task[kind].push(m.task);
      script[kind].push(m.script);
      await page.close();
    }
  }
  await browser.close();
  server.close();

  const emptyFrame = median(result.empty);
  const dropped = (values) => values.filter((v) => v > emptyFrame * 1.5).length;
  const load = os.loadavg()[0].toFixed(2);
  const kb = (b) => (b / 1024).toFixed(0) + ' KiB';
  console.log(`Cradlewick web benchmark: Chromium ${require('child_process').execSync('chromium --version 2>/dev/null || true').toString().trim().replace(/^Chromium /, '')}, headless, software WebGL`);
  console.log(`machine: ${os.cpus().length} CPUs, load average ${loadBefore} before, ${load} after; ` +
    `${raised ? 'priority raised (nice -10)' : 'priority not raised'}; ${rounds} round(s) of ${seconds} s each`);
  console.log(`page weight: game code (wasm + js) ${kb(code)} (goal <= 1024 KiB), everything ${(total / 1048576).toFixed(2)} MiB (goal <= 8 MiB), ${Object.keys(sizes).length} files`);
  console.log(`navigation to title on screen: median ${median(titleTimes).toFixed(0)} ms of ${loads} loads (${titleTimes.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`empty page: requestAnimationFrame every ${emptyFrame.toFixed(2)} ms (median of ${result.empty.length}), browser CPU ${median(cpu.empty).toFixed(2)} ms a frame`);
  const floorFrame = median(result.floor);
  console.log(`floor page (plain WebGL, the baby stage's pictures): frame ${floorFrame.toFixed(2)} ms (median of ${result.floor.length}), ` +
    `ratio to empty page ${(floorFrame / emptyFrame).toFixed(3)}, dropped ${dropped(result.floor)}; CPU a frame: browser ${median(cpu.floor).toFixed(2)} ms, page's main thread ${median(task.floor).toFixed(2)} ms`);
  for (const kind of ['baby', 'scope']) {
    const frame = median(result[kind]);
    console.log(`${kind === 'baby' ? 'baby stage' : 'scope view'}: frame ${frame.toFixed(2)} ms (median of ${result[kind].length}), ratio to empty page ${(frame / emptyFrame).toFixed(3)} (goal <= 1.05), to floor ${(frame / floorFrame).toFixed(3)}, ` +
      `dropped ${dropped(result[kind])}; CPU a frame: browser (all processes) ${median(cpu[kind]).toFixed(2)} ms, page's main thread ${median(task[kind]).toFixed(2)} ms, of which the game's code (JavaScript and WebAssembly) ${median(script[kind]).toFixed(2)} ms`);
  }
})();
