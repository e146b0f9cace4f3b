// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One way through the whole game, played with the mouse as the desktop's end-to-end test
// plays it, by either of two players: Chromium showing the web build, or the desktop build
// under the X display (xdotool, import). Screenshots are kept at the same moments.
'use strict';
const { spawn, execFileSync } = require('child_process');
const { decodePng, decodePpm } = require('./browser.js');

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

module.exports = { WebPlayer, DesktopPlayer, playThrough, splitFades, worldToWindow, itemCentre, sleep, waitFor, click,
  dragWorld, sweepRoom, BABY_BESIDE, BABY_BODY, BABY_HEAD };
