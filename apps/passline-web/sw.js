// Keeps the whole page in the browser's cache, so the game starts with no network after the
// first visit. The build stamps the version with a hash of the files: a new build installs a
// new cache and the next visit plays it; the old cache is removed once the new one is active.
const VERSION = '@PAGE_VERSION@';
const CACHE = 'passline-' + VERSION;
const FILES = ['./', 'index.html', 'passline.js', 'passline.wasm', 'passline.data', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('passline-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cached copy first; anything not cached (or a cache that is gone) from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
