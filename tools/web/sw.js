// The service worker: keeps the page's files so that the game starts and
// plays without a network after the first visit, progress included (that
// lives in IndexedDB, not here).
//
// The build (package.mjs) writes the list of files and the cache's name,
// "slidora-" and a hash of every kept file. A new build is a new worker: the
// browser finds it on the next visit, it stores the new files in a cache of
// its own, takes over at once and deletes every older "slidora-" cache. The
// page already running keeps the code it has; the one after uses the new.
const CACHE = '%CACHE%';
const FILES = ['%FILES%'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // A versioned address ("slidora.wasm?v=…") never changes its bytes: the
    // browser's own cache, which the visit just filled, answers it. Any
    // other file is asked of the server again, since that cache may hold
    // the build before's.
    await cache.addAll(FILES.map((address) => new Request(address, { cache: address.includes('?v=') ? 'default' : 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('slidora-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page's files come from the cache; the page itself whatever its query
// ("?level=3"). Anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length);
  // Kept under its address, the version included where it has one: a
  // request for another version (another build's) goes to the network.
  const address = request.mode === 'navigate' || name === '' ? 'index.html' : name + url.search;
  if (!FILES.includes(address)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(address);
    return kept ?? fetch(request);
  })());
});
