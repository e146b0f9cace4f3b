// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A newer build on the server, found when an answer unlike this build's file comes (a build
// landing under an open page answers its files in place of this one's), or when the page's
// own address names another build than its list. A page the worker serves leaves it to the
// worker (the registration is asked to look for an update, and updates.js lets it take over);
// a page with none asks the server for the build's list, past every cache.
(self.cradlewickParts = self.cradlewickParts || {}).newBuild = (function () {
  'use strict';

  // The build a list (files.js) names.
  function named(text) {
    var m = /cradlewickBuild\s*=\s*['"]([0-9a-f]+)['"]/.exec(text || '');
    return m ? m[1] : '';
  }

  // o: { build, found(theirs) (a newer build is on the server) }. Gives odd(), called after an
  // answer unlike this build's file; it looks once at a time, and no more once one is found.
  function make(o) {
    var looking = false, found = '';
    function latest() {
      var workers = navigator.serviceWorker;
      if (workers && workers.controller) {
        return workers.getRegistration().then(function (r) { return r && r.update(); }).then(function () { return ''; });
      }
      return fetch('files.js', { cache: 'no-store' }).then(function (r) { return r.ok ? r.text() : ''; }).then(named);
    }
    function odd() {
      if (looking || found) return;
      looking = true;
      latest().then(function (theirs) {
        looking = false;
        if (!theirs || theirs === o.build) return;
        found = theirs;
        o.found(theirs);
      }, function () { looking = false; });
    }
    return { odd: odd, found: function () { return !!found; } };
  }

  return { make: make, named: named };
})();
