// Keeps the whole page in the browser's cache, so the game starts with no network after the
// first visit. The build stamps the version with a hash of every file listed here: a new build
// is a new worker with a new cache. The first worker takes the page at once; a later one waits
// until the page asks it to take over (the player tapped "New version – tap to reload"
// between levels), so a running level is never swapped under the player's finger. The old
// cache is removed once the new worker is active.
const VERSION = '@PAGE_VERSION@';
const CACHE = 'passline-' + VERSION;
const FILES = [@PAGE_FILES@];
const PAGE = 'index.html';

self.addEventListener('install', (event) => {
  // Checked with the server, never taken from the browser's HTTP cache on trust: a host that
  // sends only Last-Modified lets the browser keep a file for a long while, and the new cache
  // must hold this build's files, not the last. A file the page has just loaded and the server
  // still has is answered "not modified" and costs no second download.
  const fill = caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))));
  event.waitUntil(fill.then(() => (self.registration.active ? undefined : self.skipWaiting())));
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('passline-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cached copy first; anything not cached (or a cache that is gone) from the network. A
// page address the cache does not know (a mistyped path, a link with extra parts) goes to the
// game's own address when the network cannot answer it, where the cached page and the files
// it names are found.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(request, { ignoreSearch: true });
    if (hit) return hit;
    try {
      return await fetch(request);
    } catch (e) {
      if (request.mode === 'navigate' && (await cache.match(PAGE))) return Response.redirect(self.registration.scope, 302);
      throw e;
    }
  }));
});
