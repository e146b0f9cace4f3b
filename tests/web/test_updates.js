// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When a tab lets a new build take over (web/page/updates.js), in Node, against a fake
// registration, canvas and channel on a fake clock: which presses and keys make play, before
// the game runs (on the page's own title) and in it, with files on their way or not; a tab that
// begins to play or fetch while a question is open; the question asked again before the
// take-over; the back/forward cache; and persistent storage asked for once play begins.
'use strict';
const { check, runCases } = require('./harness.js');
const { part } = require('./parts.js');
part('common/protocol.js');
part('page/key-table.js');
part('page/keys.js');
const updates = part('page/updates.js');

// Listeners by type; fire(type, event) calls them with that event as it is.
function target(extra = {}) {
  const listeners = {};
  return Object.assign({
    addEventListener(type, fn) { (listeners[type] = listeners[type] || []).push(fn); },
    removeEventListener(type, fn) { listeners[type] = (listeners[type] || []).filter((f) => f !== fn); },
    fire(type, event = {}) { (listeners[type] || []).slice().forEach((fn) => fn(event)); },
  }, extra);
}

function fakeClock() {
  let now = 0;
  const timers = [];
  return {
    now: () => now,
    setTimeout(fn, ms) { timers.push({ fn, at: now + ms }); },
    async advance(ms) {
      const end = now + ms;
      for (;;) {
        await new Promise(setImmediate);
        timers.sort((a, b) => a.at - b.at);
        if (!timers.length || timers[0].at > end) break;
        const t = timers.shift();
        now = t.at;
        t.fn();
      }
      now = end;
    },
  };
}

// A worker that notes what it is told.
const worker = () => target({ told: [], postMessage(data) { this.told.push(data); } });

// One tab under test, the other tabs being the test (other: its end of the channel), a worker in
// charge and a registration whose new build waits once the test sets it.
async function tab() {
  const clock = fakeClock();
  const heard = [];
  const other = target({ postMessage: (data) => mine.fire('message', { data }) });
  const mine = target({ postMessage: (data) => { heard.push(data); other.fire('message', { data }); } });
  const controller = worker(), waiting = worker();
  const registration = target({ waiting: null, installing: null, active: controller, update: async () => {} });
  const storage = { asked: 0, persisted: async () => false, persist: async () => { storage.asked++; return true; } };
  const navigator = {
    storage,
    serviceWorker: target({ controller, getRegistration: async () => registration, register: async () => registration }),
  };
  const body = target();
  const env = { window: target(), document: target({ hidden: false, body }), navigator, channel: mine, clock,
    reload: () => { throw new Error('reloaded'); } };
  const o = { canvas: target(), early: target(), fetching: () => o.files, files: false, notice: {}, build: 'A',
    scope: 'http://host/', knobs: {}, env };
  const tabUpdates = updates.start(o);
  await clock.advance(0);
  registration.waiting = waiting;
  // What the tab answers another's question with ('' when it says nothing).
  const answers = async () => {
    const before = heard.length;
    other.postMessage('who plays');
    await clock.advance(0);
    return heard.slice(before).filter((m) => m === 'playing' || m === 'loading').join() || '';
  };
  // Whether its own offer lets the new build take over.
  const takesOver = async () => {
    tabUpdates.fetched();
    await clock.advance(2000);
    return waiting.told.includes('take over');
  };
  return { o, env, body, clock, heard, other, controller, waiting, storage, answers, takesOver, tabUpdates };
}

