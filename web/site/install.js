// The site's page only (not the one file): the service worker that keeps the
// page for use offline, from the site's own folder.
"use strict";
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("service-worker.js").catch(() => {
      // Private windows and some browsers have none: the page works online.
    });
  });
}
