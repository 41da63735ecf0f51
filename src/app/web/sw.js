// snailrace's service worker: keeps the page's files so the game starts and plays offline after
// the first visit. Each file is fetched from the network first (so a new build shows at once) and
// kept; without a network the kept copy answers. The score scripts are never kept: their answers
// must be live, and the game retries uploads itself.
"use strict";
const kCache = "snailrace-page";
const kFiles = ["./", "index.html", "page.js", "page.css", "snailrace.js", "snailrace.wasm", "snailrace.data", "manifest.webmanifest",
                "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin || url.pathname.endsWith(".php")) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(kCache).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
