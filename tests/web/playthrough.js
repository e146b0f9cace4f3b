// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One way through the whole game, played with the mouse as the desktop's end-to-end test
// plays it, by either of two players: Chromium showing the web build, or the desktop build
// under the X display (xdotool, import). Screenshots are kept at the same moments.
'use strict';
const { spawn, execFileSync } = require('child_process');
const { decodePng, decodePpm, meanDifference } = require('./browser.js');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const unitsPerPixel = 0.09765625; // 100 world units across 1024 pixels

function worldToWindow(x, y) { return [512 + x / unitsPerPixel, 768 - y / unitsPerPixel]; }
function itemCentre(index) { return worldToWindow(40, 63 - 18.75 * index); }

const BABY_BESIDE = [-35, 25.5], BABY_BODY = [-10, 25.5], BABY_HEAD = [-10, 40.5];
const MONSTER_HEAD = [-10, 34];

// Opacity lines split into fades: a new fade begins where a falling one rises again or
// where a line follows a nearly clear fade after a pause.
function splitFades(lines, pause = 1000) {
  const fades = [];
  let current = [], falling = false;
  for (const [t, text] of lines) {
    const value = parseFloat(text);
    if (current.length) {
      const [lastT, last] = current[current.length - 1];
      if (falling && (value > last || (last < 0.1 && t - lastT > pause))) {
        fades.push(current);
        current = [];
        falling = false;
      } else if (value < last) falling = true;
    }
    current.push([t, value]);
  }
  if (current.length) fades.push(current);
  return fades;
}

// The first frame covers the black window or canvas; a loaded machine may take a while.
async function firstFrame(player) {
  for (let i = 0; i < 300; i++) {
    const s = await player.shot();
    if (s.rgb.some((v) => v > 40)) {
      await sleep(500);
      return;
    }
    await sleep(100);
  }
  throw new Error('no frame was drawn within 30 s');
}

// Chromium's page: the canvas is 1024 by 768 CSS pixels at a pixel ratio of 1.
class WebPlayer {
  constructor(page) {
    this.page = page;
    this.lines = []; // [arrival ms, text] of every console.log line
    this.warnings = [];
    page.on('console', (m) => {
      if (m.type() === 'log') this.lines.push([Date.now(), m.text()]);
      else if (m.type() === 'warning' || m.type() === 'error') this.warnings.push(m.text());
    });
  }
  async start(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 120000 });
    // The baby stage's files are in: a click on the title plays at once, as on the desktop. The
    // game asks for them only once it runs, so none missing alone can come before the asking.
    await this.page.waitForFunction(() => !window.cradlewickLoader ||
      (window.cradlewickLoader.arrived('images/baby-body.png') && window.cradlewickLoader.missing(1) === 0),
    null, { timeout: 120000 });
    this.box = await this.page.locator('#canvas').boundingBox();
    await firstFrame(this);
  }
  async move(x, y) { await this.page.mouse.move(this.box.x + x, this.box.y + y); }
  async down() { await this.page.mouse.down(); }
  async up() { await this.page.mouse.up(); }
  async key(name) { await this.page.keyboard.press(name); }
  async shot() {
    const clip = { x: this.box.x, y: this.box.y, width: 1024, height: 768 };
    return decodePng(await this.page.screenshot({ clip }));
  }
  running() { return true; }
}

// The desktop build in its own window, at the display's (xdotool, import).
class DesktopPlayer {
  constructor(exe, cwd) {
    this.lines = [];
    this.proc = spawn(exe, [], { cwd, env: { ...process.env, SDL_AUDIODRIVER: 'dummy' },
      stdio: ['ignore', 'pipe', 'ignore'] });
    let partial = '';
    this.proc.stdout.on('data', (chunk) => {
      const parts = (partial + chunk).split('\n');
      partial = parts.pop();
      for (const p of parts) this.lines.push([Date.now(), p]);
    });
    this.exitCode = null;
    this.proc.on('exit', (code) => { this.exitCode = code; });
  }
  xdotool(...args) { return execFileSync('xdotool', args, { timeout: 60000 }).toString().trim(); }
  async start() {
    this.window = this.xdotool('search', '--sync', '--onlyvisible', '--name', '^Cradlewick$').split('\n')[0];
    await firstFrame(this);
  }
  async move(x, y) { this.xdotool('mousemove', '--window', this.window, String(Math.round(x)), String(Math.round(y))); }
  async down() { this.xdotool('mousedown', '1'); }
  async up() { this.xdotool('mouseup', '1'); }
  async shot() {
    return decodePpm(execFileSync('import', ['-window', this.window, '-depth', '8', 'ppm:-'],
      { timeout: 30000, maxBuffer: 1 << 26 }));
  }
  running() { return this.exitCode === null; }
  kill() { if (this.exitCode === null) this.proc.kill('SIGKILL'); }
}

