// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web game without a pointer. keys: the whole game by the focused canvas's keyboard, by
// the mouse playthrough's own moves, with no mouse or touch event at all, then a new game by
// Space; the canvas has the focus from the start, shows it, and Escape and Shift+Tab take the
// keys to the page's buttons and back. pad: the baby stage by a gamepad (navigator.getGamepads
// stood in for) plugged in once the title shows: Start begins, the d-pad steps the pointer,
// the shoulders pick and A held is the button; then the stick runs the pointer into a corner.
// hold: keys as people press them: quick taps of one key all count, to the pixel of the
// mouse's place; Shift+Tab with Shift down first, let go first or last; a held arrow stops
// when it is let go with Ctrl down, and when the canvas loses the focus.
'use strict';
const path = require('path');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb);
const { chromiumAndServer, meanDifference, decodePng, pixel } = require('./browser.js');
const { check, runScenario } = require('./harness.js');
const { WebPlayer, WebKeyPlayer, playThrough, splitFades, sleep, waitFor, BABY_BESIDE, BABY_BODY,
  BABY_HEAD, differenceWhenLike, worldToWindow } = require('./playthrough.js');

// Counts the pointer's events on the page and the page's play events, from outside the game.
const watchEvents = () => {
  window.pointerEvents = 0;
  window.playEvents = 0;
  ['mousedown', 'mousemove', 'mouseup', 'pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove',
    'touchend', 'click'].forEach((type) => window.addEventListener(type, () => { window.pointerEvents++; }, true));
  window.addEventListener('cradlewick-play', () => { window.playEvents++; });
};

async function keys(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  await page.addInitScript(watchEvents);
  const player = new WebKeyPlayer(page);
  await player.start(url);
  const focus = await page.evaluate(() => {
    const canvas = document.getElementById('canvas'), style = getComputedStyle(canvas);
    return { canvas: document.activeElement === canvas,
      ring: [style.outlineStyle, parseFloat(style.outlineWidth), parseFloat(style.outlineOffset)] };
  });
  check(focus.canvas, 'the canvas does not have the keys as the game starts');
  // The ring lies outside the canvas, which is the picture: it covers none of it.
  const [ringStyle, ringWidth, ringOffset] = focus.ring;
  check(ringStyle !== 'none' && ringWidth >= 2 && ringOffset >= 0,
    'no focus ring outside the picture: ' + JSON.stringify(focus));
  // And it is on screen, whether the page's title or the game's frame is what covers the box.
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, title: !document.getElementById('early-title').hidden };
  });
  const above = decodePng(await page.screenshot({ clip: { x: Math.round(box.x + box.w / 2), y: Math.round(box.y) - 3, width: 1, height: 1 } }));
  const ringColour = [0xf2, 0xc1, 0x4e];
  check(pixel(above, 0, 0).slice(0, 3).every((v, i) => Math.abs(v - ringColour[i]) < 24),
    'the focus ring is not seen above the picture: ' + JSON.stringify({ pixel: pixel(above, 0, 0), box }));
  // Escape takes the keys on to the page's buttons; Shift+Tab brings them back.
  await page.keyboard.press('Escape');
  check(await page.evaluate(() => document.activeElement.parentNode.id) === 'controls',
    'Escape did not leave the game for the page\'s buttons');
  await page.keyboard.press('Shift+Tab');
  check(await page.evaluate(() => document.activeElement.id) === 'canvas', 'Shift+Tab did not come back to the game');

  // Everything in and the title at rest, its loop stopped, as on a visit served from the
  // offline copy: the first key must still begin play.
  await page.waitForFunction(() => window.cradlewickLoader.stored(), null, { timeout: 300000, polling: 100 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const shots = await playThrough(player);
  // The last fade is at white when it prints no more.
  await waitFor(player, () => splitFades(player.lines).length === 4 &&
    splitFades(player.lines)[3].slice(-1)[0][1] > 0.9 && Date.now() - player.lines.slice(-1)[0][0] > 1500,
  60, 'the last fade to reach white');
  // The white end: Space begins a new game.
  await page.keyboard.press('Space');
  const again = await differenceWhenLike(player, shots.title);
  check(again < 1, 'Space after the end does not show the title (mean difference ' + again.toFixed(1) + ')');
  check(await page.evaluate(() => window.pointerEvents) === 0, 'the page saw pointer events');
  await page.close();
}

// A pad of the standard layout, made by the test; connected only once window.padIn is true.
const standInPad = () => {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  window.pad = { id: 'stand-in', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0], buttons };
  window.padIn = false;
  window.padReads = 0;
  navigator.getGamepads = () => {
    window.padReads++;
    return [window.padIn ? window.pad : null, null, null, null];
  };
  // Until the game has looked at the pad again since n reads; a game that stopped looking fails.
  window.padRead = (n) => new Promise((resolve, reject) => {
    const deadline = performance.now() + 30000;
    const wait = () => {
      if (window.padReads > n) resolve();
      else if (performance.now() > deadline) reject(new Error('the game stopped reading the pad'));
      else requestAnimationFrame(wait);
    };
    wait();
  });
  // Plugged in: a browser says so once the pad is first touched.
  window.plugPad = () => {
    window.padIn = true;
    window.dispatchEvent(new Event('gamepadconnected'));
  };
};

