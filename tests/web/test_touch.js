// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web build on phones and tablets, in Debian's Chromium with touch emulation; touches are
// sent as a finger makes them (CDP Input.dispatchTouchEvent):
//   node test_touch.js touch_phone  BUILD_WEB   whole game by touch, 844x390 phone in landscape
//   node test_touch.js touch_tablet BUILD_WEB   whole game by touch, 768x1024 tablet in portrait
//   node test_touch.js input        BUILD_WEB   clicks and touches act where they happen
//   node test_touch.js layout       BUILD_WEB   picture sizes, rotate hint, fullscreen button
//   node test_touch.js hidden       BUILD_WEB   a background tab is quiet
// Exits 77 (skipped) when build-web/ or playwright-core is not there.
'use strict';
const fs = require('fs');
const path = require('path');

const [scenario, buildWeb] = process.argv.slice(2);
require('./ready.js').requireWebBuild(buildWeb);
const { chromiumAndServer, decodePng, meanDifference, savePng } = require('./browser.js');
const { WebPlayer, playThrough, splitFades, worldToWindow, itemCentre, sleep, waitFor } =
  require('./playthrough.js');

const { check, runScenario } = require('./harness.js');

const devices = {
  phone: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  phonePortrait: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tablet: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  tabletPortrait: { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1024, height: 900 } },
  smallPhone: { viewport: { width: 568, height: 320 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  midPhone: { viewport: { width: 667, height: 375 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

const shotsDir = path.join(buildWeb, 'web-shots');

// Records, from inside the page, whether the user's activation was there at each start of the
// audio output (its resume, or its making when it runs at once), and every sound started.
const recordSound = () => {
  window.resumes = [];
  window.sounds = [];
  // An output made in the act itself runs from the start, with no resume.
  const Real = window.AudioContext;
  window.AudioContext = function (...args) {
    const context = new Real(...args);
    if (context.state === 'running') window.resumes.push(navigator.userActivation.isActive);
    return context;
  };
  window.AudioContext.prototype = Real.prototype;
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function (...args) {
    window.resumes.push(navigator.userActivation.isActive);
    return resume.apply(this, args);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const buffers = window.Module && Module.audio ? Module.audio.buffers : {};
    window.sounds.push(Object.keys(buffers).find((name) => buffers[name] === this.buffer) || '?');
    return start.apply(this, args);
  };
};

// A finger on the canvas. It has no hover: a move with no finger down only says where the
// next touch will land. Reads the page through CDP without a user gesture (page.evaluate
// gives one), so that the page's activation comes from the touches alone.
class TouchPlayer extends WebPlayer {
  constructor(page, client) {
    super(page);
    this.client = client;
    this.at = [0, 0];
    this.touching = false;
  }
  async value(expression) {
    const r = await this.client.send('Runtime.evaluate', { expression, returnByValue: true });
    return r.result.value;
  }
  async start(url) {
    await this.page.goto(url);
    const deadline = Date.now() + 120000;
    while (!(await this.value('!!(window.Module && Module.calledRun)'))) {
      if (Date.now() > deadline) throw new Error('the game did not start');
      await sleep(100);
    }
    await this.measure();
    // The first frame covers the black canvas.
    while (!(await this.shot()).rgb.some((v) => v > 40)) {
      if (Date.now() > deadline) throw new Error('the title was never drawn');
      await sleep(100);
    }
    // The baby's files in (once the game has asked for them): the title without the loading
    // strip, as the title that comes back after the end shows it. A busy machine takes longer.
    const babyIn = '!window.cradlewickLoader || (cradlewickLoader.arrived("images/baby-body.png") && ' +
      'cradlewickLoader.missing(1) === 0 && document.getElementById("streaming").hidden)';
    while (!(await this.value(babyIn))) {
      if (Date.now() > deadline) throw new Error('the baby\'s files never came');
      await sleep(100);
    }
    await this.settle();
  }
  // The page refits the canvas, and the game its camera, from a ResizeObserver that runs in
  // the next rendering step: after a resize, let two frames pass before measuring.
  async settle() {
    await this.client.send('Runtime.evaluate', { awaitPromise: true,
      expression: 'new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))' });
  }
  async measure() {
    this.box = await this.value('(() => { const r = canvas.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })()');
    this.scale = this.box.width / 1024;
  }
  point([x, y], id = 0) { return { x: this.box.x + x * this.scale, y: this.box.y + y * this.scale, id }; }
  touch(type, touchPoints) { return this.client.send('Input.dispatchTouchEvent', { type, touchPoints }); }
  async move(x, y) {
    this.at = [x, y];
    if (this.touching) await this.touch('touchMove', [this.point(this.at)]);
  }
  async down() {
    this.touching = true;
    await this.touch('touchStart', [this.point(this.at)]);
  }
  async up() {
    this.touching = false;
    await this.touch('touchEnd', []);
  }
  // The canvas's part of the viewport, a pixel a point. (A clip given to CDP would drop the
  // page's emulated pixel ratio to 1.)
  async shot() {
    const { data } = await this.client.send('Page.captureScreenshot', { format: 'png' });
    const whole = decodePng(Buffer.from(data, 'base64'));
    const x0 = Math.round(this.box.x), y0 = Math.round(this.box.y);
    const width = Math.min(Math.round(this.box.width), whole.width - x0);
    const height = Math.min(Math.round(this.box.height), whole.height - y0);
    const rgb = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; y++)
      whole.rgb.copy(rgb, y * width * 3, ((y0 + y) * whole.width + x0) * 3, ((y0 + y) * whole.width + x0 + width) * 3);
    return { width, height, rgb };
  }
}

async function openTouchPage(browser, url, device, ...scripts) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  for (const script of [recordSound, ...scripts]) await page.addInitScript(script);
  const player = new TouchPlayer(page, await context.newCDPSession(page));
  await player.start(url);
  return { context, page, player };
}

// The whole game by touch alone: taps pick items and start the game, the strokes are finger
// drags, the gun's shot is a tap on the grown child's head.
async function touchGame(browser, url, device, name) {
  const { context, page, player } = await openTouchPage(browser, url, device);
  check(!(await player.value('navigator.userActivation.hasBeenActive')), 'the page was activated before the first touch');
  // The keys' focus ring is not a finger's: none on the title, none after the taps.
  const ring = () => player.value("(() => { const c = document.getElementById('canvas'); return document.activeElement === c && getComputedStyle(c).outlineStyle !== 'none'; })()");
  check(!(await ring()), 'a focus ring shows on a touch screen before any key');
  let slapHeard = false;
  const shots = await playThrough(player, {
    onBaby: async (p) => {
      slapHeard = (await p.value('window.sounds')).includes('audio/slap.wav');
    },
  });
  check(slapHeard, 'the striking hand swiped onto the baby by a finger did not slap');
  check(!(await ring()), 'a focus ring shows on a touch screen after taps');
  const resumes = await player.value('window.resumes');
  check(resumes.some((active) => active),
    'the audio context was never resumed with the user\'s activation (' + JSON.stringify(resumes) + ')');
  check(await player.value('Module.audio.context.state') === 'running', 'the sound did not start');
  fs.mkdirSync(shotsDir, { recursive: true });
  for (const [shot, image] of Object.entries(shots)) savePng(image, path.join(shotsDir, `touch-${name}-${shot}.png`));

  const whiteEnd = () => {
    const fades = splitFades(player.lines), last = player.lines[player.lines.length - 1];
    return fades.length === 4 && parseFloat(last[1]) > 0.9 && Date.now() - last[0] > 1500;
  };
  try {
    await waitFor(player, whiteEnd, 30, 'the last fade to reach white and stay');
  } catch (e) {
    const fades = splitFades(player.lines);
    throw new Error(e.message + ': ' + fades.length + ' fades, the last ' +
      fades[fades.length - 1].map((p) => p[1]).join(' '));
  }
  const white = await player.shot();
  check(meanDifference(white, { ...white, rgb: Buffer.alloc(white.rgb.length, 255) }) < 1, 'the end is not white');
  await player.move(512, 384);
  await player.down();
  await player.up();
  const deadline = Date.now() + 10000;
  for (;;) {
    const again = await player.shot();
    if (meanDifference(again, shots.title) < 2) break;
    if (Date.now() > deadline) savePng(again, path.join(shotsDir, `touch-${name}-again.png`));
    check(Date.now() < deadline, 'a tap after the white end does not show the title (' + meanDifference(again, shots.title).toFixed(1) + ')');
    await sleep(200);
  }
  const touchErrors = player.warnings.filter((w) => /touch|cancel/i.test(w));
  check(!touchErrors.length, 'touches logged: ' + touchErrors.slice(0, 2).join(' | '));
  console.log(`  ${name}: picture ${Math.round(player.box.width)}x${Math.round(player.box.height)} in ` +
    `${device.viewport.width}x${device.viewport.height}; resumes with activation: ${JSON.stringify(resumes)}`);
  await context.close();
}

// --- where presses act ---------------------------------------------------------------------

const BESIDE = [-35, 25.5], BODY = [-10, 25.5]; // beside the baby, and its body's centre
const slaps = async (player) => (await player.value('window.sounds')).filter((s) => s === 'audio/slap.wav').length;

// The mouse through CDP: a press or a release comes with no motion unless one is sent.
function mouse(player, type, [x, y]) {
  const p = player.point([x, y]);
  return player.client.send('Input.dispatchMouseEvent', { type, x: p.x, y: p.y, button: 'left',
    buttons: type === 'mouseReleased' ? 0 : 1, clickCount: type === 'mouseMoved' ? 0 : 1 });
}
async function mouseSwipe(player) {
  await mouse(player, 'mouseMoved', worldToWindow(...BESIDE));
  await mouse(player, 'mousePressed', worldToWindow(...BESIDE));
  for (let x = BESIDE[0]; x <= BODY[0]; x += 2.5) await mouse(player, 'mouseMoved', worldToWindow(x, BODY[1]));
  await mouse(player, 'mouseReleased', worldToWindow(...BODY));
}
async function fingerSwipe(player) {
  await player.move(...worldToWindow(...BESIDE));
  await player.down();
  for (let x = BESIDE[0]; x <= BODY[0]; x += 2.5) await player.move(...worldToWindow(x, BODY[1]));
  await player.up();
}
const finger = (player, id, at) => player.point(worldToWindow(...at), id);

// Each case picks the striking hand and swipes it onto the baby in its own way; the one slap
// must come from the case's last stroke and from nothing before it.
const inputCases = [
  { what: 'a click with no motion before it, on an item', device: 'desktop',
    pick: async (p) => {
      await mouse(p, 'mouseMoved', worldToWindow(-35, 55));
      await mouse(p, 'mousePressed', itemCentre(1));
      await mouse(p, 'mouseReleased', itemCentre(1));
    },
    stroke: mouseSwipe },
  { what: 'a click on an item after a resize moved the picture under a still pointer', device: 'desktop',
    pick: async (p) => {
      // Where the item will be once the page is 760x700, with the pointer brought there before.
      const before = p.page.viewportSize();
      await p.page.setViewportSize({ width: 760, height: 700 });
      await p.settle();
      await p.measure();
      const at = p.point(itemCentre(1));
      await p.page.setViewportSize(before);
      await p.settle();
      await p.measure();
      await p.client.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: at.x, y: at.y });
      await p.page.setViewportSize({ width: 760, height: 700 });
      await p.settle();
      await p.measure();
      await p.client.send('Input.dispatchMouseEvent', { type: 'mousePressed', x: at.x, y: at.y, button: 'left', buttons: 1, clickCount: 1 });
      await p.client.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x: at.x, y: at.y, button: 'left', buttons: 0, clickCount: 1 });
    },
    stroke: mouseSwipe },
  { what: 'a press with no motion before it beside the child, the pointer last seen on it', device: 'desktop',
    pick: async (p) => {
      await mouse(p, 'mouseMoved', itemCentre(1));
      await mouse(p, 'mousePressed', itemCentre(1));
      await mouse(p, 'mouseReleased', itemCentre(1));
      await mouse(p, 'mouseMoved', worldToWindow(...BODY));
    },
    stroke: async (p) => {
      await mouse(p, 'mousePressed', worldToWindow(...BESIDE));
      for (let x = BESIDE[0]; x <= BODY[0]; x += 2.5) await mouse(p, 'mouseMoved', worldToWindow(x, BODY[1]));
      await mouse(p, 'mouseReleased', worldToWindow(...BODY));
    } },
  { what: 'a tap on an item', device: 'phone',
    pick: async (p) => { await p.move(...itemCentre(1)); await p.down(); await p.up(); },
    stroke: fingerSwipe },
  { what: 'a second finger on the child neither presses nor moves the first one\'s item', device: 'phone',
    pick: async (p) => {
      await p.move(...itemCentre(1)); await p.down(); await p.up();
      await p.touch('touchStart', [finger(p, 0, BESIDE)]);
      await p.touch('touchStart', [finger(p, 0, BESIDE), finger(p, 1, BODY)]);
      for (let y = 20; y <= 32; y += 3) await p.touch('touchMove', [finger(p, 0, BESIDE), finger(p, 1, [-10, y])]);
      await p.touch('touchEnd', [finger(p, 1, [-10, 32])]);
      await p.touch('touchEnd', []);
      check(await slaps(p) === p.slapsBefore, 'the second finger slapped the baby');
      // A second finger down elsewhere while the first one swipes.
      await p.touch('touchStart', [finger(p, 0, BESIDE)]);
      await p.touch('touchStart', [finger(p, 0, BESIDE), finger(p, 1, [-45, 70])]);
      await p.touch('touchEnd', [finger(p, 1, [-45, 70])]);
      await p.touch('touchEnd', []);
    },
    stroke: async (p) => {
      await p.touch('touchStart', [finger(p, 0, BESIDE)]);
      await p.touch('touchStart', [finger(p, 0, BESIDE), finger(p, 1, [-45, 70])]);
      for (let x = BESIDE[0]; x <= BODY[0]; x += 2.5) await p.touch('touchMove', [finger(p, 0, [x, BODY[1]]), finger(p, 1, [-45, 70])]);
      await p.touch('touchEnd', [finger(p, 0, BODY)]);
      await p.touch('touchEnd', []);
    } },
  { what: 'a long press on an item', device: 'phone',
    pick: async (p) => {
      await p.move(...itemCentre(1));
      await p.down();
      await sleep(1500);
      await p.up();
      const page = await p.value('({ menus: window.menus, selection: String(getSelection()), scrolled: scrollX + scrollY })');
      check(page.menus === 0 && page.selection === '' && page.scrolled === 0,
        'the long press opened a menu, selected or scrolled: ' + JSON.stringify(page));
    },
    stroke: fingerSwipe },
];