// The web page played by keys alone, through the same calls as the mouse's player, so the
// playthrough below plays it too: the keyboard of the focused canvas, never the mouse or a
// touch. It counts where the keys have put the game's pointer: a tap is one world unit at
// once (a quarter with Shift) and no key is held long enough to glide; until play begins
// the keys move nothing, and before any pointer they start from the picture's middle. A
// press on an item of the bar is its number key, as a click on the slot.
class WebKeyPlayer extends WebPlayer {
  constructor(page) {
    super(page);
    this.at = [0, 37.5];
    this.playing = false;
    this.item = -1; // the bar's slot the last move aimed at
    this.turn = 0;
    this.holding = false; // Space is down
  }
  async move(x, y) {
    const [wx, wy] = [(x - 512) * unitsPerPixel, (768 - y) * unitsPerPixel];
    this.item = [0, 1, 2, 3].findIndex((i) => Math.hypot(itemCentre(i)[0] - x, itemCentre(i)[1] - y) < 1);
    // Only a move with the button up sets out from the corner: a held one would drag there.
    if (this.item < 0 && this.playing) await this.taps([...(this.holding ? [] : this.homeTaps()), ...keyTaps(this, wx, wy)]);
  }
  // Taps that run the pointer into the picture's lower left corner, where it stops: a loaded
  // machine may stretch a tap into a short glide, and what the count lost there is found again.
  homeTaps(margin = 10) {
    const list = [];
    for (let i = Math.floor(this.at[0] + 50) + margin; i > 0; i--) list.push([this.turn++ % 2 ? 'ArrowLeft' : 'a', false]);
    for (let i = Math.floor(this.at[1]) + margin; i > 0; i--) list.push([this.turn++ % 2 ? 'ArrowDown' : 's', false]);
    this.at = [-50, 0];
    return list;
  }
  async taps(list) {
    const keyboard = this.page.keyboard;
    for (const [name, fine] of list) {
      if (fine) await keyboard.down('Shift');
      await keyboard.press(name);
      if (fine) await keyboard.up('Shift');
    }
  }
  async down() {
    if (!this.playing) {
      await this.page.keyboard.press('Enter');
      this.playing = true;
    } else if (this.item >= 0) await this.page.keyboard.press(String(this.item + 1));
    else {
      await this.page.keyboard.down('Space');
      this.holding = true;
    }
  }
  async up() {
    if (this.holding) await this.page.keyboard.up('Space');
    this.holding = false;
  }
}

// The taps that take a key player's pointer from player.at to world (x, y) as near as fine
// steps go: whole steps interleaved so a long way is a straight line, then the fine ones.
// Each is [key, fine]; a direction's arrow and letter take turns. player.at moves there.
function keyTaps(player, x, y) {
  const names = { '1,0': ['ArrowRight', 'd'], '-1,0': ['ArrowLeft', 'a'], '0,1': ['ArrowUp', 'w'],
    '0,-1': ['ArrowDown', 's'] };
  const tap = (dx, dy, fine) => [names[dx + ',' + dy][player.turn++ % 2], fine];
  const [x0, y0] = player.at;
  const nx = Math.round(x - x0), ny = Math.round(y - y0);
  const fx = Math.round((x - x0 - nx) / 0.25), fy = Math.round((y - y0 - ny) / 0.25);
  const list = [], n = Math.max(Math.abs(nx), Math.abs(ny));
  for (let k = 1; k <= n; k++) {
    if (Math.floor(Math.abs(nx) * k / n) > Math.floor(Math.abs(nx) * (k - 1) / n)) list.push(tap(Math.sign(nx), 0, false));
    if (Math.floor(Math.abs(ny) * k / n) > Math.floor(Math.abs(ny) * (k - 1) / n)) list.push(tap(0, Math.sign(ny), false));
  }
  for (let i = 0; i < Math.abs(fx); i++) list.push(tap(Math.sign(fx), 0, true));
  for (let i = 0; i < Math.abs(fy); i++) list.push(tap(0, Math.sign(fy), true));
  player.at = [Math.min(50, Math.max(-50, x0 + nx + fx * 0.25)), Math.min(75, Math.max(0, y0 + ny + fy * 0.25))];
  return list;
}

// Waits until condition() holds. seconds is how long the game may go without progress (a line
// it prints that differs from the one before, as a fade's opacity advancing), not a budget for
// the whole wait: a machine busy with other work slows the game down without failing the test,
// and a fade stuck at one value still times out.
async function waitFor(player, condition, seconds, what) {
  const last = () => (player.lines && player.lines.length ? player.lines[player.lines.length - 1][1] : '');
  let seen = last();
  let deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (condition()) return;
    if (last() !== seen) {
      seen = last();
      deadline = Date.now() + seconds * 1000;
    }
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what + ' (no progress for ' + seconds + ' s)');
    await sleep(50);
  }
}

