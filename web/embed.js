// embed.js -- embed.html: one player, the picture and the transport, with the
// parameters of the page's address as its attributes (a link's parameters)
import './player-element.js';

const player = document.getElementById('player');
for (const [name, value] of new URLSearchParams(window.location.search))
  player.setAttribute(name, value);