// Counts the context menus the page let the browser show, and the moves the game could see.
const watchPage = () => {
  window.menus = 0;
  window.addEventListener('contextmenu', (e) => setTimeout(() => { if (!e.defaultPrevented) window.menus++; }), true);
};

async function input(browser, url) {
  for (const device of ['desktop', 'phone']) {
    const { context, player } = await openTouchPage(browser, url, devices[device], watchPage);
    // The title, clicked or tapped: the sound starts with the user's activation.
    if (device === 'desktop') {
      await mouse(player, 'mouseMoved', worldToWindow(-35, 55));
      await mouse(player, 'mousePressed', worldToWindow(-35, 55));
      await mouse(player, 'mouseReleased', worldToWindow(-35, 55));
    } else {
      await player.move(...worldToWindow(-35, 55));
      await player.down();
      await player.up();
    }
    const resumes = await player.value('window.resumes');
    check(resumes.some((active) => active), device + ': no resume of the sound with the user\'s activation: ' + JSON.stringify(resumes));
    await sleep(800);
    const report = [];
    for (const c of inputCases.filter((c) => c.device === device)) {
      player.slapsBefore = await slaps(player);
      await c.pick(player);
      check(await slaps(player) === player.slapsBefore, c.what + ': a slap before the stroke');
      await c.stroke(player);
      const heard = await slaps(player) - player.slapsBefore;
      check(heard === 1, c.what + ': ' + heard + ' slaps after the stroke, expected 1');
      report.push(c.what);
    }
    const touchErrors = player.warnings.filter((w) => /touch|cancel/i.test(w));
    check(!touchErrors.length, 'touches logged: ' + touchErrors.slice(0, 2).join(' | '));
    console.log('  ' + device + ': ' + report.join('; '));
    await context.close();
  }
}

