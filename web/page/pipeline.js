// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Each file's way from the network to the game: fetched patiently (patient-fetch.js), held
// until decode-order.js says, then decoded (decode.js) into what the game takes, and put into
// the build's cache when it is the build's own (a picture once it decodes: the offline copy
// keeps only the kind of picture this browser decodes). The game names its pictures .png; the
// build may serve one as .webp (build-list.js).
(self.cradlewickParts = self.cradlewickParts || {}).pipeline = (function () {
  'use strict';

  // o: { list, cacheName, build, waits, clock, sleepers, queue (for its entries), order
  // (decode-order.js), audio() (the game's sound, once there), early (the page's own title,
  // or none), title (its path), hold(path) (a decoded picture may hold back later stages),
  // soon() and show() (the strip), noOfflineCopy(e), cannotRead(path, e), fetched() (a fetch
  // ended), odd() (an answer unlike the build's file came) }. Gives work() for the stage queue, decode() for the decode
  // order, forget() for music let go of, and storing() (files on their way to the cache).
  function make(o) {
    var parts = self.cradlewickParts;
    var isMusic = parts.buildList.isMusic;
    var decoded = {}; // path: resolve(ok) of the work waiting for its decode
    function isPicture(path) { return /\.(png|webp)$/.test(path); }
    var storing = 0;

    // Into the build's cache, only a file that is the build's own (checked as it came); a page
    // the worker serves leaves it to the worker.
    function store(path, blob) {
      if (!window.caches || (navigator.serviceWorker && navigator.serviceWorker.controller)) return;
      if (blob.size !== o.list.sizes[path]) return;
      storing++;
      caches.open(o.cacheName).then(function (cache) {
        return parts.offlineCopy.put(cache, path, blob);
      }).catch(o.noOfflineCopy).then(function () { storing--; });
    }

    // Asks until the file comes; the strip follows its bytes and its faults.
    function fetchWhole(path, entry, fetched, turn) {
      var headers = {};
      headers[parts.protocol.buildHeader] = o.build;
      return parts.patientFetch.fetchWhole(entry.served, { policy: 'page', name: path, list: o.list, waits: o.waits,
        clock: o.clock, sleepers: o.sleepers, headers: headers, onWhole: fetched, turn: turn,
        onBytes: function (got) {
          entry.got = got;
          o.soon();
        },
        onFault: function (e) {
          entry.trouble = true;
          entry.fault = e.kind;
          if (e.kind === 'odd') o.odd();
          entry.serverSince = e.server ? entry.serverSince || Date.now() : 0;
          entry.got = 0;
          o.show();
        } }).then(function (got) {
        entry.trouble = false;
        entry.unlisted = !got.listed;
        return got.blob;
      });
    }

    // One file fetched, then held until decode-order.js decodes it (its place among the fetches
    // is free from its last byte on). Music settles once its bytes are in: it is decoded when
    // wanted. Missing, it leaves a plain square or silence, as on the desktop.
    function work(path, entry, fetched, turn) {
      entry.served = o.list.served(path);
      // The title the page already shows is taken from its picture: its bytes are not asked
      // for again (the worker stores them with the page).
      var source = path === o.title && o.early ? o.early.in.then(function (picture) {
        fetched();
        entry.unlisted = true;
        return picture;
      }, function () {
        return fetchWhole(path, entry, fetched, turn).then(function (blob) {
          o.early.show(blob);
          return blob;
        });
      }) : fetchWhole(path, entry, fetched, turn);
      return source.then(function (blob) {
        if (!entry.unlisted && !isPicture(entry.served)) store(entry.served, blob); // a picture once it decodes
        o.fetched();
        entry.blob = blob;
        var settled = new Promise(function (resolve) { decoded[path] = resolve; });
        o.order.arrived(path, entry.stage);
        return isMusic(path) || settled;
      }, function (e) {
        console.warn('cradlewick: cannot load ' + path + ' (' + e.message + ')');
        return false;
      });
    }

    // A held file decoded now; a damaged one is given up as the desktop gives it up.
    function decode(path) {
      var entry = o.queue.entries[path];
      if (!entry || !entry.blob) return Promise.resolve();
      var blob = entry.blob;
      var music = isMusic(path);
      if (!music) entry.blob = null; // only music may be decoded again
      var decoding = isPicture(entry.served) ?
        parts.decode.picture(blob).then(function (bitmap) {
          if (!entry.unlisted) store(entry.served, blob);
          return bitmap;
        }, function (e) { return orPng(path, entry, e); }).then(function (bitmap) {
          entry.picture = bitmap;
          o.hold(path);
        }) :
        parts.decode.sound(o.audio(), path, blob);
      return decoding.then(function () { return true; }, function (e) {
        console.warn('cradlewick: cannot decode ' + path + ' (' + (e && e.message || e) + ')');
        // The build's own bytes: the browser, not the file, is at fault.
        if (!entry.unlisted) o.cannotRead(path, e);
        return false;
      }).then(function (ok) {
        if (decoded[path]) decoded[path](ok);
        delete decoded[path];
        var sound = o.audio();
        if (music && sound && sound.arrived) sound.arrived(path);
      });
    }

    // The build's own WebP that does not decode: this browser cannot decode WebP (Safari on
    // macOS 10.15 and older). From then on the pictures come as their PNGs, which the build
    // keeps beside them; this one is fetched again so, and stored in place of the WebP.
    function orPng(path, entry, e) {
      if (!/\.webp$/.test(entry.served) || entry.unlisted) throw e;
      if (!o.list.usingPng()) console.warn('cradlewick: this browser does not decode WebP: the pictures come as PNG');
      o.list.usePng();
      entry.served = o.list.served(path);
      if (entry.served === path && o.list.listed(path)) {
        return fetchWhole(path, entry, function () {}).then(function (blob) {
          return parts.decode.picture(blob).then(function (bitmap) {
            if (!entry.unlisted) store(entry.served, blob);
            return bitmap;
          });
        });
      }
      throw e;
    }

    // Music let go of once the game wants another: its samples go, its bytes stay.
    function forget(path) {
      var sound = o.audio();
      if (!sound) return;
      delete sound.buffers[path];
      delete sound.loops[path];
    }

    return { work: work, decode: decode, forget: forget, storing: function () { return storing; } };
  }

  return { make: make };
})();
