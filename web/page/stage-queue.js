// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The files the game asked for, fetched in the order it asked, a few at once, a stage only
// once the files of the stages before it are in (and taken, where one is held) and while no
// earlier stage is all that may come (holdAfter), and how far the files of the stages up to
// one have come.
//
// Twice as many files are asked for as the browser has connections: it keeps the extra ones in
// its own queue, in order, and starts each as a connection frees, while the page's main thread
// may be busy (starting the game) and not yet see the last file's end. Only a file among the
// first `connections` still on their way is on the network for sure: its stall is watched from
// then (turn), or from its first bytes.
(self.cradlewickParts = self.cradlewickParts || {}).stageQueue = (function () {
  'use strict';

  function settled(e) { return e.state === 'in' || e.state === 'failed'; }

  // work(path, entry, fetched, turn) fetches and decodes one file; it calls fetched() once the
  // bytes are in (the file's place among the fetches is then free while it decodes) and settles
  // true when the file is in, false when it never comes; turn(fn) calls fn once the file is
  // surely on the network (at once, or later). arrived(path) follows each file's end.
  function make(connections, work, arrived) {
    var mostAtOnce = 2 * connections;
    // path: { stage, state ('waiting', 'fetching', 'in', 'failed'), held, got, trouble, ... }
    var entries = {};
    var waiting = [];
    var coming = []; // the files fetching whose bytes are not all in, in the order asked
    var turns = {}; // path: the call waiting for its turn
    var lastOpen = 0; // while set, files of later stages wait

    function onNetwork(path) {
      var at = coming.indexOf(path);
      return at < 0 || at < connections;
    }
    function giveTurns() {
      for (var i = 0; i < coming.length && i < connections; i++) {
        var fn = turns[coming[i]];
        delete turns[coming[i]];
        if (fn) fn();
      }
    }
    function start(path) {
      var entry = entries[path];
      entry.state = 'fetching';
      coming.push(path);
      var fetched = false;
      function free() {
        if (fetched) return;
        fetched = true;
        coming.splice(coming.indexOf(path), 1);
        delete turns[path];
        giveTurns();
        next();
      }
      function turn(fn) {
        if (onNetwork(path)) fn();
        else turns[path] = fn;
      }
      work(path, entry, free, turn).then(function (ok) {
        entry.state = ok ? 'in' : 'failed';
        entry.trouble = false;
        free();
        arrived(path);
        next();
      });
    }

    // A file waits while one of an earlier stage is on its way, or held (decoded and not yet
    // taken by the game): play waits for the earlier stage, and on a fast line the later one's
    // files would hold the main thread meanwhile.
    function behind(path) {
      var stage = entries[path].stage;
      if (lastOpen && stage > lastOpen) return true;
      for (var p in entries) {
        var e = entries[p];
        if (e.stage < stage && (e.state === 'fetching' || e.held)) return true;
      }
      return false;
    }
    function next() {
      while (coming.length < mostAtOnce && waiting.length && !behind(waiting[0])) start(waiting.shift());
    }

    return {
      entries: entries,
      request: function (path, stage) {
        if (entries[path]) return;
        entries[path] = { stage: stage, state: 'waiting', got: 0, picture: null, tries: 0, odd: 0, trouble: false,
          serverSince: 0, unlisted: false, held: false };
        waiting.push(path);
        next();
      },
      settled: function (path) { return !!entries[path] && settled(entries[path]); },
      // Whether a file that is in holds back the later stages.
      hold: function (path, on) {
        var e = entries[path];
        if (!e || e.held === on) return;
        e.held = on;
        if (!on) next();
      },
      // Files of stages after this one wait, whatever is in (0: none waits for this).
      holdAfter: function (stage) {
        if (stage === lastOpen) return;
        lastOpen = stage;
        next();
      },
      // How many files are still to be fetched or on their way (not those held for decoding).
      fetchesLeft: function () { return coming.length + waiting.length; },
      // How many files of the stages up to this one are still on their way.
      missing: function (upTo) {
        var count = 0;
        for (var path in entries) if (entries[path].stage <= upTo && !settled(entries[path])) count++;
        return count;
      },
      // The files of the stages up to `upTo`: their listed bytes (total, sizeOf(path)), the bytes in (got),
      // whether all are settled, whether any waits out a fault (stuck) and since when the
      // server has answered none but errors (server, a time; 0 when it has not).
      progress: function (upTo, sizeOf) {
        var total = 0, got = 0, all = true, stuck = false, server = 0;
        for (var path in entries) {
          var e = entries[path];
          if (e.stage > upTo) continue;
          var size = sizeOf(path) || 1;
          total += size;
          got += settled(e) ? size : Math.min(e.got, size);
          all = all && settled(e);
          stuck = stuck || e.trouble;
          if (e.trouble && e.serverSince && (!server || e.serverSince < server)) server = e.serverSince;
        }
        return { total: total, got: got, all: all, stuck: stuck, server: server };
      },
    };
  }

  return { make: make };
})();
