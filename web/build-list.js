// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The build's list of its own files and the check that an answer is one of them: not a portal's
// page, a cut answer or another build's file.
(function (name, part) {
  if (typeof module === 'object' && module.exports) module.exports = part;
  else (self.cradlewickParts = self.cradlewickParts || {})[name] = part;
})('buildList', (function () {
  'use strict';

  var types = { png: /^image\/png/, webp: /^image\/webp/, mp3: /^audio\/(mpeg|mp3)/, wav: /^audio\/(x-|vnd\.)?wave?\b/ };

  // sizes: { path: bytes } for every file the build lists.
  function make(sizes) {
    return {
      sizes: sizes,
      listed: function (path) { return sizes[path] !== undefined; },
      // The name a file is served under: a picture the build wrote as WebP is asked for by its
      // PNG's name.
      served: function (path) {
        var webp = path.replace(/\.png$/, '.webp');
        return sizes[path] === undefined && sizes[webp] !== undefined ? webp : path;
      },
      // The game's name of a served file.
      named: function (path) { return path.replace(/\.webp$/, '.png'); },
      // Whether a Content-Type fits the kind of file the path names (an HTML page fits only a page).
      typeFits: function (path, type) {
        var kind = types[path.split('.').pop()];
        return kind ? kind.test(type) : !/html/.test(type) || /\.html$/.test(path);
      },
      // Whether a whole answer's length is the listed file's (an unlisted path has no size to meet).
      sizeFits: function (path, length) { return sizes[path] === undefined || sizes[path] === length; },
    };
  }

  return { make: make };
})());
