// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which keys are the game's, by their place on the keyboard (KeyboardEvent.code), from the
// game's own table (key-table.js): the canvas's listener (library_cradlewick.js), the early
// title (title.js) and the page's "in play" (updates.js) all ask here. An event that names no
// place (some on-screen keyboards) is known by the character it types.
(self.cradlewickParts = self.cradlewickParts || {}).keys = (function () {
  'use strict';

  // The character a key of the table types with no modifier, for events without a code.
  function typed(code) {
    var m = /^(Key|Digit)(.)$/.exec(code);
    if (m) return m[2].toLowerCase();
    if (code === 'Space') return ' ';
    if (/^Shift/.test(code)) return 'Shift';
    return /^Numpad/.test(code) ? null : code;
  }

  // table: { button, rows: [[code, command, command with Shift], ...] }.
  function filter(table) {
    var byCode = {}, byKey = {};
    table.rows.forEach(function (r, i) {
      byCode[r[0]] = i;
      var k = typed(r[0]);
      if (k !== null && !Object.prototype.hasOwnProperty.call(byKey, k)) byKey[k] = i;
    });
    var has = function (o, k) { return typeof k === 'string' && Object.prototype.hasOwnProperty.call(o, k); };
    function row(e) {
      if (e.code) return has(byCode, e.code) ? byCode[e.code] : -1;
      var k = typeof e.key === 'string' && e.key.length === 1 ? e.key.toLowerCase() : e.key;
      return has(byKey, k) ? byKey[k] : -1;
    }
    // A press with Ctrl, Alt or Meta is the browser's or the system's, not play.
    function shortcut(e) { return !!(e.ctrlKey || e.altKey || e.metaKey); }
    return {
      // What a keydown or keyup is to the game, given the rows held (held[row] true): null
      // for none of its business; else { row, command, down, repeat }. Every release of a
      // held key is the game's, whatever is held with it; a press of a key already down is
      // its repeat.
      read: function (e, held) {
        var r = row(e);
        if (r < 0) return null;
        if (e.type === 'keyup') return held[r] ? { row: r, command: 0, down: false, repeat: false } : null;
        if (shortcut(e)) return null;
        var command = table.rows[r][e.shiftKey ? 2 : 1];
        return { row: r, command: command, down: true, repeat: !!(e.repeat || held[r]) };
      },
      // A press that is the game's: play (updates.js).
      plays: function (e) { return row(e) >= 0 && !shortcut(e); },
      // A press that begins play on the title (title.js).
      begins: function (e) { var r = row(e); return r >= 0 && !shortcut(e) && table.rows[r][1] === table.button; },
    };
  }

  var game = null;
  return {
    filter: filter,
    // The filter on the game's own table, made at its first use.
    game: function () { return game || (game = filter(self.cradlewickParts.keyTable)); },
  };
})();
