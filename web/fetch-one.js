// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One fetch of one file, whole, counting its bytes as they arrive, and given up (aborted) when
// none come for a while. A failure says what kind it is: 'again' (network, stall, busy server:
// the next try may not meet it), 'odd' (an answer unlike the build's file) or 'missing' (the
// server has no such file).
(function (name, part) {
  if (typeof module === 'object' && module.exports) module.exports = part;
  else (self.cradlewickParts = self.cradlewickParts || {})[name] = part;
})('fetchOne', (function () {
  'use strict';

  function fault(kind, message, blob) {
    var e = new Error(message);
    e.kind = kind;
    e.blob = blob;
    return e;
  }

  // o: { list (the build's list), stallAfter (ms), clock ({ setTimeout, clearTimeout }),
  // cache (the fetch's cache mode), onBytes(count so far) }. Gives the file as a Blob.
  function fetchOne(path, o) {
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = 0, stalled = false, got = 0;
    function watch() {
      o.clock.clearTimeout(timer);
      timer = o.clock.setTimeout(function () {
        stalled = true;
        if (controller) controller.abort();
      }, o.stallAfter);
    }
    watch();
    var options = { cache: o.cache || 'default' };
    if (controller) options.signal = controller.signal;
    return fetch(path, options).then(function (response) {
      var busy = response.status >= 500 || response.status === 408 || response.status === 429;
      if (!response.ok) throw fault(busy ? 'again' : 'missing', 'HTTP ' + response.status);
      var type = response.headers.get('Content-Type') || '';
      if (!o.list.typeFits(path, type)) throw fault('odd', 'answered with ' + type);
      var reader = response.body.getReader(), parts = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(parts, { type: type });
          parts.push(step.value);
          got += step.value.length;
          watch();
          if (o.onBytes) o.onBytes(got);
          return pump();
        });
      }
      return pump();
    }).then(function (blob) {
      o.clock.clearTimeout(timer);
      if (!o.list.sizeFits(path, blob.size)) throw fault('odd', blob.size + ' bytes, not ' + o.list.sizes[path], blob);
      return blob;
    }, function (e) {
      o.clock.clearTimeout(timer);
      if (e.kind) throw e;
      throw fault('again', stalled ? 'no bytes for ' + o.stallAfter / 1000 + ' s' : e.message);
    });
  }

  return { fetchOne: fetchOne, fault: fault };
})());
