// The page's service worker: once the page has been loaded, it opens again
// without a network. The page's files are kept at installation, the finder
// and the grid once they have been fetched; every request goes to the
// network first, so a newer version is taken whenever the server can be
// reached, and the kept copy answers when it cannot.
"use strict";

const cacheName = "quirvel-offline";
// The build writes in the names of the window's and the page's files.
const files = ["./", "@offline_files@"];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(files))
                      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => event.waitUntil(self.clients.claim()));

// The page is static: the query of its address (a text shared to it) is for
// its script alone. A visit with one is fetched and kept without it, so that
// a long text meets no server's limit and no copy is kept per text.
function withoutQuery(request) {
  const url = new URL(request.url);
  if (request.mode !== "navigate" || url.search === "") return request;
  url.search = "";
  return new Request(url);
}

self.addEventListener("fetch", event => {
  if (event.request.method !== "GET") return;
  const request = withoutQuery(event.request);
  event.respondWith(fetch(request).then(response => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(cacheName).then(cache => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request)));
});
