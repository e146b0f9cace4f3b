// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker: serves every file of one build from that build's cache, so the
// game loads and plays with no network, and keeps whatever of the build it fetches, so a visit
// cut short is made whole by later ones. Only the build's own files go in, by the same rule as
// the page's (build-list.js: size, then SHA-256), fetched as patiently as the page fetches them
// (patient-fetch.js, the worker's policy). The build puts the scripts of web/common/ before this
// one in sw.js, and writes in its name and the list's own size and hash.
'use strict';
var build = '@BUILD@';
// Past the HTTP cache, which may hold another build's list under the same name.
importScripts('files.js?' + build);
var parts = self.cradlewickParts;
var said = parts.protocol;
var scope = self.registration.scope;
var cacheName = parts.offlineCopy.cacheName(scope, build);
// The build writes the list's own entry in place of the string.
var list = parts.buildList.make(self.cradlewickFiles.concat(self.cradlewickCore, ['@LIST@']));
var core = self.cradlewickCore.map(function (f) { return f[0]; }).concat(['files.js']); // the page, code, title
var site = Object.keys(list.sizes);
// The page's waits (the tests shorten them in the worker's address).
var waits = parts.patientFetch.waits(new URL(location.href).searchParams);
var clock = { setTimeout: setTimeout.bind(self), clearTimeout: clearTimeout.bind(self) };
var sleepers = parts.retry.sleepers(clock);

// Tells the open pages that the site cannot be kept (the browser's storage is full or refused):
// while a new build installs beside an older one, the older copy is kept and the new one waits.
var updating = false;
function tell(e) {
  self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (pages) {
    pages.forEach(function (page) { page.postMessage(said.noRoom(e, updating)); });
  });
}

function put(cache, path, blob) {
  return parts.offlineCopy.put(cache, path, blob).catch(function (e) {
    tell(e);
    throw e;
  });
}

// From the network, never the HTTP cache as it is (which may hold an older build's file under
// the same name): the server confirms or replaces what the browser holds. Asked again as the
// page asks, up to a point: a missing file, or one that never comes, fails the install.
function fetchWhole(cache, path) {
  return parts.patientFetch.fetchWhole(path, { policy: 'worker', list: list, waits: waits, clock: clock,
    sleepers: sleepers }).then(function (got) { return put(cache, path, got.blob); });
}

// A first visit's page stores the pictures and sounds itself as it streams them, so the worker
// fetches only what came before it. A new build (one with another build's cache in this
// scope) fetches its whole site before it may take over: its cache is never part old, part
// new. A failed install leaves the old build in charge, and what it fetched in its cache; the
// browser tries again on a later visit, and the page when the network returns, and that try
// fetches only the rest. The cache notes when its install began, for the tidy-up.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    updating = !!self.registration.active;
    var want = parts.offlineCopy.otherCaches(names, scope, build).length ? site : core;
    function fill(cache) {
      var at = 0;
      function worker() {
        if (at >= want.length) return Promise.resolve();
        var path = want[at++];
        return cache.match(path).then(function (hit) {
          return hit || fetchWhole(cache, path);
        }).then(worker);
      }
      return Promise.all([worker(), worker(), worker(), worker()]);
    }
    // Looked over once more, opened anew: the old worker, tidying as this install began, may
    // have taken this build's cache for an older one and deleted it under the first fill.
    function mark(cache) {
      var began = parts.offlineCopy.began;
      return cache.match(began).then(function (hit) {
        return hit || cache.put(began, new Response(String(Date.now())));
      }).then(function () { return cache; });
    }
    return caches.open(cacheName).then(mark).then(fill).then(function () { return caches.open(cacheName); })
      .then(mark).then(fill);
  }));
});

