// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The build's list of its own files (files.js: each with its size and the first 128 bits of its
// SHA-256, enough to tell any other bytes from it, in half the list's bytes) and the one rule
// for whether an answer is one of them, by its content: not a portal's page, a cut answer or
// another build's file, whatever type the server gives it; and which of the files is music.
(self.cradlewickParts = self.cradlewickParts || {}).buildList = (function () {
  'use strict';

  var types = { png: /^image\/png/, webp: /^image\/webp/, mp3: /^audio\/(mpeg|mp3)/, wav: /^audio\/(x-|vnd\.)?wave?\b/ };

  function hex(digest) {
    return Array.prototype.map.call(new Uint8Array(digest), function (b) { return (b + 256).toString(16).slice(1); })
      .join('');
  }

  // entries: [[path, size, SHA-256 in hex, or its first 32 digits at least], ...].
  function make(entries) {
    var sizes = {}, hashes = {};
    entries.forEach(function (e) {
      sizes[e[0]] = e[1];
      hashes[e[0]] = e[2];
    });
    var subtle = typeof crypto === 'object' && crypto.subtle;
    var png = false;

    // Whether a length can be the listed file's (an unlisted path has no size to meet): the
    // cheap first test, asked as soon as the length is known.
    function sizeFits(path, length) { return sizes[path] === undefined || sizes[path] === length; }

    // Why the bytes (an ArrayBuffer or a typed array) are not the listed file's, or '' when they
    // are. The type never refuses a file; one that disagrees with the file's kind is only noted.
    // Without WebCrypto (a page on plain HTTP that is not this computer) the size alone decides.
    function check(path, bytes, type) {
      if (!sizeFits(path, bytes.byteLength)) return Promise.resolve(bytes.byteLength + ' bytes, not ' + sizes[path]);
      if (!hashes[path] || !subtle) return Promise.resolve('');
      return subtle.digest('SHA-256', bytes).then(function (digest) {
        var listed = hashes[path], got = hex(digest);
        if (listed.length < 32 || got.slice(0, listed.length) !== listed)
          return 'not the build\'s bytes (SHA-256 ' + got.slice(0, 12) + '…)';
        var kind = types[path.split('.').pop()];
        if (type !== undefined && kind && !kind.test(type))
          console.info('cradlewick: ' + path + ' came as ' + (type || 'no type') + '; kept, its bytes are the build\'s');
        return '';
      });
    }

    return {
      sizes: sizes,
      listed: function (path) { return sizes[path] !== undefined; },
      // The name a file is served under: a picture the build wrote as WebP is asked for by its
      // PNG's name, unless this browser cannot decode WebP (usePng()): the build keeps the PNG
      // beside it (files.js: cradlewickFallbacks).
      served: function (path) {
        var webp = path.replace(/\.png$/, '.webp');
        return (png && sizes[path] !== undefined) || sizes[webp] === undefined ? path : webp;
      },
      usePng: function () { png = true; },
      usingPng: function () { return png; },
      // The game's name of a served file.
      named: function (path) { return path.replace(/\.webp$/, '.png'); },
      sizeFits: sizeFits,
      check: check,
    };
  }

  // Music: decoded only when its stage wants it, and its bytes kept to decode again.
  function isMusic(path) { return /BGm\.mp3$/.test(path); }

  return { make: make, isMusic: isMusic };
})();
