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

  // A newer build found is taken at once where the game has not begun or the player is not in
  // play; in play, the player is asked (notice.js). A reload that still finds this build (a
  // host's cache) is not tried again: the page says the new version is ready.
  function take(theirs, o) {
    o.shown();
    var again = false;
    try {
      again = sessionStorage.getItem('cradlewick-reloaded-for') === theirs;
      sessionStorage.setItem('cradlewick-reloaded-for', theirs);
    } catch (e) { /* no storage: reloaded at most as often as found */ }
    var reload = function () { location.reload(); };
    if (!again && !o.inPlay()) reload();
    else o.notice.newVersion(reload);
  }

  // o: { build, notice, shown() (the strip shows that a new version is ready), inPlay() }.
  // Gives odd(), called after an answer unlike this build's file (it looks once at a time, and
  // no more once one is found), checkPage(address) for the page's own script's address, and
  // found().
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
        take(theirs, o);
      }, function () { looking = false; });
    }
    // The page's own address names its build (index.html): a list of another build means the
    // page came from a cache that outlived its build, and the list's build is the newer.
    function checkPage(address) {
      var addressed = self.cradlewickParts.protocol.buildOf(address);
      if (!addressed || addressed === o.build || found) return;
      found = o.build;
      take(o.build, o);
    }
    return { odd: odd, checkPage: checkPage, found: function () { return !!found; } };
  }

  return { make: make, named: named };
})();
