// Keeps the game's own files, so it starts and plays offline after its first load. The build
// fills in the version and the list; a new build is a new cache and the old one is dropped.
// Only these same-origin files are answered from the cache; every other request is left alone.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `buoyline-${VERSION}`;

const scope = () => new URL(self.registration.scope);
const urlOf = (file) => new URL(file, scope()).href;

// What is missing from the cache is fetched now; the page has usually put its own downloads there
// already, so a first visit does not download the game twice.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of FILES) {
      if (!(await cache.match(urlOf(file)))) {
        const response = await fetch(new Request(urlOf(file), { cache: 'reload' }));
        if (!response.ok) throw new Error(`${file}: ${response.status}`);
        await cache.put(urlOf(file), response);
      }
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('buoyline-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const base = scope();
  if (url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return;
  let file = url.pathname.slice(base.pathname.length);
  if (file === '') file = 'index.html';
  if (!FILES.includes(file)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(urlOf(file));
    return hit || fetch(request);
  })());
});