// The standard layout's buttons the game reads.
const A = 0, LB = 4, RB = 5, START = 9, UP = 12, DOWN = 13, LEFT = 14, RIGHT = 15;

class PadPlayer extends WebPlayer {
  // Each button pressed for one of the game's reads of the pad, then let go for one.
  async taps(list) {
    await this.page.evaluate(async (list) => {
      const read = (n) => window.padRead(n);
      for (const b of list) {
        window.pad.buttons[b].pressed = true;
        window.pad.buttons[b].value = 1;
        await read(window.padReads);
        window.pad.buttons[b].pressed = false;
        window.pad.buttons[b].value = 0;
        await read(window.padReads);
      }
    }, list);
  }
  async hold(button, down) {
    await this.page.evaluate(([b, down]) => {
      window.pad.buttons[b].pressed = down;
      window.pad.buttons[b].value = down ? 1 : 0;
      return window.padRead(window.padReads);
    }, [button, down]);
  }
  // The d-pad's taps from this.at to world (x, y), one unit each.
  async dpadTo(x, y) {
    const [x0, y0] = this.at;
    const nx = Math.round(x - x0), ny = Math.round(y - y0);
    const list = [];
    for (let i = 0; i < Math.abs(nx); i++) list.push(nx > 0 ? RIGHT : LEFT);
    for (let i = 0; i < Math.abs(ny); i++) list.push(ny > 0 ? UP : DOWN);
    await this.taps(list);
    this.at = [x0 + nx, y0 + ny];
  }
  async drag(points) {
    await this.dpadTo(...points[0]);
    await this.hold(A, true);
    for (const p of points.slice(1)) await this.dpadTo(...p);
    await this.hold(A, false);
  }
}

async function pad(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  await page.addInitScript(watchEvents);
  await page.addInitScript(standInPad);
  const player = new PadPlayer(page);
  await player.start(url);
  const fades = () => splitFades(player.lines);
  // Plugged in on the still title, everything in and the game's loop at rest; Start begins.
  await page.waitForFunction(() => window.cradlewickLoader.missing(99) === 0, null, { timeout: 120000 });
  await page.evaluate(() => window.plugPad());
  const title = await player.shot();
  await player.taps([START]);
  await sleep(800);
  check(meanDifference(await player.shot(), title) > 20, 'Start did not begin the game');
  check(await page.evaluate(() => window.playEvents) > 0, 'the pad\'s press did not count as play');
  // The baby stage as the mouse plays it, from the picture's middle where the pointer starts:
  // the striking hand (the left shoulder goes round to the last item) swept onto the baby,
  // and once it cries the hand rubbed across its head. The striking hand is put down once it
  // has struck, and the right shoulder picks the first item, the hand.
  player.at = [0, 37.5];
  await player.taps([LB]);
  await player.drag([BABY_BESIDE, BABY_BODY]);
  await sleep(800);
  check(!fades().length, 'a fade started right after the slap');
  await player.taps([RB]);
  await player.drag([[BABY_HEAD[0] - 4, BABY_HEAD[1]], [BABY_HEAD[0] + 2, BABY_HEAD[1]]]);
  await waitFor(player, () => fades().length >= 1, 30, 'the baby stage to end after the rub');
  // In the tween's room the stick held down and to the left runs the held hand into the
  // picture's corner, where it stops.
  await waitFor(player, () => fades()[0].length > 2 && fades()[0].slice(-1)[0][1] < 0.15 &&
    Date.now() - fades()[0].slice(-1)[0][0] > 500, 15, 'the first fade to clear');
  await player.taps([RB]);
  const corner = [0, 650, 160, 768];
  const before = await player.shot();
  await page.evaluate(() => { window.pad.axes[0] = -1; window.pad.axes[1] = 1; });
  let last = before, now = await player.shot();
  for (const deadline = Date.now() + 30000; meanDifference(now, before, corner) < 10 ||
    meanDifference(now, last, corner) > 0.5;) {
    check(Date.now() < deadline, 'the stick did not run the held item into the corner');
    await sleep(300);
    [last, now] = [now, await player.shot()];
  }
  check(await page.evaluate(() => window.pointerEvents) === 0, 'the page saw pointer events');
  await page.close();
}

