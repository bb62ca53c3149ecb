// after_layout.js -- a scrolling box taken to its end once the page is laid out
//
// Reading a box's scrollHeight lays the whole page out there and then, however
// little has changed. A ResizeObserver's callback comes after the browser's
// own layout of a frame and before its paint, where every height is known;
// observing an element anew reports it at the next layout. So a box asked to
// follow its end any number of times in a frame scrolls once, after its
// layout, and is at its end when the frame is painted.

// A function that takes box to its end after the next layout, if
// wanted() still says so then; scrolled(scrollTop) tells where it went.
export function scrollerToEnd(box, wanted = () => true, scrolled = () => {}) {
  const observer = new ResizeObserver(() => {
    if (!wanted())
      return;
    box.scrollTop = box.scrollHeight;
    scrolled(box.scrollTop);
  });
  return () => {
    observer.unobserve(box);
    observer.observe(box);
  };
}
