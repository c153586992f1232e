// Fizzy Lab's service worker: keeps the page, its code, its content and its icon in a cache
// named after the build, with the voice of each language the page has fetched as it fetches it,
// and serves them from there, so the game starts without a network and fast with one.
// scripts/web-build writes in the build's name and the list of files; a new build is a new
// worker, which fills its own cache, takes over at once and deletes the old one: the next start
// plays the new version. The progress lives in IndexedDB, which no cache change touches.
const cacheName = 'fizzylab-FIZZY_BUILD';
const files = FIZZY_FILES;

self.addEventListener('install', event => {
  // Asked again of the server, which answers "not modified" for what the page has just
  // downloaded: a first visit downloads the game once.
  event.waitUntil(caches.open(cacheName)
      .then(cache => cache.addAll(files.map(file => new Request(file, {cache: 'no-cache'}))))
      .then(() => self.skipWaiting()));
});

// A package the page fetched when the game asked for it (a language's voice): kept with the
// build's files, for playing offline in that language. Asked again of the server, which answers
// "not modified" for what the page has just downloaded.
self.addEventListener('message', event => {
  const keep = event.data && event.data.keep;
  if (!Array.isArray(keep)) return;
  event.waitUntil(caches.open(cacheName).then(cache => Promise.all(keep.map(file =>
      cache.match(file).then(kept => kept || cache.add(new Request(file, {cache: 'no-cache'})))))));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
      .then(names => Promise.all(names.filter(name => name.startsWith('fizzylab-') &&
                                                      name !== cacheName)
                                     .map(name => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The game's own files come from the cache whatever the address options (?scene=3 is the same
// page); anything else (a test's script) goes to the network as usual.
self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
      .then(cache => cache.match(request, {ignoreSearch: true}))
      .then(kept => kept || fetch(request)));
});
