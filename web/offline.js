// offline.js -- registers the service worker (sw.js) once the page has loaded,
// so that the next visit opens with no network and the page can be installed.
// The browser itself looks for a new build's worker on later visits.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      if (navigator.onLine)
        console.warn(`The page will not open offline: ${error.message}`);
    });
  });
}