// --- the page on each screen -------------------------------------------------------------

// The picture's goal: the side of the viewport that limits it, at least 90% covered; on the
// desktop-sized page, the picture of the 1024x768 window, with the page's lines around it.
const layouts = [
  { name: 'phone', device: devices.phone, compact: true, hint: false, clear: true },
  { name: 'small-phone', device: devices.smallPhone, compact: true, hint: false, clear: true },
  { name: 'mid-phone', device: devices.midPhone, compact: true, hint: false, clear: true },
  { name: 'phone-portrait', device: devices.phonePortrait, compact: true, hint: true, clear: true },
  { name: 'tablet', device: devices.tablet, compact: true, hint: false },
  { name: 'tablet-portrait', device: devices.tabletPortrait, compact: true, hint: false },
  { name: 'desktop', device: devices.desktop, compact: false, hint: false, exact: [1024, 768] },
];

const measurePage = () => {
  const rect = (el) => { const r = el.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
  const $ = (s) => document.querySelector(s);
  return {
    canvas: rect($('#canvas')), backing: [$('#canvas').width, $('#canvas').height],
    viewport: [innerWidth, innerHeight], ratio: devicePixelRatio,
    hint: shown($('#rotate')) ? rect($('#rotate')) : null,
    lines: ['h1', '#how', 'footer'].map((s) => shown($(s))),
    about: shown($('#about-button')),
    fullscreen: shown($('#fullscreen')) ? rect($('#fullscreen')) : null,
    buttons: [...document.querySelectorAll('#controls button')].filter(shown).map((b) => ({ id: b.id, ...rect(b) })),
    fullscreenEnabled: document.fullscreenEnabled,
    fullscreenElement: document.fullscreenElement ? document.fullscreenElement.id : null,
    scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
  };
};

const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The picture whole on the screen, 4:3, with a backing store of the screen's own pixels.
function checkPicture(m, what) {
  const c = m.canvas, [vw, vh] = m.viewport;
  check(c.x >= -0.5 && c.y >= -0.5 && c.x + c.width <= vw + 0.5 && c.y + c.height <= vh + 0.5,
    what + ': the picture is cropped: ' + JSON.stringify(c) + ' in ' + vw + 'x' + vh);
  check(Math.abs(c.width * 3 - c.height * 4) < 4, what + ': the picture is not 4:3: ' + JSON.stringify(c));
  check(m.backing[0] * 3 === m.backing[1] * 4 && Math.abs(m.backing[1] - c.height * m.ratio) < 3,
    what + ': the backing store ' + m.backing.join('x') + ' is not the picture at ' + m.ratio + ' pixels a point');
}

async function layout(browser, url) {
  fs.mkdirSync(shotsDir, { recursive: true });
  const sizes = [];
  for (const l of layouts) {
    const { context, page, player } = await openTouchPage(browser, url, l.device);
    const m = await page.evaluate(measurePage);
    const [vw, vh] = m.viewport, c = m.canvas;
    checkPicture(m, l.name);
    check(!m.scrolls, l.name + ': the page scrolls');
    const share = vw * 3 > vh * 4 ? c.height / vh : c.width / vw;
    sizes.push(`${l.name} ${Math.round(c.width)}x${Math.round(c.height)} in ${vw}x${vh} (${Math.round(share * 100)}%)`);
    if (l.exact) check(c.width === l.exact[0] && c.height === l.exact[1], l.name + ': the picture is not ' + l.exact.join('x') + ': ' + JSON.stringify(c));
    else check(share >= 0.9, l.name + ': the picture covers ' + Math.round(share * 100) + '% of the limiting side');
    check(m.lines.every((shown) => shown === !l.compact), l.name + ': name, how-to and footer shown: ' + m.lines.join(', '));
    check(m.about === l.compact, l.name + ': the button for how to play is ' + (m.about ? 'shown' : 'missing'));
    check(!!m.hint === l.hint, l.name + ': the rotate hint is ' + (m.hint ? 'shown' : 'missing'));
    if (m.hint) check(!overlap(m.hint, c) && m.hint.height >= 40, l.name + ': the rotate hint covers the picture or has no room: ' + JSON.stringify(m.hint));
    check(!!m.fullscreen === m.fullscreenEnabled, l.name + ': the fullscreen button where the browser ' + (m.fullscreenEnabled ? 'offers' : 'lacks') + ' it');
    check(m.fullscreenEnabled, l.name + ': this Chromium offers no fullscreen');
    // The item bar is the picture's right fifth: no button over it.
    const bar = { x: c.x + c.width * 0.8, y: c.y, width: c.width * 0.2, height: c.height };
    check(!overlap(m.fullscreen, bar), l.name + ': the fullscreen button covers the item bar');
    for (const b of m.buttons) {
      check(b.width >= 44 && b.height >= 44, l.name + ': the ' + b.id + ' button is smaller than a finger: ' + JSON.stringify(b));
      check(!l.clear || !overlap(b, c), l.name + ': the ' + b.id + ' button covers the picture: ' + JSON.stringify(b));
    }
    check(m.buttons.some((b) => b.id === 'mute'), l.name + ': no mute button');
    await page.screenshot({ path: path.join(shotsDir, `layout-${l.name}.png`), scale: 'css' });

    if (l.compact) {
      // The name, how-to and footer behind the "?" button, worded for touch and mouse alike;
      // a tap beside the panel, or Escape, closes it and does nothing else.
      const how = await page.locator('#how');
      const title = await player.shot();
      for (const close of ['button', 'tap', 'Escape']) {
        await page.tap('#about-button');
        check(await how.isVisible() && /tap/.test(await how.innerText()) && /click/i.test(await how.innerText()),
          l.name + ': the how-to is not shown by the button, or not worded for touch and mouse');
        if (close === 'button') await page.screenshot({ path: path.join(shotsDir, `layout-${l.name}-about.png`), scale: 'css' });
        if (close === 'button') await page.tap('#about-button');
        else if (close === 'Escape') await page.keyboard.press('Escape');
        else {
          await player.move(...worldToWindow(-35, 2)); // the picture's foot, clear of the panel
          await player.down();
          await player.up();
        }
        check(!(await how.isVisible()), l.name + ': the how-to stays over the game after the ' + close);
      }
      await sleep(500);
      check(meanDifference(await player.shot(), title) < 2, l.name + ': closing the how-to started the game');
      // The keys go back to the game.
      check(await page.evaluate(() => document.activeElement.id) === 'canvas', l.name + ': Escape left the focus elsewhere');
    }

    if (!l.device.hasTouch) {
      // The still title is not drawn again: no draw call for a second once every file is in
      // (a picture taken in may draw), until the page resizes.
      await page.waitForFunction(() => cradlewickLoader.missing(4) === 0, null, { timeout: 120000 });
      await sleep(1000);
      await page.evaluate(() => {
        window.draws = 0;
        const proto = WebGLRenderingContext.prototype;
        for (const f of ['drawArrays', 'drawElements', 'clear']) {
          const real = proto[f];
          proto[f] = function (...a) { window.draws++; return real.apply(this, a); };
        }
      });
      await sleep(1000);
      check(await page.evaluate(() => window.draws) === 0, l.name + ': the still title was drawn again');
      await page.setViewportSize({ width: 1000, height: 880 });
      await player.settle();
      await page.setViewportSize(l.device.viewport);
      await player.settle();
      await sleep(300);
      // The page's own title, up until play's first frame, follows the resize by itself, in
      // the canvas's box; the game's is drawn again.
      const titleOff = await page.evaluate(() => {
        const e = document.getElementById('early-title');
        if (!e || e.hidden) return null;
        const a = e.getBoundingClientRect(), c = document.getElementById('canvas').getBoundingClientRect();
        return Math.max(Math.abs(a.x - c.x), Math.abs(a.y - c.y), Math.abs(a.width - c.width), Math.abs(a.height - c.height));
      });
      if (titleOff === null) check(await page.evaluate(() => window.draws) > 0, l.name + ': the title was not drawn after a resize');
      else check(titleOff < 0.5, l.name + ': the page\'s title is ' + titleOff + ' px off the canvas\'s box after a resize');

      // Mute: the button and the key, shown on the button, every sound through it, kept
      // for the next visit.
      const muteState = () => page.evaluate(() => ({ pressed: mute.getAttribute('aria-pressed'), title: mute.title,
        muted: Module.audio.muted, gain: Module.audio.master ? Module.audio.master.gain.value : null }));
      check((await muteState()).pressed === 'false', l.name + ': the page starts muted');
      await page.click('#mute');
      let state = await muteState();
      check(state.pressed === 'true' && state.muted && state.gain === 0 && /on/.test(state.title),
        l.name + ': the mute button did not mute: ' + JSON.stringify(state));
      await page.screenshot({ path: path.join(shotsDir, `layout-${l.name}-muted.png`), scale: 'css' });
      await page.reload();
      await page.waitForFunction(() => window.Module && Module.calledRun);
      check((await muteState()).pressed === 'true', l.name + ': the mute was forgotten by the next visit');
      await page.keyboard.press('m');
      state = await muteState();
      check(state.pressed === 'false' && !state.muted && state.gain === 1, l.name + ': M did not lift the mute: ' + JSON.stringify(state));
      await player.measure();
    }

    // Fullscreen: the game area fills the screen, the picture fitted; play goes on there and
    // the browser's own way out (Escape) brings the page back.
    if (l.device.hasTouch) await page.tap('#fullscreen'); else await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement && document.fullscreenElement.id === 'stage');
    await page.waitForFunction(() => {
      const r = canvas.getBoundingClientRect();
      return Math.abs(r.width - Math.min(innerWidth, innerHeight * 4 / 3)) < 3 && Math.abs(r.height - Math.min(innerHeight, innerWidth * 3 / 4)) < 3;
    }, null, { timeout: 10000 }).catch(() => {});
    const f = await page.evaluate(measurePage);
    checkPicture(f, l.name + ' in fullscreen');
    check(Math.abs(f.canvas.width - Math.min(f.viewport[0], f.viewport[1] * 4 / 3)) < 3,
      l.name + ': the picture does not fill the fullscreen ' + f.viewport.join('x') + ': ' + JSON.stringify(f.canvas));
    check(f.fullscreen && !overlap(f.fullscreen, { x: f.canvas.x + f.canvas.width * 0.8, y: f.canvas.y, width: f.canvas.width * 0.2, height: f.canvas.height }),
      l.name + ': in fullscreen the button is missing or covers the item bar');
    sizes.push(`${l.name} fullscreen ${Math.round(f.canvas.width)}x${Math.round(f.canvas.height)} in ${f.viewport.join('x')}`);
    await player.measure();
    const title = await player.shot();
    // A tap or click on the title in fullscreen starts the game where the picture is.
    if (l.device.hasTouch) {
      await player.move(...worldToWindow(-35, 55));
      await player.down();
      await player.up();
    } else {
      const at = player.point(worldToWindow(-35, 55));
      await page.mouse.click(at.x, at.y);
    }
    const deadline = Date.now() + 10000;
    while (meanDifference(await player.shot(), title) < 20) {
      check(Date.now() < deadline, l.name + ': the title stays after a press in fullscreen');
      await sleep(100);
    }
    await page.screenshot({ path: path.join(shotsDir, `layout-${l.name}-fullscreen.png`), scale: 'css' });
    // Out again: by the button on a touch screen; on the desktop as the browser's own way out
    // does (headless Chromium takes no Escape from CDP for it).
    if (l.device.hasTouch) await page.tap('#fullscreen');
    else await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => !document.fullscreenElement);
    await page.waitForFunction((w) => Math.abs(canvas.getBoundingClientRect().width - w) < 1, c.width, { timeout: 10000 });
    checkPicture(await page.evaluate(measurePage), l.name + ' after fullscreen');
    await context.close();
  }
  console.log('  pictures: ' + sizes.join('; '));
}

