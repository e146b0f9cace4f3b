// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web loader's parts that need no browser, in Node on a fake clock: the back-off and its
// wake-up, one fetch (its watchdog, from when it watches, what it refuses and that it stops a
// refused download), the stage queue's order, count and turns on the network, the build's list
// and its check by content, the caches' names by folder, what the strip says.
'use strict';
const { check, runCases } = require('./harness.js');

const { part } = require('./parts.js');
const retry = part('common/retry.js');
const stageQueue = part('page/stage-queue.js');
const strip = part('page/strip.js');
const buildList = part('common/build-list.js');
const { fetchOne } = part('common/fetch-one.js');
const offlineCopy = part('common/offline-copy.js');
const protocol = part('common/protocol.js');
const { createHash } = require('crypto');

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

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
  ['the queue runs a few at once, in the order asked, a stage behind the ones before it (in and taken) and behind play\'s first frame, and counts what is missing by stage', async () => {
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
    // A place is free, but stage 2 waits while a file of stage 1 is on its way.
    check(started.join() === 'a,b' && arrived.join() === 'b', 'after b: started ' + started.join());
    check(queue.settled('b') && !queue.settled('a') && !queue.settled('x'), 'settled wrong');
    queue.entries.a.got = 25; // on its way
    const p = queue.progress(1, (f) => ({ a: 100, b: 40 })[f]);
    check(p.total === 140 && p.got === 65 && !p.all, 'progress ' + JSON.stringify(p));
    queue.hold('a', true); // in, and not yet taken by the game
    finish.a(true);
    await new Promise(setImmediate);
    check(queue.progress(1, (f) => ({ a: 100, b: 40 })[f]).all && queue.missing(1) === 0, 'stage 1 not whole');
    check(started.join() === 'a,b', 'stage 2 started while a file of stage 1 was held: ' + started.join());
    // Stage 1 in and taken while play's first frame is awaited: stage 2 waits for that frame,
    // then starts, and stage 3 waits behind it.
    queue.holdAfter(1);
    queue.hold('a', false);
    check(started.join() === 'a,b', 'stage 2 started before play was on screen: ' + started.join());
    queue.holdAfter(0);
    check(started.join() === 'a,b,c', 'after a: started ' + started.join());
    finish.c(true);
    await new Promise(setImmediate);
    check(started.join() === 'a,b,c,d', 'after c: started ' + started.join());
    check(queue.entries.a.state === 'in' && queue.entries.b.state === 'failed', 'states wrong');
  }],
  ['the queue asks for twice as many files as the browser has connections; one is watched on the network once those ahead leave it a connection', async () => {
    const started = [], fetched = {}, turned = [];
    const queue = stageQueue.make(1, (p, entry, done, turn) => {
      started.push(p);
      fetched[p] = done;
      turn(() => turned.push(p));
      return new Promise(() => {});
    }, () => {});
    ['a', 'b', 'c'].forEach((p) => queue.request(p, 1));
    check(started.join() === 'a,b' && turned.join() === 'a', 'started ' + started.join() + ', on the network ' + turned.join());
    fetched.a();
    check(started.join() === 'a,b,c' && turned.join() === 'a,b', 'after a: started ' + started.join() + ', on the network ' + turned.join());
    fetched.c(); // all in before its turn came (another stream of the same connection)
    fetched.b();
    check(turned.join() === 'a,b', 'a file whose bytes were in still had its turn: ' + turned.join());
    check(queue.fetchesLeft() === 0, queue.fetchesLeft() + ' fetches left');
  }],
  ['a file whose work fails (a decode the browser cannot do) settles as failed with its error, and holds nothing behind it; the odd faults are told apart', async () => {
    const started = [], ended = [];
    const queue = stageQueue.make(2, (p, entry, fetched) => {
      started.push(p);
      if (p === 'a') {
        entry.trouble = true;
        entry.fault = 'odd';
        return new Promise(() => {});
      }
      fetched();
      if (p === 'b') throw new Error('createImageBitmap is not defined');
      return Promise.resolve(true);
    }, (p, error) => ended.push(p + ':' + (error ? error.message : 'ok')));
    [['a', 1], ['b', 1], ['c', 2]].forEach(([p, s]) => queue.request(p, s));
    await new Promise(setImmediate);
    check(ended.join() === 'b:createImageBitmap is not defined', 'ended ' + ended.join());
    check(queue.entries.b.state === 'failed' && queue.settled('b'), 'the failed work left ' + queue.entries.b.state);
    const p = queue.progress(1, () => 10);
    check(p.stuck && p.odd, 'an answer unlike the build\'s was not told apart: ' + JSON.stringify(p));
    queue.entries.b.trouble = true; // another fault beside it, of the network
    check(!queue.progress(1, () => 10).odd, 'a network fault was taken for an odd answer');
  }],
  ['one fetch waiting in the browser\'s queue is given up only for a stall once it has its turn or an answer', async () => {
    const file = Buffer.from('0123456789abcdef'), p = 'images/a.png';
    const list = buildList.make([[p, file.length, sha256(file)]]);
    const fetchNow = global.fetch;
    try {
      for (const answered of [false, true]) {
        const clock = fakeClock();
        let answer = null, turn = null, outcome = null;
        // As a browser does: an aborted fetch fails, and so does its body.
        global.fetch = (url, options) => new Promise((resolve, reject) => {
          let body = null;
          options.signal.addEventListener('abort', () => {
            reject(new Error('aborted'));
            if (body) body.error(new Error('aborted'));
          });
          answer = () => resolve(new Response(new ReadableStream({ start: (c) => { body = c; }, pull: () => new Promise(() => {}) })));
        });
        fetchOne(p, { list, stallAfter: 3000, clock, turn: (fn) => { turn = fn; } })
          .then(() => { outcome = 'taken'; }, (e) => { outcome = e.kind; });
        await clock.advance(10000);
        check(outcome === null, 'given up while queued: ' + outcome);
        if (answered) answer(); else turn();
        await clock.advance(2900);
        check(outcome === null, (answered ? 'answered' : 'its turn') + ': given up too soon');
        await clock.advance(200);
        check(outcome === 'again', (answered ? 'answered' : 'its turn') + ', then no bytes: ' + outcome);
      }
    } finally {
      global.fetch = fetchNow;
    }
  }],
  ['one fetch: what it takes, refuses and gives up, and that a refused download stops', async () => {
    const file = Buffer.from('0123456789abcdef'), p = 'images/a.png';
    const list = buildList.make([[p, file.length, sha256(file)]]);
    const info = console.info;
    console.info = () => {};
    // An answer: status, headers, and the body's chunks (null: no more ever come).
    const answer = (status, headers, chunks) => () => {
      const state = { cancelled: false, stream: null };
      const body = new ReadableStream({
        start(controller) { state.stream = controller; },
        pull(controller) {
          const next = chunks.shift();
          if (next === undefined) controller.close();
          else if (next !== null) controller.enqueue(new Uint8Array(next));
          else return new Promise(() => {}); // stalled
        },
      });
      return { state, response: new Response(body, { status, headers }) };
    };
    const table = [
      // what, answer, result ('blob' or a fault's kind), server, the body cancelled
      ['the file, typed as octet-stream', answer(200, { 'Content-Type': 'application/octet-stream' }, [file.subarray(0, 7), file.subarray(7)]), 'blob', false, false],
      ['the same size, other bytes', answer(200, { 'Content-Type': 'image/png' }, [Buffer.from('0123456789ABCDEF')]), 'odd', false, false],
      ['a busy server', answer(503, { 'Content-Type': 'text/html' }, [Buffer.from('busy'), null]), 'again', true, true],
      ['a missing file', answer(404, {}, [null]), 'missing', false, true],
      ['a length that is not the file\'s', answer(200, { 'Content-Length': '4000' }, [Buffer.alloc(100), null]), 'odd', false, true],
      ['more bytes than the file', answer(200, {}, [Buffer.alloc(40), null]), 'odd', false, true],
      ['a stall', answer(200, {}, [file.subarray(0, 4), null]), 'again', false, true],
    ];
    const fetchNow = global.fetch;
    try {
      for (const [what, make, result, server, cancelled] of table) {
        const clock = fakeClock();
        let made = null;
        global.fetch = (url, options) => {
          made = make();
          // As a browser does: an aborted fetch's body errors, and no more of it downloads.
          options.signal.addEventListener('abort', () => {
            made.state.cancelled = true;
            made.state.stream.error(new Error('aborted'));
          });
          return Promise.resolve(made.response);
        };
        let outcome = null;
        fetchOne(p, { list, stallAfter: 3000, clock }).then((blob) => { outcome = { blob }; }, (e) => { outcome = { e }; });
        // Fake time runs to the watchdog's end, a step at a time; the hash runs in real time.
        while (!outcome && clock.now() <= 3000) {
          await clock.advance(100);
          await new Promise((resolve) => setTimeout(resolve, 1));
        }
        check(outcome, what + ': no end');
        const got = outcome.blob ? 'blob' : outcome.e.kind;
        check(got === result, what + ': ' + (outcome.e ? outcome.e.message : 'taken'));
        check(!!(outcome.e && outcome.e.server) === server, what + ': server ' + (outcome.e && outcome.e.server));
        check(made.state.cancelled === cancelled, what + ': the download ' + (cancelled ? 'went on' : 'was cancelled'));
        check(clock.pending() === 0, what + ': the watchdog was left running');
      }
    } finally {
      global.fetch = fetchNow;
      console.info = info;
    }
  }],
  ['the strip\'s words', async () => {
    const table = [
      // stuck, online, ms of server errors only, every fault an answer unlike the build's file, a
      // newer build on the server: words
      [false, true, 0, false, false, ''],
      [false, false, 60000, false, false, ''],
      [true, true, 0, false, false, 'Poor connection: still trying'],
      [true, undefined, 0, false, false, 'Poor connection: still trying'],
      [true, true, 29999, false, false, 'Poor connection: still trying'],
      [true, true, 30000, false, false, 'Server not answering: still trying'],
      [true, false, 0, false, false, 'No connection: waiting for it'],
      [true, false, 60000, false, false, 'No connection: waiting for it'],
      // A portal's page or a host that rewrites files, on a working connection.
      [true, true, 0, true, false, 'Unexpected answers: still trying'],
      [true, false, 0, true, false, 'No connection: waiting for it'],
      [true, true, 30000, true, false, 'Server not answering: still trying'],
      // A build landing under the open page.
      [true, true, 0, true, true, 'A new version of Cradlewick is ready'],
      [false, true, 0, false, true, ''],
    ];
    for (const [stuck, online, serverFor, odd, newer, words] of table) {
      const said = strip.words(stuck, online, serverFor, 30000, odd, newer);
      check(said === words, `stuck ${stuck}, online ${online}, server errors for ${serverFor} ms, odd ${odd}, newer ${newer}: "${said}"`);
    }
  }],
  ['a file is the build\'s by its bytes, whatever its type', async () => {
    const file = Buffer.from('the picture\'s bytes'), changed = Buffer.from('the picture\'s BYTES');
    // The picture listed as the build lists it (the hash's first 32 digits), the sound in full.
    const list = buildList.make([['images/a.png', file.length, sha256(file).slice(0, 32)], ['audio/b.mp3', 3, sha256('abc')]]);
    const notes = [];
    const info = console.info;
    console.info = (m) => notes.push(m);
    const table = [
      // path, bytes, type: refused?
      ['images/a.png', file, 'image/png', false],
      ['images/a.png', file, 'application/octet-stream', false],
      ['images/a.png', file, '', false],
      ['images/a.png', changed, 'image/png', true], // the same size, other bytes
      ['images/a.png', Buffer.concat([file, Buffer.from('!')]), 'image/png', true],
      ['images/a.png', Buffer.from('<!DOCTYPE html><p>Sign in</p>'), 'text/html', true],
      ['audio/b.mp3', Buffer.from('abc'), 'audio/mpeg', false],
      ['images/unlisted.png', Buffer.from('anything'), 'text/html', false],
    ];
    try {
      for (const [p, bytes, type, refused] of table) {
        const why = await list.check(p, new Uint8Array(bytes).buffer, type);
        check(!!why === refused, `${p} (${bytes.length} bytes, ${type || 'no type'}): ${why || 'taken'}`);
      }
    } finally {
      console.info = info;
    }
    check(notes.length === 2 && notes.every((n) => /images\/a\.png came as/.test(n)), 'type notes: ' + notes.join('; '));
    check(list.sizeFits('images/a.png', file.length) && !list.sizeFits('images/a.png', 3) && list.sizeFits('x', 3),
      'the size test is wrong');
  }],
  ['only this folder\'s other caches are another build\'s', async () => {
    const a = 'http://host/game/', b = 'http://host/game/beta/';
    const names = [offlineCopy.cacheName(a, '1'), offlineCopy.cacheName(a, '2'), offlineCopy.cacheName(b, '1'),
      offlineCopy.cacheName(b, '3'), 'cradlewick http://host/gamer/ 1', 'other'];
    const others = (scope, build) => offlineCopy.otherCaches(names, scope, build).join(' | ');
    check(others(a, '2') === offlineCopy.cacheName(a, '1'), 'others in the game\'s folder: ' + others(a, '2'));
    check(others(b, '3') === offlineCopy.cacheName(b, '1'), 'others in the beta\'s folder: ' + others(b, '3'));
    check(protocol.channel(a) !== protocol.channel(b), 'the two folders share a channel');
  }],
  ['the tidy-up deletes an older build\'s cache that no tab runs, never a newer build\'s', async () => {
    const scope = 'http://host/game/', name = (build) => offlineCopy.cacheName(scope, build);
    const all = ['old', 'older', 'mine', 'newer', 'unmarked'].map(name).concat([offlineCopy.cacheName('http://host/beta/', 'x')]);
    // The installs began: older at 1, old at 2, mine at 3, newer (waiting, or cut short) at 4.
    const since = { [name('older')]: 1, [name('old')]: 2, [name('mine')]: 3, [name('newer')]: 4 };
    const table = [
      // the builds the open tabs run, the installs' times: the caches deleted
      [['mine'], since, 'old older unmarked'],
      [['mine', 'old'], since, 'older unmarked'],
      [['newer'], since, 'old older unmarked'],
      [[], since, 'old older unmarked'],
      [['mine', undefined], since, ''], // a tab not yet heard from keeps every cache
      // This build's own time unknown: only the unmarked go.
      [['mine'], { ...since, [name('mine')]: undefined }, 'unmarked'],
    ];
    for (const [tabs, times, deleted] of table) {
      const gone = offlineCopy.stale(all, { scope, build: 'mine', tabs, since: times }).map((n) => n.split(' ').pop());
      check(gone.sort().join(' ') === deleted, `tabs ${JSON.stringify(tabs)}: deleted "${gone.join(' ')}", not "${deleted}"`);
    }
  }],
];

runCases(cases);