// The builds the open tabs of this scope run, as each said (by its id); a tab not yet heard
// from is asked. An older build's cache goes only when no tab of it remains, and only the
// worker in charge clears; a newer build's cache stays (offline-copy.js: stale).
var builds = {};
function inCharge() {
  var registration = self.registration;
  var state = self.serviceWorker ? self.serviceWorker.state : 'activated';
  return !registration.installing && !registration.waiting && /^activat/.test(state);
}
function tidy() {
  if (!inCharge()) return Promise.resolve();
  return self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (pages) {
    var tabs = [];
    pages.forEach(function (page) {
      var told = builds[page.id];
      if (told === undefined) page.postMessage(said.whichBuild);
      if (told !== 'elsewhere' && told !== 'gone') tabs.push(told);
    });
    var names = [], since = {};
    return caches.keys().then(function (all) {
      names = all;
      return Promise.all(all.map(function (n) {
        return caches.match(parts.offlineCopy.began, { cacheName: n }).then(function (hit) { return hit && hit.text(); })
          .then(function (time) { if (time) since[n] = +time; });
      }));
    }).then(function () {
      if (!inCharge()) return; // a new build began installing meanwhile
      var old = parts.offlineCopy.stale(names, { scope: scope, build: build, tabs: tabs, since: since });
      return Promise.all(old.map(function (n) { return caches.delete(n); }));
    });
  });
}

self.addEventListener('activate', function (event) {
  event.waitUntil(tidy());
});

self.addEventListener('message', function (event) {
  var data = event.data, from = event.source && event.source.id;
  // A page asks a waiting worker to take over when no tab is in play.
  if (data === said.takeOver) self.skipWaiting();
  // The network is back: an install's pauses end.
  if (data === said.online) sleepers.wakeAll();
  if (from && data && data.scope) {
    builds[from] = data.scope !== scope ? 'elsewhere' : data.left ? 'gone' : data.build;
    event.waitUntil(tidy());
  }
});
self.addEventListener('online', function () { sleepers.wakeAll(); });

// What a page asks for, from its own build's cache: a tab of an older build that is still open
// says which build it runs, and is served that build's files, not this one's.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  var path = request.mode === 'navigate' ? 'index.html' : request.url.split(/[?#]/)[0].slice(scope.length);
  var theirs = request.headers.get(said.buildHeader) || build;
  // A tab closed with no word (its process ended) is missed until the next page opens.
  if (request.mode === 'navigate') event.waitUntil(tidy());
  event.respondWith(caches.match(path, { cacheName: parts.offlineCopy.cacheName(scope, theirs), ignoreSearch: true })
    .then(function (hit) {
      if (hit) return hit;
      return passOn(request).then(function (response) {
        if (list.listed(path) && response.status === 200) event.waitUntil(keep(path, response.kept || response.clone()));
        return response;
      });
    }));
});

// From the network to the page, its bytes streamed as they come. The download ends when the
// page gives it up (its own watchdog) or when no bytes come for a while: a stalled answer
// never holds one of the browser's few connections to the host for ever.
function passOn(request) {
  if (request.mode === 'navigate') return fetch(request);
  var controller = new AbortController(), timer = 0;
  function watch() {
    clock.clearTimeout(timer);
    timer = clock.setTimeout(function () { controller.abort(); }, waits.stall);
  }
  function end() {
    clock.clearTimeout(timer);
    controller.abort();
  }
  if (request.signal) request.signal.addEventListener('abort', end);
  watch();
  return fetch(request, { signal: controller.signal }).then(function (response) {
    if (!response.body) {
      clock.clearTimeout(timer);
      return response;
    }
    var reader = response.clone().body.getReader();
    var body = new ReadableStream({
      pull: function (into) {
        return reader.read().then(function (step) {
          if (step.done) {
            clock.clearTimeout(timer);
            into.close();
          } else {
            watch();
            into.enqueue(step.value);
          }
        });
      },
      cancel: end,
    });
    var passed = new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
    passed.kept = response; // the other copy, for the cache
    return passed;
  }, function (e) {
    clock.clearTimeout(timer);
    throw e;
  });
}

// Into this build's cache, a file the network gave, if its bytes are the build's.
function keep(path, response) {
  return response.blob().then(function (blob) {
    return blob.arrayBuffer().then(function (bytes) {
      return list.check(path, bytes, response.headers.get('Content-Type') || '');
    }).then(function (why) {
      if (why) return;
      return caches.open(cacheName).then(function (cache) { return put(cache, path, blob); });
    });
  }).catch(function () {});
}
