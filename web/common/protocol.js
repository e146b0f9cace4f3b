// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the page and the service worker say to each other, and the tabs of one site among
// themselves: each message, header and channel, with who sends it and who hears it. The words
// are written here only; the rest of the code names them from here.
(self.cradlewickParts = self.cradlewickParts || {}).protocol = (function () {
  'use strict';
  return {
    // The tabs' channel (BroadcastChannel), one a site's folder (the worker's scope), so that
    // two sites in two folders of one host never meet.
    channel: function (scope) { return 'cradlewick ' + scope; },
    // On the channel. A tab about to let a new build take over asks; a tab in play answers
    // `playing`, a tab still fetching files `loading` (each holds the take-over), also when it
    // starts to play or fetch while the question is open; a tab in play says `leftPlay` as it
    // closes, and the others offer the take-over again.
    whoPlays: 'who plays',
    playing: 'playing',
    loading: 'loading',
    leftPlay: 'left play',

    // Page to a waiting worker: no open tab is in play or fetching, take over now.
    takeOver: 'take over',
    // Page to each worker of the registration: the network is back, end the pauses.
    online: 'online',
    // Page to the worker in charge: which build this tab runs, so that its files stay while it
    // is open (`says`, at its start, on an answer to `whichBuild` and back from the back/forward
    // cache), and that it is gone (`left`, as it hides into that cache or closes).
    says: function (build, scope) { return { build: build, scope: scope }; },
    left: function (scope) { return { left: true, scope: scope }; },

    // Worker to a page: say which build you run (answered with `says`).
    whichBuild: 'which build',
    // Worker to the pages: the site cannot be kept (the storage is full or refused); with
    // `updating`, an older build's copy is kept and the new one waits for room.
    noRoom: function (e, updating) { return { noOfflineCopy: e.name + ': ' + e.message, updating: !!updating }; },

    // The header on the loader's fetches: the build whose files the worker serves that page.
    buildHeader: 'Cradlewick-Build',
    // Every file of the page's head carries its build after a `?` (index.html, written by the
    // build): the worker serves that build's file, and no cache pairs two builds' files.
    buildOf: function (url) {
      var query = String(url).split('#')[0].split('?')[1] || '';
      return /^[0-9a-f]{16}$/.test(query) ? query : '';
    },
  };
})();
