// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's key filter (web/page/keys.js) on the game's own key table (key-table.js), in Node: which keyboard events are the game's, with which command, and
// that every release of a held key comes through whatever else is held.
'use strict';
const { check } = require('./harness.js');
const { part } = require('./parts.js');

const table = part('page/key-table.js');
const keys = part('page/keys.js').filter(table);
const row = (code) => table.rows.findIndex((r) => r[0] === code);

// Commands, as the game numbers them (app/KeyTable.h).
const UP = 3, BUTTON = 4, FINE = 5, NEXT = 6, PREVIOUS = 7, ITEM = 16;

// Each case: the event, the rows held before it, and what the game is told (null: nothing).
const down = (code, more) => Object.assign({ type: 'keydown', code }, more);
const up = (code, more) => Object.assign({ type: 'keyup', code }, more);
const cases = [
  ['W goes down', down('KeyW'), [], { command: UP, down: true, repeat: false }],
  ['the place, not the letter: AZERTY\'s Z is up', down('KeyW', { key: 'z' }), [], { command: UP, down: true }],
  ['AZERTY\'s W is not the game\'s', down('KeyZ', { key: 'w' }), [], null],
  ['W let go with Ctrl down', up('KeyW', { ctrlKey: true }), ['KeyW'], { down: false }],
  ['W let go with Alt down', up('KeyW', { altKey: true }), ['KeyW'], { down: false }],
  ['Space let go with Meta down', up('Space', { metaKey: true }), ['Space'], { down: false }],
  ['a release of a key not held is not the game\'s', up('KeyW'), [], null],
  ['Ctrl+W is the browser\'s', down('KeyW', { ctrlKey: true }), [], null],
  ['a held key\'s repeat', down('ArrowUp', { repeat: true }), ['ArrowUp'], { command: UP, repeat: true }],
  ['a press of a key held is a repeat', down('ArrowUp'), ['ArrowUp'], { repeat: true }],
  ['Shift+Tab steps back', down('Tab', { shiftKey: true }), ['ShiftLeft'], { command: PREVIOUS, down: true }],
  ['Tab let go after Shift', up('Tab'), ['Tab'], { row: row('Tab'), down: false }],
  ['Tab steps on', down('Tab'), [], { command: NEXT }],
  ['Page Up steps back', down('PageUp'), [], { command: PREVIOUS }],
  ['Page Down steps on', down('PageDown'), [], { command: NEXT }],
  ['Shift is fine steps', down('ShiftRight', { shiftKey: true }), [], { command: FINE }],
  ['the keypad\'s 3 is the third item', down('Numpad3'), [], { command: ITEM + 2 }],
  ['Enter on the keypad is the button', down('NumpadEnter'), [], { command: BUTTON }],
  ['Escape is the page\'s', down('Escape'), [], null],
  ['no place named: known by its character', { type: 'keydown', code: '', key: 'W', shiftKey: true }, [], { row: row('KeyW'), command: UP }],
  ['no place named: Space', { type: 'keydown', key: ' ' }, [], { row: row('Space'), command: BUTTON }],
];
for (const [what, event, heldCodes, expected] of cases) {
  const held = {};
  for (const code of heldCodes) held[row(code)] = true;
  const got = keys.read(event, held);
  if (expected === null) {
    check(got === null, what + ': the game was given ' + JSON.stringify(got));
    continue;
  }
  check(got !== null, what + ': the game was given nothing');
  if (event.code) check(got.row === row(event.code), what + ': row ' + got.row);
  for (const [field, value] of Object.entries(expected)) {
    check(got[field] === value, what + ': ' + field + ' is ' + got[field] + ', not ' + value);
  }
}

// Play, and the keys that begin it on the page's own title.
const plays = [['KeyW', {}, true], ['KeyW', { ctrlKey: true }, false], ['KeyM', {}, false], ['Digit1', {}, true]];
for (const [code, more, expected] of plays) check(keys.plays(down(code, more)) === expected, code + ' plays: ' + !expected);
const begins = [['Space', {}, true], ['Enter', {}, true], ['NumpadEnter', {}, true], ['KeyW', {}, false],
  ['Space', { altKey: true }, false]];
for (const [code, more, expected] of begins) check(keys.begins(down(code, more)) === expected, code + ' begins: ' + !expected);
console.log('key filter: ' + cases.length + ' events as the game sees them');