// How far the player's screen is from image (0..255) once they match, or 10 s on.
async function differenceWhenLike(player, image) {
  const deadline = Date.now() + 10000;
  let difference = meanDifference(await player.shot(), image);
  while (difference >= 1 && Date.now() < deadline) {
    await sleep(100);
    difference = meanDifference(await player.shot(), image);
  }
  return difference;
}

async function click(player, [x, y]) {
  await player.move(x, y);
  await player.down();
  await sleep(100);
  await player.up();
}

// Presses at the first point, moves through the others and releases; stops early once
// until() holds (a sweep that has done its work goes no further).
async function dragWorld(player, points, step = 2, until = () => false) {
  await player.move(...worldToWindow(...points[0]));
  await player.down();
  for (let i = 1; i < points.length && !until(); i++) {
    const [x0, y0] = points[i - 1], [x1, y1] = points[i];
    const n = Math.max(1, Math.floor(Math.hypot(x1 - x0, y1 - y0) / step));
    for (let k = 1; k <= n && !until(); k++) {
      await player.move(...worldToWindow(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n));
      await sleep(10);
    }
  }
  await player.up();
}

async function sweepRoom(player, until) {
  const points = [[-47, 72]];
  for (let i = 0, y = 4; y < 64; i++, y += 7) {
    const xs = i % 2 === 0 ? [-45, 27] : [27, -45];
    points.push([xs[0], y], [xs[1], y]);
  }
  await dragWorld(player, points, 2.5, until);
}

// Plays from the title to the shot that ends the game; returns the screenshots by name.
// onBaby(player) runs in the baby stage just after the slap (the caller's checks); with
// toScope, it stops in the finale with the gun's scope on the grown child's head.
async function playThrough(player, { onBaby = async () => {}, toScope = false } = {}) {
  const fades = () => splitFades(player.lines);
  const started = (n) => () => fades().length >= n;
  const pastMidpoint = (n) => () => {
    const f = fades()[n - 1];
    if (!f) return false;
    const values = f.map((p) => p[1]);
    return values.indexOf(Math.max(...values)) < values.length - 1;
  };
  const over = (n) => () => {
    const f = fades()[n - 1];
    return !!f && pastMidpoint(n)() && f[f.length - 1][1] < 0.15 && Date.now() - f[f.length - 1][0] > 500;
  };
  const shots = {};
  shots.title = await player.shot();
  await click(player, worldToWindow(-35, 55));
  await sleep(800);
  shots.baby = await player.shot();
  await click(player, itemCentre(1));
  await dragWorld(player, [BABY_BESIDE, BABY_BODY]);
  await onBaby(player);
  await sleep(800);
  if (fades().length) throw new Error('a fade started right after the slap');
  await click(player, itemCentre(0));
  await dragWorld(player, [[BABY_HEAD[0] - 4, BABY_HEAD[1]], [BABY_HEAD[0] + 2, BABY_HEAD[1]]], 3);
  await waitFor(player, started(1), 30, 'the baby stage to end after the rub');

  await waitFor(player, over(1), 15, 'the first fade to clear');
  shots.tween = await player.shot();
  await click(player, itemCentre(1));
  await sweepRoom(player, started(2));
  await waitFor(player, started(2), 30, 'the tween stage to end');

  await waitFor(player, over(2), 15, 'the second fade to clear');
  shots.teen = await player.shot();
  await waitFor(player, started(3), 30, 'the teen stage to end by itself');

  await waitFor(player, pastMidpoint(3), 15, 'the finale to be set up');
  const finaleSetUp = Date.now();
  await waitFor(player, over(3), 15, 'the third fade to clear');
  await sleep(Math.max(0, finaleSetUp + 7000 - Date.now())); // the child walks to its place
  await click(player, itemCentre(0));
  await player.move(...worldToWindow(...MONSTER_HEAD));
  await sleep(300);
  if (toScope) return shots;
  shots.finale = await player.shot();
  if (fades().length !== 3) throw new Error('a fade started before the shot');
  await player.move(...worldToWindow(...MONSTER_HEAD));
  await player.down();
  await sleep(100);
  await player.up();
  await waitFor(player, started(4), 10, 'the shot at the head to start a fade');
  return shots;
}

module.exports = { WebPlayer, WebKeyPlayer, keyTaps, DesktopPlayer, playThrough, splitFades, worldToWindow, itemCentre, sleep, waitFor, click,
  differenceWhenLike, dragWorld, sweepRoom, BABY_BESIDE, BABY_BODY, BABY_HEAD };
