// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When the loader decodes each file (web/page/decode-order.js), in Node: the title alone before it
// is on screen, the near stages at once, the later ones one at a time in idle moments, in
// stage order, and one music at a time.
'use strict';
const { check, runCases } = require('./harness.js');
const decodeOrder = require('./parts.js').part('page/decode-order.js');

// An order whose decodes are noted and whose idle moments come when the test says.
function setUp() {
  const decoded = [], idle = [];
  const order = decodeOrder.make({
    decode: (p) => { decoded.push(p); return Promise.resolve(); },
    idle: (fn) => idle.push(fn),
    near: 1,
    isTitle: (p) => p === 'title',
    isMusic: (p) => /BGm/.test(p),
  });
  // Runs the idle moments waiting, one by one, until none waits.
  const idleUntilDone = async () => {
    while (idle.length) {
      idle.shift()();
      await new Promise(setImmediate);
    }
  };
  return { order, decoded, idle, idleUntilDone };
}

const cases = [
  ['before the title shows only the title; then the near stages at once, the rest in idle moments by stage', async () => {
    const { order, decoded, idle, idleUntilDone } = setUp();
    for (const [p, s] of [['title', 0], ['room', 1], ['tween', 2], ['teen', 3], ['face', 1], ['tween2', 2]])
      order.arrived(p, s);
    check(decoded.join() === 'title', 'decoded before the title showed: ' + decoded.join());
    check(idle.length === 0, 'an idle decode was asked for before the title showed');
    order.opened();
    check(decoded.join() === 'title,room,face', 'at the title: ' + decoded.join());
    check(idle.length === 1, idle.length + ' idle decodes asked for at once');
    await idleUntilDone();
    check(decoded.join() === 'title,room,face,tween,tween2,teen', 'in idle moments: ' + decoded.join());
  }],
  ['a stage play waits for decodes at once, with the next', async () => {
    const { order, decoded, idle } = setUp();
    order.opened();
    for (const [p, s] of [['tween', 2], ['teen', 3], ['finale', 4]]) order.arrived(p, s);
    order.reach(2);
    check(decoded.join() === 'tween,teen', 'reaching the tween: ' + decoded.join());
    check(idle.length === 1 && !decoded.includes('finale'), 'the finale is not left to an idle moment');
  }],
  ['music is decoded when wanted, one at a time, and again when wanted again', async () => {
    const { order, decoded } = setUp();
    const forgotten = [];
    const forget = (p) => forgotten.push(p);
    order.opened();
    order.want('babyBGm', forget);
    order.arrived('tweenBGm', 3);
    check(decoded.length === 0, 'music decoded before it arrived or was wanted: ' + decoded.join());
    order.arrived('babyBGm', 2);
    check(decoded.join() === 'babyBGm', 'the wanted music on arrival: ' + decoded.join());
    order.want('tweenBGm', forget);
    check(decoded.join() === 'babyBGm,tweenBGm' && forgotten.join() === 'babyBGm',
      'the next music: decoded ' + decoded.join() + ', let go ' + forgotten.join());
    order.want('babyBGm', forget);
    check(decoded.join() === 'babyBGm,tweenBGm,babyBGm' && forgotten.join() === 'babyBGm,tweenBGm',
      'a new game: decoded ' + decoded.join() + ', let go ' + forgotten.join());
  }],
];

runCases(cases);
