// embed.js -- embed.html: one player, the picture and the transport, with the
// parameters of the page's address as its attributes (a link's parameters).
// Only the player's own attributes are taken: any other name (an event
// handler's among them) refuses the address, and nothing plays.
import {shown} from './links.js';
import {VantorPlayer} from './player-element.js';

const player = document.getElementById('player');
const taken = VantorPlayer.observedAttributes;
const params = [...new URLSearchParams(window.location.search)];
const unknown = params.find(([name]) => !taken.includes(name));
if (unknown) {
  const refusal = document.createElement('p');
  refusal.id = 'refusal';
  refusal.setAttribute('role', 'alert');
  refusal.textContent = `embed.html: unknown parameter '${shown(unknown[0])}' (only ${taken.join(', ')}); nothing plays.`;
  player.replaceWith(refusal);
} else {
  for (const [name, value] of params)
    player.setAttribute(name, value);
}
