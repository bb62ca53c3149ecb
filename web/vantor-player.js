// vantor-player.js -- one script tag, then any number of <vantor-player>
// elements: <script src="vantor-player.js"></script>
//
// A plain script, so that it goes into any page as it is; it loads the
// element's modules (player-element.js) from its own folder, and they load
// the program from there once, at the first player.
(function () {
  const script = document.currentScript;
  const base = script ? script.src : new URL('vantor-player.js', document.baseURI).href;
  import(new URL('player-element.js', base).href).catch((error) => {
    console.error(`vantor-player.js: the player did not load: ${error.message}`);
  });
})();
