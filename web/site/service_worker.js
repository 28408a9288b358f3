// The site's service worker: it keeps this version's files for use offline
// and serves them from there. The page itself comes from the host whenever
// the host answers, so a new version is taken at the next visit (its files
// have new names; this worker is replaced by the new one, which keeps them
// and drops the old). Filled in by assemble_page.js: the version's name and
// its files.
"use strict";
const Version = "@BUILD@";
const Files = @FILES@;
const Kept = "catsclaw-" + Version;
const PageUrl = new URL("./", self.location).href;
// How long the page waits for the host before it opens the kept copy.
const HostWait = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(Kept)
    .then((cache) => cache.addAll(Files.map((name) => new Request(name, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("catsclaw-") && n !== Kept)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function kept(request) {
  return caches.open(Kept).then((cache) => cache.match(request, { ignoreSearch: true }));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(PageUrl)) return;
  if (request.mode === "navigate") {
    // The host's page, kept as this version's; the kept one when the host
    // does not answer (offline) or answers with an error.
    event.respondWith(new Promise((resolve) => {
      let done = false;
      const fallBack = () => {
        if (done) return;
        done = true;
        kept(PageUrl).then((page) => resolve(page || Response.error()));
      };
      const timer = setTimeout(fallBack, HostWait);
      fetch(request).then((response) => {
        clearTimeout(timer);
        if (!response.ok) return fallBack();
        if (!done) { done = true; resolve(response); }
      }, () => { clearTimeout(timer); fallBack(); });
    }));
    return;
  }
  event.respondWith(kept(request).then((hit) => hit || fetch(request)));
});