// --- a background tab --------------------------------------------------------------------

// Headless Chromium keeps every page visible whichever is in front (tried: a second page or a
// tab of the same window brought to the front, the window minimised), so the page is told as
// the browser tells it: its visibility state, then the visibilitychange event.
// Through CDP without a user gesture: Playwright's own evaluation would activate the page, and
// Chromium lets an output held for the player's act run at any activation.
function setHidden(player, hidden) {
  return player.value(`(() => {
    Object.defineProperty(document, 'visibilityState', { value: ${hidden} ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: ${hidden}, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

async function hidden(browser, url) {
  const { context, page, player } = await openTouchPage(browser, url, devices.phone);
  const state = () => player.value('document.visibilityState + ", sound " + Module.audio.context.state');
  const until = async (condition, what) => {
    const deadline = Date.now() + 10000;
    while (!(await player.value(condition))) {
      if (Date.now() > deadline) throw new Error(what + ': ' + await state());
      await sleep(50);
    }
  };
  // The output opens on the title ahead of the first tap, held back until it; hidden and shown
  // again before the tap, nothing starts.
  await until('!!Module.audio.output && Module.audio.output.state === "suspended"',
    'before a tap, the output is not open and held back');
  await setHidden(player, true);
  await setHidden(player, false);
  await sleep(500);
  check(await player.value('Module.audio.context.state') !== 'running', 'the sound started with no tap');
  await player.move(...worldToWindow(-35, 55));
  await player.down();
  await player.up();
  await until('Module.audio.context.state === "running"', 'the tap did not start the sound');
  await setHidden(player, true);
  await until('Module.audio.context.state === "suspended"', 'hidden, the sound goes on');
  await setHidden(player, false);
  await until('Module.audio.context.state === "running"', 'shown again, the sound stays off');
  await context.close();
}

const scenarios = {
  touch_phone: ({ browser, url }) => touchGame(browser, url, devices.phone, 'phone'),
  touch_tablet: ({ browser, url }) => touchGame(browser, url, devices.tabletPortrait, 'tablet'),
  input: ({ browser, url }) => input(browser, url),
  layout: ({ browser, url }) => layout(browser, url),
  hidden: ({ browser, url }) => hidden(browser, url),
};

runScenario(scenarios, scenario, chromiumAndServer(path.resolve(buildWeb)));
