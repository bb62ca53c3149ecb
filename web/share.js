// share.js -- the page's session taken elsewhere: its colours, its diagram,
// and the two ways to embed it in another page
//
// "Colours" draws the pieces in another palette of the program (colours.js):
// a paused picture is drawn again at once. "Diagram" saves the SVG of the
// pieces that the picture shows (the program's, as vantor-replay --diagram
// writes it for that frame). "Embed" gives the session as it stands, as a
// link gives it (its keys, this frame, the newest one, the camera and the
// colours), once as the players' script and a <vantor-player> element, once
// as an iframe of embed.html. The players run the program by hand, so the
// demo page offers no Embed.
import {colours} from './colours.js';
import {writeAddress} from './links.js';

const FrameWidth = 808;           // an iframe that shows the whole picture and the transport
const FrameHeight = 680;

function escapeAttribute(text) {
  return text.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The session's link parameters as they stand, each [name, value].
function sessionParameters(timeline) {
  const link = writeAddress(window.location, timeline.recorded(), timeline.pos, timeline.end);
  return Array.from(new URL(link).searchParams);
}

// The two snippets for the site at `base` (ends with '/').
export function embedSnippets(base, parameters) {
  const attributes = parameters.map(([name, value]) => ` ${name}="${escapeAttribute(value)}"`).join('');
  const query = new URLSearchParams(parameters).toString();
  return {
    element: `<script src="${base}vantor-player.js"></script>\n<vantor-player controls${attributes}></vantor-player>`,
    frame: `<iframe src="${escapeAttribute(`${base}embed.html?${query}`)}" title="A session of the puzzle" ` +
           `width="${FrameWidth}" height="${FrameHeight}" style="border: 0"></iframe>`,
  };
}

function download(name, text, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], {type}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  URL.revokeObjectURL(link.href);
}

// program: the program's calls; player: the page's (player.js); page:
// {program, showMessage(text, isError)}.
export function attachShare(program, player, page) {
  const {timeline} = player;
  const choice = document.getElementById('palette-choice');
  const diagramButton = document.getElementById('diagram-save');
  const embedButton = document.getElementById('embed-show');
  const embedBox = document.getElementById('embed-box');

  choice.replaceChildren(...colours.names.map((name) => new Option(name, name, false, name === colours.name)));
  choice.addEventListener('change', () => {
    colours.choose(choice.value, program);
    if (!timeline.playing && timeline.pos > 0)
      timeline.goTo(timeline.pos, true);          // the picture shown, compiled in the new colours
    if (embedButton.getAttribute('aria-expanded') === 'true')
      showEmbed();
  });

  diagramButton.addEventListener('click', () => {
    const frame = timeline.pos;
    if (frame === 0) {
      page.showMessage('Diagram: frame 0 shows no pieces yet; nothing saved.', true);
      return;
    }
    const svg = program.diagram(frame);
    if (svg === null) {
      page.showMessage(`Diagram: frame ${frame} shows a piece part of the way through a move; ` +
                       'a diagram needs the puzzle at rest.', true);
      return;
    }
    download(`${page.program}-frame-${frame}.svg`, svg, 'image/svg+xml');
    page.showMessage(`Diagram of frame ${frame} saved (${svg.length} bytes).`);
  });

  function showEmbed() {
    const base = new URL('./', window.location.href).href;
    const snippets = embedSnippets(base, sessionParameters(timeline));
    document.getElementById('embed-element').value = snippets.element;
    document.getElementById('embed-frame').value = snippets.frame;
    embedBox.hidden = false;
    embedButton.setAttribute('aria-expanded', 'true');
  }

  embedButton.hidden = page.program !== 'vantor-manual';
  embedButton.addEventListener('click', () => {
    if (embedButton.getAttribute('aria-expanded') === 'true') {
      embedBox.hidden = true;
      embedButton.setAttribute('aria-expanded', 'false');
    } else {
      showEmbed();
    }
  });
}
