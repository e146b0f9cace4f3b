// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web loader's parts that need no browser, in Node on a fake clock: the back-off and its
// wake-up, the stage queue's order and count, what the strip says.
'use strict';
const path = require('path');
const { check } = require('./harness.js');

const web = path.join(__dirname, '..', '..', 'web');
const retry = require(path.join(web, 'retry.js'));
const stageQueue = require(path.join(web, 'stage-queue.js'));
const strip = require(path.join(web, 'strip.js'));

// Time that passes only when the test says; advance() runs the timers due, in order.
function fakeClock() {
  let now = 0, id = 0;
  const timers = new Map();
  return {
    now: () => now,
    setTimeout(fn, ms) { timers.set(++id, { fn, at: now + ms }); return id; },
    clearTimeout(t) { timers.delete(t); },
    pending: () => timers.size,
    async advance(ms) {
      const end = now + ms;
      for (;;) {
        await new Promise(setImmediate);
        const due = [...timers].filter(([, t]) => t.at <= end).sort((a, b) => a[1].at - b[1].at)[0];
        if (!due) break;
        timers.delete(due[0]);
        now = due[1].at;
        due[1].fn();
      }
      now = end;
      await new Promise(setImmediate);
    },
  };
}

const cases = [
  ['the pause doubles from the first to the longest', async () => {
    const pauses = [1, 2, 3, 4, 5, 6, 9].map((tries) => retry.pauseFor(tries, 1000, 16000));
    check(JSON.stringify(pauses) === JSON.stringify([1000, 2000, 4000, 8000, 16000, 16000, 16000]),
      'pauses ' + pauses.join(', '));
  }],
  ['a failing attempt is tried again after each pause, and the value comes through', async () => {
    const clock = fakeClock(), sleepers = retry.sleepers(clock);
    const at = [];
    let value = null;
    retry.persist(async () => {
      at.push(clock.now());
      if (at.length < 4) throw new Error('no network');
      return 'file';
    }, () => undefined, sleepers.pause, (tries) => retry.pauseFor(tries, 500, 1500)).then((v) => { value = v; });
    await clock.advance(10000);
    check(JSON.stringify(at) === JSON.stringify([0, 500, 1500, 3000]), 'tried at ' + at.join(', '));
    check(value === 'file', 'settled with ' + value);
  }],
  ['the network\'s return ends a long pause at once', async () => {
    const clock = fakeClock(), sleepers = retry.sleepers(clock);
    let tries = 0;
    retry.persist(async () => {
      if (++tries < 2) throw new Error('no network');
    }, () => undefined, sleepers.pause, () => 60000);
    await clock.advance(1000);
    check(tries === 1 && sleepers.count() === 1, 'not asleep after the first failure');
    sleepers.wakeAll();
    await clock.advance(0);
    check(tries === 2, 'the wake-up did not try again');
    check(sleepers.count() === 0 && clock.pending() === 0, 'a woken pause left its timer');
  }],
  ['failed() gives up or settles with its own value', async () => {
    const clock = fakeClock(), sleepers = retry.sleepers(clock);
    const missing = retry.persist(async () => { throw new Error('HTTP 404'); },
      (e) => { throw e; }, sleepers.pause, () => 1000);
    let outcome = null;
    missing.catch((e) => { outcome = e.message; });
    const taken = retry.persist(async () => { throw new Error('odd'); },
      (e, tries) => (tries >= 3 ? { value: 'as it is' } : undefined), sleepers.pause, () => 1000);
    await clock.advance(5000);
    check(outcome === 'HTTP 404', 'a missing file ended with ' + outcome);
    check(await taken === 'as it is', 'an odd answer was not taken after three tries');
  }],
  ['the queue runs a few at once, in the order asked, and counts what is missing by stage', async () => {
    const started = [], finish = {}, arrived = [];
    const queue = stageQueue.make(2, (p, entry, fetched) => {
      started.push(p);
      return new Promise((resolve) => { finish[p] = (ok) => { entry.got = 10; fetched(); resolve(ok); }; });
    }, (p) => arrived.push(p));
    [['a', 1], ['b', 1], ['c', 2], ['d', 3]].forEach(([p, s]) => queue.request(p, s));
    queue.request('a', 1); // asked again: once only
    check(started.join() === 'a,b', 'started ' + started.join());
    check(queue.missing(1) === 2 && queue.missing(2) === 3, 'missing ' + queue.missing(1) + ', ' + queue.missing(2));
    finish.b(false);
    await new Promise(setImmediate);
    check(started.join() === 'a,b,c' && arrived.join() === 'b', 'after b: started ' + started.join());
    check(queue.settled('b') && !queue.settled('a') && !queue.settled('x'), 'settled wrong');
    queue.entries.a.got = 25; // on its way
    const p = queue.progress(1, { a: 100, b: 40 });
    check(p.total === 140 && p.got === 65 && !p.all, 'progress ' + JSON.stringify(p));
    finish.a(true);
    await new Promise(setImmediate);
    check(queue.progress(1, { a: 100, b: 40 }).all && queue.missing(1) === 0, 'stage 1 not whole');
    check(queue.entries.a.state === 'in' && queue.entries.b.state === 'failed', 'states wrong');
  }],
  ['the strip\'s words', async () => {
    const table = [
      [false, true, ''],
      [false, false, ''],
      [true, true, 'Poor connection: still trying'],
      [true, undefined, 'Poor connection: still trying'],
      [true, false, 'No connection: waiting for it'],
    ];
    for (const [stuck, online, words] of table)
      check(strip.words(stuck, online) === words, `stuck ${stuck}, online ${online}: "${strip.words(stuck, online)}"`);
  }],
];

(async () => {
  let failed = 0;
  for (const [name, run] of cases) {
    try {
      await run();
      console.log('PASS ' + name);
    } catch (e) {
      failed++;
      console.log('FAIL ' + name + ': ' + e.message);
    }
  }
  process.exit(failed ? 1 : 0);
})();
