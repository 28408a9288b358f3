// The site's page only (not the one file): the service worker that keeps the
// page for use offline, from the site's own folder. Registered once the page
// has started and the browser is idle, so that its first fetching of the
// site's files does not hold up the first screen.
"use strict";
if ("serviceWorker" in navigator && location.protocol !== "file:") {
  window.addEventListener("load", () => {
    const register = () => navigator.serviceWorker.register("service-worker.js").catch(() => {
      // Private windows and some browsers have none: the page works online.
    });
    if (window.requestIdleCallback) requestIdleCallback(register, { timeout: 3000 });
    else setTimeout(register, 1000);
  });
}