const acts = {
  'nothing': () => {},
  'a press on the page\'s title': (t) => t.o.early.fire('pointerdown'),
  'Space on the page\'s title': (t) => t.env.window.fire('keydown', { key: ' ', target: t.body }),
  'Enter on the page\'s title': (t) => t.env.window.fire('keydown', { key: 'Enter', target: t.body }),
  'M on the page\'s title': (t) => t.env.window.fire('keydown', { key: 'm', target: t.body }),
  'a press on the game': (t) => t.o.canvas.fire('pointerdown'),
  'an arrow on the game': (t) => t.o.canvas.fire('keydown', { key: 'ArrowLeft', target: t.o.canvas }),
  'M and Escape on the game': (t) => ['m', 'Escape'].forEach((key) => t.o.canvas.fire('keydown', { key, target: t.o.canvas })),
  'a pad': (t) => t.env.window.fire('cradlewick-play'),
};
const plays = new Set(['a press on the page\'s title', 'Space on the page\'s title', 'Enter on the page\'s title',
  'a press on the game', 'an arrow on the game', 'a pad']);

const cases = [
  ['each act, with files on the way or not: a tab in play or fetching holds the take-over, one on the title lets it go', async () => {
    for (const [what, act] of Object.entries(acts)) {
      for (const files of [false, true]) {
        const t = await tab();
        t.o.files = files;
        act(t);
        const answer = await t.answers();
        const expected = plays.has(what) ? 'playing' : files ? 'loading' : '';
        const row = `${what}, ${files ? 'fetching' : 'all in'}`;
        check(answer === expected, row + ': answered "' + answer + '", not "' + expected + '"');
        check(await t.takesOver() === !expected, row + ': the new build ' + (expected ? 'took over' : 'was held'));
      }
    }
  }],
  ['a tab that begins to play or fetch while another\'s question is open says so at once', async () => {
    for (const begin of ['play', 'fetch']) {
      const t = await tab();
      check(await t.answers() === '', 'a tab on the title answered');
      await t.clock.advance(300);
      if (begin === 'play') acts['a press on the page\'s title'](t);
      else {
        t.o.files = true;
        t.tabUpdates.began();
      }
      await t.clock.advance(0);
      const said = t.heard.filter((m) => m !== 'who plays').join();
      check(said === (begin === 'play' ? 'playing' : 'loading'), begin + ' began under the question: said "' + said + '"');
    }
  }],
  ['the asking tab asks again just before the take-over, and holds it when it began fetching meanwhile', async () => {
    let t = await tab();
    check(await t.takesOver(), 'no take-over with no tab in play');
    check(t.heard.filter((m) => m === 'who plays').length === 2, 'asked ' + t.heard.filter((m) => m === 'who plays').length + ' times');
    // Another tab answers only the second question.
    t = await tab();
    let asked = 0;
    t.other.addEventListener('message', (m) => { if (m.data === 'who plays' && ++asked === 2) t.other.postMessage('playing'); });
    check(!await t.takesOver(), 'a tab in play by the second question was not heard');
    t = await tab();
    t.tabUpdates.fetched();
    await t.clock.advance(200);
    t.o.files = true;
    await t.clock.advance(2000);
    check(!t.waiting.told.includes('take over'), 'the new build took over while this tab fetched');
  }],
  ['into the back/forward cache and back: the tab leaves, then says its build again and holds again', async () => {
    const t = await tab();
    acts['a press on the game'](t);
    t.controller.told.length = 0;
    t.env.window.fire('pagehide', { persisted: true });
    check(await t.answers() === '', 'a tab in the back/forward cache held the take-over');
    t.env.window.fire('pageshow', { persisted: true });
    const told = JSON.stringify(t.controller.told);
    check(told === JSON.stringify([{ left: true, scope: 'http://host/' }, { build: 'A', scope: 'http://host/' }]),
      'the worker was told ' + told);
    check(await t.answers() === 'playing', 'back from the cache, the tab in play did not hold the take-over');
  }],
  ['persistent storage is asked for once, when play begins', async () => {
    const t = await tab();
    acts['M on the page\'s title'](t);
    await t.clock.advance(0);
    check(t.storage.asked === 0, 'asked before play');
    acts['a press on the page\'s title'](t);
    acts['a press on the game'](t);
    await t.clock.advance(0);
    check(t.storage.asked === 1, 'asked ' + t.storage.asked + ' times');
  }],
];

runCases(cases);
