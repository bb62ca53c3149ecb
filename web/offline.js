// offline.js -- registers the service worker (sw.js) once the page has loaded,
// so that the next visit opens with no network and the page can be installed.
// Every load asks for a new build, with sw.js past the HTTP cache; when one
// takes over, a page of an older build says so and offers a reload (it keeps
// its own build's files until then).
if ('serviceWorker' in navigator) {
  // The workers that have controlled the page: the one it loaded under (none
  // on a first visit, then the first to claim it), then each newer build's.
  let workers = navigator.serviceWorker.controller !== null ? 1 : 0;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    workers++;
    if (workers < 2 || document.getElementById('new-build'))
      return;
    const note = document.createElement('p');
    note.id = 'new-build';
    note.setAttribute('role', 'status');
    const reload = document.createElement('button');
    reload.type = 'button';
    reload.textContent = 'reload';
    reload.addEventListener('click', () => location.reload());
    note.append('A new version is ready: ', reload);
    document.body.prepend(note);
  });
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'})
      .then((registration) => {
        // A first visit installs its worker: nothing to look for yet (and a
        // look while it installs holds up the registration's later ones).
        if (registration.active && !registration.installing)
          registration.update().catch(() => {});    // no network: the build kept goes on
      })
      .catch((error) => {
        if (navigator.onLine)
          console.warn(`The page will not open offline: ${error.message}`);
      });
  });
}
