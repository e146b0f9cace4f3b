// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's WebAssembly, fetched as patiently as its files and checked against the build's
// list before it is compiled: a wasm of another build (a host's cache, a build landing under
// the page) would pair with this page's code and fail, and nothing would say why. An answer
// unlike this build's wasm is asked for again, and the page asks whether a newer build is there
// (new-build.js), which it then takes: the game has not begun.
(self.cradlewickParts = self.cradlewickParts || {}).code = (function () {
  'use strict';

  // o: { list, build, waits, clock, sleepers, odd() (an answer unlike the build's came), after
  // (a promise settled once the title's bytes are in: nothing shares the line with them) }.
  // The wasm is asked for and compiled then, beside the game's JavaScript, not once that has
  // run; Module.instantiateWasm, which Emscripten's code calls in place of its own fetch, then
  // only instantiates it.
  function fetchWasm(o) {
    var parts = self.cradlewickParts;
    var compiled = Promise.resolve(o.after).catch(function () {}).then(function () {
      return parts.patientFetch.fetchWhole('cradlewick.wasm', { policy: 'code', address: 'cradlewick.wasm?' + o.build,
        list: o.list, waits: o.waits, clock: o.clock, sleepers: o.sleepers, bytes: true,
        onFault: function (e) { if (e.kind === 'odd') o.odd(); } });
    }).then(function (got) {
      // The bytes in hand: a Blob read back waits on the browser's blob store.
      return WebAssembly.compile(got.bytes);
    });
    compiled.catch(function () {}); // said once the game's code asks for it
    Module.instantiateWasm = function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }).catch(function (e) {
        console.error('cradlewick: the game\'s code cannot start (' + (e && e.message || e) + ')');
      });
      return {}; // the instance comes later
    };
  }

  return { fetchWasm: fetchWasm };
})();
