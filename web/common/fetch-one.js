// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One fetch of one file, whole, counting its bytes as they arrive, and given up (aborted) when
// none come for a while. A failure says what kind it is: 'again' (network, stall, busy server:
// the next try may not meet it), 'odd' (an answer unlike the build's file) or 'missing' (the
// server has no such file).
(self.cradlewickParts = self.cradlewickParts || {}).fetchOne = (function () {
  'use strict';

  function fault(kind, message, blob) {
    var e = new Error(message);
    e.kind = kind;
    e.blob = blob;
    return e;
  }

  function joined(parts, length) {
    if (parts.length === 1) return parts[0];
    var all = new Uint8Array(length), at = 0;
    parts.forEach(function (part) {
      all.set(part, at);
      at += part.length;
    });
    return all;
  }

  // o: { address (where to ask, when it is not the path), list (the build's list), stallAfter (ms), clock ({ setTimeout, clearTimeout }),
  // cache (the fetch's cache mode), headers, onBytes(count so far), onWhole() (the last byte is
  // in; the check follows), turn(fn) (calls fn once the fetch is surely on the network, not
  // queued in the browser: its stall is watched from then, or from its first bytes), bytes
  // (give the bytes in hand, a Uint8Array) }. Gives the file as a Blob, or with bytes as bytes.
  // A fault of a busy server is marked `server`; a refused answer's body is cancelled at once,
  // so that it never downloads beside the next try.
  function fetchOne(path, o) {
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = 0, stalled = false, got = 0, ended = false;
    function watch() {
      if (ended) return;
      o.clock.clearTimeout(timer);
      timer = o.clock.setTimeout(function () {
        stalled = true;
        if (controller) controller.abort();
      }, o.stallAfter);
    }
    function refuse(e) {
      if (controller) controller.abort();
      throw e;
    }
    if (o.turn) o.turn(watch);
    else watch();
    var options = { cache: o.cache || 'default' };
    if (o.headers) options.headers = o.headers;
    if (controller) options.signal = controller.signal;
    var type = '';
    return fetch(o.address || path, options).then(function (response) {
      watch(); // answered: on the network, whatever its turn
      var busy = response.status >= 500 || response.status === 408 || response.status === 429;
      if (!response.ok) {
        var e = fault(busy ? 'again' : 'missing', 'HTTP ' + response.status);
        e.server = response.status >= 500;
        refuse(e);
      }
      type = response.headers.get('Content-Type') || '';
      var length = response.headers.get('Content-Length');
      if (length !== null && !response.headers.get('Content-Encoding') && !o.list.sizeFits(path, +length))
        refuse(fault('odd', length + ' bytes, not ' + o.list.sizes[path]));
      var reader = response.body.getReader(), parts = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            if (o.onWhole) o.onWhole();
            return parts;
          }
          parts.push(step.value);
          got += step.value.length;
          if (o.list.sizes[path] !== undefined && got > o.list.sizes[path])
            refuse(fault('odd', 'more than ' + o.list.sizes[path] + ' bytes'));
          watch();
          if (o.onBytes) o.onBytes(got);
          return pump();
        });
      }
      return pump();
    }).then(function (parts) {
      ended = true;
      o.clock.clearTimeout(timer);
      // Checked from the chunks in hand: reading the Blob back would wait on the browser's
      // blob store, behind whatever holds the main thread.
      var blob = new Blob(parts, { type: type }), bytes = joined(parts, got);
      return o.list.check(path, bytes, type).then(function (why) {
        if (why) throw fault('odd', why, blob);
        return o.bytes ? bytes : blob;
      });
    }, function (e) {
      ended = true;
      o.clock.clearTimeout(timer);
      if (e.kind) throw e;
      throw fault('again', stalled ? 'no bytes for ' + o.stallAfter / 1000 + ' s' : e.message);
    });
  }

  return { fetchOne: fetchOne, fault: fault };
})();
