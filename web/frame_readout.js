// frame_readout.js -- a timeline's frame on a slider and in a line of text
//
// While the timeline plays they follow it ten times a second: written every
// frame, they cost a layout and a paint of the page each frame, for numbers
// nobody reads at 60 a second. Once it stops, and at every step or jump,
// they show its frame at once.
const EveryMs = 100;

// slider: a range input; words: a text node. Returns show(timeline), true
// when it wrote them.
export function frameReadout(slider, words) {
  let writtenAt = -Infinity;      // performance.now() when they were last written
  return function show(timeline) {
    const now = performance.now();
    if (timeline.playing && now - writtenAt < EveryMs)
      return false;
    writtenAt = now;
    if (slider.max !== String(timeline.end))     // at the newest frame only
      slider.max = String(timeline.end);
    slider.value = String(timeline.pos);
    words.data = `frame ${timeline.pos} of ${timeline.end}`;
    return true;
  };
}
