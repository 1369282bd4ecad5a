// The service worker: keeps the whole site in a cache of this build's version, so the game starts
// offline after the first visit. The page, its program and its content are served from that cache
// together, all of one build. A new build changes this file (its version); the browser installs it
// beside the running game, it caches the new files and takes over, and the next start is the new
// build. tools/web/site.mjs stamps the version and the file list.
'use strict';
var VERSION = '__BONEFALL_VERSION__';
var FILES = __BONEFALL_FILES__;
var CACHE = 'bonefall-' + VERSION;
// The program, its script and its content are fetched by the page with ?v=VERSION; the same
// address here comes out of the browser's HTTP cache instead of the network.
var VERSIONED = /^bonefall\.(js|wasm|data)$/;

function scoped(name) { return new URL(name, self.registration.scope).href; }

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (name) {
      var address = VERSIONED.test(name) ? name + '?v=' + VERSION : name;
      return fetch(new Request(scoped(address), { cache: VERSIONED.test(name) ? 'default' : 'no-cache' }))
        .then(function (response) {
          if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
          return cache.put(scoped(name), response);
        });
    }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('bonefall-') === 0 && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // Every start of the game is the page, whatever its query (?seed=3&level=2).
  var key = request.mode === 'navigate' ? scoped('index.html') : url.origin + url.pathname;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key).then(function (hit) { return hit || fetch(request); });
  }));
});
