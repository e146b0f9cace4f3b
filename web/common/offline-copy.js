// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy's caches: one a build, named after the registration's scope (the site's
// folder) and the build, so that two sites in two folders of one host never meet; how a file
// goes into one; and which of a scope's caches are another build's.
(self.cradlewickParts = self.cradlewickParts || {}).offlineCopy = (function () {
  'use strict';

  function cacheName(scope, build) { return 'cradlewick ' + scope + ' ' + build; }

  // The caches of this scope's other builds, among all the origin's cache names.
  function olderCaches(names, scope, build) {
    var mine = cacheName(scope, '');
    return names.filter(function (n) { return n.indexOf(mine) === 0 && n !== cacheName(scope, build); });
  }

  // Into an open cache, a file's bytes as an answer of their own type.
  function put(cache, path, blob) {
    return cache.put(path, new Response(blob, { headers: { 'Content-Type': blob.type || 'application/octet-stream' } }));
  }

  return { cacheName: cacheName, olderCaches: olderCaches, put: put };
})();
