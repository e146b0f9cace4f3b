// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker: serves every file of one build from that build's cache, so the
// game loads and plays with no network. The build writes the lists and the build's id in.
'use strict';
var cacheName = 'cradlewick-@BUILD@';
var core = [@CORE@]; // the page, the code and the title
var site = core.concat([@FILES@].filter(function (f) { return core.indexOf(f) < 0; }));

// A first visit's page stores the pictures and sounds itself as it streams them, so the
// worker fetches only what came before it. A new build fetches its whole site before it may
// take over: its cache is never part old, part new.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    var update = names.some(function (n) { return /^cradlewick-/.test(n) && n !== cacheName; });
    return caches.open(cacheName).then(function (cache) {
      return cache.addAll(update ? site : core);
    });
  }));
});

// The old builds' caches go once this build is in charge.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return /^cradlewick-/.test(n) && n !== cacheName;
    }).map(function (n) { return caches.delete(n); }));
  }));
});

// The page asks a waiting worker to take over when it opens.
self.addEventListener('message', function (event) {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  var key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
