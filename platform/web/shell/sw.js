// Keeps a copy of the build so the game opens and plays offline. The cache's
// name carries a digest of the build's files (written at build time), so a new
// build is fetched whole and the old copy deleted once it is in place.
const CACHE = "kids-@KIDS_WEB_BUILD_DIGEST@";
const FILES = ["./", "index.html", "index.js", "index.wasm", "index.data",
               "manifest.webmanifest", "icon.svg"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("kids-") && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The scene packages come when a scene is first shown; each is kept once it
// came whole, so that scene plays offline from then on.
const isPackage = (url) => new URL(url).pathname.includes("/packs/");

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.match(event.request, {ignoreSearch: true}).then((hit) => {
    if (hit) return hit;
    return fetch(event.request).then((res) => {
      if (res.ok && isPackage(event.request.url)) {
        const copy = res.clone();
        caches.open(CACHE).then((c) => c.put(event.request, copy));
      }
      return res;
    });
  }));
});
