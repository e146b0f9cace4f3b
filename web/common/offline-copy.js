// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The offline copy's caches: one a build, named after the registration's scope (the site's
// folder) and the build, so that two sites in two folders of one host never meet; how a file
// goes into one; and which of a scope's caches the worker in charge deletes.
(self.cradlewickParts = self.cradlewickParts || {}).offlineCopy = (function () {
  'use strict';

  function cacheName(scope, build) { return 'cradlewick ' + scope + ' ' + build; }

  // The caches of this scope's other builds, among all the origin's cache names.
  function otherCaches(names, scope, build) {
    var mine = cacheName(scope, '');
    return names.filter(function (n) { return n.indexOf(mine) === 0 && n !== cacheName(scope, build); });
  }

  // The entry in each build's cache that says when its install began (ms since 1970, as text):
  // the caches' names cannot tell an older build from a newer one.
  var began = 'cradlewick-install-began';

  // Which of the origin's caches the worker in charge of `build` in `scope` deletes: another
  // build's, of this scope, that no open tab runs (tabs: the builds the open tabs said, with
  // undefined for one not yet heard from, which keeps every cache until it says) and whose
  // install began before this build's (since: cache name to that time; a cache without one is
  // older). A newer build's cache, installing, waiting or cut short, stays: its next try
  // fetches only the rest.
  function stale(names, o) {
    if (o.tabs.some(function (t) { return t === undefined; })) return [];
    var mine = o.since[cacheName(o.scope, o.build)];
    return otherCaches(names, o.scope, o.build).filter(function (n) {
      var theirs = o.since[n];
      var run = o.tabs.some(function (t) { return cacheName(o.scope, t) === n; });
      return !run && (theirs === undefined || (mine !== undefined && theirs < mine));
    });
  }

  // Into an open cache, a file's bytes as an answer of their own type.
  function put(cache, path, blob) {
    return cache.put(path, new Response(blob, { headers: { 'Content-Type': blob.type || 'application/octet-stream' } }));
  }

  return { cacheName: cacheName, otherCaches: otherCaches, began: began, stale: stale, put: put };
})();