// r world units about world (x, y), in the picture's pixels.
const around = (x, y, r = 4) => {
  const [px, py] = worldToWindow(x, y);
  return [Math.round(px - r / 0.09765625), Math.round(py - r / 0.09765625),
    Math.round(px + r / 0.09765625), Math.round(py + r / 0.09765625)];
};

async function hold(browser, url) {
  const page = await browser.newPage({ viewport: { width: 1024, height: 900 } });
  const player = new WebPlayer(page);
  await player.start(url);
  const keyboard = page.keyboard;
  await page.focus('#canvas');
  await keyboard.press('Enter');
  await sleep(800);
  await keyboard.press('1'); // the hand
  const settled = async () => { await sleep(300); return player.shot(); };
  // Quick taps of one key, each down and up at once, high in the room where nothing else
  // moves: every one is a step.
  // 25 of them: the mouse put there draws the picture nearest to theirs, nearer than a step
  // short of it or beyond.
  await player.move(...worldToWindow(-40.234375, 66));
  for (let i = 0; i < 25; i++) await keyboard.press('ArrowRight');
  const byKeys = await settled();
  const offBy = [];
  for (const off of [0, -1, 1]) {
    await player.move(...worldToWindow(-15.234375 + off, 66));
    offBy.push(meanDifference(byKeys, await settled(), around(-15, 66, 8)));
  }
  check(offBy[0] < 3 && offBy[0] < offBy[1] && offBy[0] < offBy[2],
    'quick taps of one key did not all count (differences ' + offBy.map((d) => d.toFixed(1)).join(', ') + ')');
  await player.move(...worldToWindow(-15.234375, 66));
  await page.focus('#canvas');

  // Shift+Tab from the hand goes round to the striking hand, as 2 picks it; typed Shift first,
  // with Shift let go last, or first: a second one after that still steps.
  const item = around(-15, 66, 8);
  await keyboard.press('2');
  const second = await settled();
  await keyboard.press('1');
  const first = await settled();
  const shiftTabs = [
    ['Shift up last', ['down Shift', 'down Tab', 'up Tab', 'up Shift'], second],
    ['Shift up first', ['down Shift', 'down Tab', 'up Shift', 'up Tab'], first],
    ['after that one', ['down Shift', 'down Tab', 'up Tab', 'up Shift'], second],
  ];
  for (const [what, steps, expected] of shiftTabs) {
    for (const step of steps) {
      const [how, name] = step.split(' ');
      await keyboard[how](name);
    }
    const now = await settled(), other = expected === first ? second : first;
    const d = meanDifference(now, expected, item), dOther = meanDifference(now, other, item);
    check(d < 3 && d < dOther, 'Shift+Tab (' + what + ') did not step to the expected item (differences ' +
      d.toFixed(1) + ', ' + dOther.toFixed(1) + ' from the other)');
  }

  // A held arrow let go in ways that are easy to lose: it stops there (high in the room, away
  // from the child, who moves).
  const row = [around(-50, 66)[0], around(0, 66)[1], around(25, 66)[2], around(0, 66)[3]];
  const endings = [
    ['let go with Ctrl down', async () => { await keyboard.down('Control'); await keyboard.up('ArrowRight'); await keyboard.up('Control'); }],
    ['let go with Alt down', async () => { await keyboard.down('Alt'); await keyboard.up('ArrowRight'); await keyboard.up('Alt'); }],
    ['held as the canvas loses the focus', async () => {
      await page.evaluate(() => document.querySelector('#controls button').focus());
      await keyboard.up('ArrowRight');
    }],
  ];
  for (const [what, end] of endings) {
    await page.focus('#canvas');
    await player.move(...worldToWindow(-45, 66));
    await page.focus('#canvas');
    await keyboard.down('ArrowRight');
    await sleep(700); // gliding by now
    await end();
    const stopped = await settled();
    await sleep(800);
    const moved = meanDifference(stopped, await player.shot(), row);
    check(moved < 0.5, 'a held arrow ' + what + ' glided on (difference ' + moved.toFixed(1) + ')');
  }
  await page.close();
}

runScenario({
  keys: ({ browser, url }) => keys(browser, url),
  pad: ({ browser, url }) => pad(browser, url),
  hold: ({ browser, url }) => hold(browser, url),
}, scenario, chromiumAndServer(path.resolve(buildWeb)));
