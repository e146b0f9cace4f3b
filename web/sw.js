// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The site's service worker: serves every file of one build from that build's cache, so the
// game loads and plays with no network, and keeps whatever of the build it fetches, so a visit
// cut short is made whole by later ones. Only the build's own files go in: each is checked
// against the build's list (its size, and its type) first. The build writes the lists in.
'use strict';
var cacheName = 'cradlewick-@BUILD@';
var sizes = {@SIZES@}; // every file of the site, with its size
var core = [@CORE@]; // the page, the code and the title
var site = Object.keys(sizes);
var types = { png: /^image\/png/, mp3: /^audio\/(mpeg|mp3)/, wav: /^audio\/(x-|vnd\.)?wave?\b/ };

// The build's own file, whole: not a portal's page, a cut answer or another build's file.
function fits(path, response, bytes) {
  var type = response.headers.get('Content-Type') || '';
  var kind = types[path.split('.').pop()];
  return response.status === 200 && bytes.byteLength === sizes[path] && (kind ? kind.test(type) : !/html/.test(type) ||
    /\.html$/.test(path));
}

// Tells the open pages that the site cannot be kept (the browser's storage is full or refused).
function tell(e) {
  self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (pages) {
    pages.forEach(function (page) { page.postMessage({ noOfflineCopy: e.name + ': ' + e.message }); });
  });
}

function keep(cache, path, response) {
  return response.arrayBuffer().then(function (bytes) {
    if (!fits(path, response, bytes)) throw new Error(path + ' is not this build\'s file');
    var type = response.headers.get('Content-Type') || 'application/octet-stream';
    return cache.put(path, new Response(bytes, { headers: { 'Content-Type': type } })).catch(function (e) {
      tell(e);
      throw e;
    });
  });
}

// From the network, never the HTTP cache (which may hold an older build's file under the same
// name): the server confirms or replaces what the browser holds. A few tries, growing apart.
function fetchWhole(cache, path, tries) {
  return fetch(path, { cache: 'no-cache' }).then(function (response) {
    return keep(cache, path, response);
  }).catch(function (e) {
    if (tries <= 1 || e.name === 'QuotaExceededError') throw e;
    return new Promise(function (resolve) { setTimeout(resolve, 2000 / tries); }).then(function () {
      return fetchWhole(cache, path, tries - 1);
    });
  });
}

// A first visit's page stores the pictures and sounds itself as it streams them, so the worker
// fetches only what came before it. A new build fetches its whole site before it may take
// over: its cache is never part old, part new. A failed install leaves the old build in
// charge; the browser tries again on a later visit, and the page when the network returns.
self.addEventListener('install', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    var update = names.some(function (n) { return /^cradlewick-/.test(n) && n !== cacheName; });
    return caches.open(cacheName).then(function (cache) {
      var list = update ? site : core, at = 0;
      function worker() {
        if (at >= list.length) return Promise.resolve();
        var path = list[at++];
        return cache.match(path).then(function (hit) {
          return hit || fetchWhole(cache, path, 3);
        }).then(worker);
      }
      return Promise.all([worker(), worker(), worker(), worker()]);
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

// A page asks a waiting worker to take over when no tab is in play.
self.addEventListener('message', function (event) {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  var scope = self.registration.scope;
  var path = request.mode === 'navigate' ? 'index.html' : request.url.split(/[?#]/)[0].slice(scope.length);
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(path, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (sizes[path] !== undefined && response.status === 200)
          event.waitUntil(keep(cache, path, response.clone()).catch(function () {}));
        return response;
      });
    });
  }));
});
