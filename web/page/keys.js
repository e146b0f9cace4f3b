// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which keys are the game's, by their place on the keyboard (KeyboardEvent.code), from the
// game's own table (key-table.js): the canvas's listener (library_cradlewick.js), the early
// title (title.js) and the page's "in play" (updates.js) all ask here.
(function (name, part) {
  if (typeof module === 'object' && module.exports) module.exports = part;
  else (self.cradlewickParts = self.cradlewickParts || {})[name] = part;
})('keys', (function () {
  'use strict';

  // table: { button, rows: [[code, command, command with Shift], ...] }.
  function filter(table) {
    var rowOf = {};
    table.rows.forEach(function (r, i) { rowOf[r[0]] = i; });
    function row(code) { return Object.prototype.hasOwnProperty.call(rowOf, code) ? rowOf[code] : -1; }
    // A press with Ctrl, Alt or Meta is the browser's or the system's, not play.
    function shortcut(e) { return !!(e.ctrlKey || e.altKey || e.metaKey); }
    return {
      // What a keydown or keyup is to the game, given the rows held (held[row] true): null
      // for none of its business; else { row, command, down, repeat }. Every release of a
      // held key is the game's, whatever is held with it; a press of a key already down is
      // its repeat.
      read: function (e, held) {
        var r = row(e.code);
        if (r < 0) return null;
        if (e.type === 'keyup') return held[r] ? { row: r, command: 0, down: false, repeat: false } : null;
        if (shortcut(e)) return null;
        var command = table.rows[r][e.shiftKey ? 2 : 1];
        return { row: r, command: command, down: true, repeat: !!(e.repeat || held[r]) };
      },
      // A press that is the game's: play (updates.js).
      plays: function (e) { return row(e.code) >= 0 && !shortcut(e); },
      // A press that begins play on the title (title.js).
      begins: function (e) { var r = row(e.code); return r >= 0 && !shortcut(e) && table.rows[r][1] === table.button; },
    };
  }

  return { filter: filter };
})());
