// drag.js -- turning the view by dragging on the canvas (mouse or one finger)
//
// The page's camera (WebSetCamera in web/main.cpp) turns the picture about
// the puzzle's centre: left and right about the screen's vertical axis, up and
// down about its horizontal one. It stands in front of the program's own view
// transform, so the program's view state, its spins and its console are as
// they were; a paused page draws its picture again under the new camera
// (WebRedraw). A double click or double tap puts the camera back. A press
// that does not move is a tap: it gives the canvas the keyboard, as before; a
// drag never sends a key. Links carry the camera as view=YAW,PITCH.

const DegreesPerPixel = 0.4;      // of the canvas as shown
const DragPixels = 4;             // a press that moves less is a tap
const DoubleTapMs = 350;

// The camera of the page: {yaw, pitch} in degrees, applied to the program.
export const camera = {
  yaw: 0,
  pitch: 0,
  set(yaw, pitch, program) {
    this.yaw = Math.round(yaw * 10) / 10;
    this.pitch = Math.round(pitch * 10) / 10;
    if (program)
      program.setCamera(this.yaw, this.pitch);
  },
  // view=YAW,PITCH of a link: degrees with at most one decimal; null otherwise.
  parse(text) {
    const match = /^(-?\d{1,4}(?:\.\d)?),(-?\d{1,4}(?:\.\d)?)$/.exec(text);
    return match ? {yaw: Number(match[1]), pitch: Number(match[2])} : null;
  },
  text() {
    return `${this.yaw},${this.pitch}`;
  },
  turned() {
    return this.yaw !== 0 || this.pitch !== 0;
  },
};

// Drags on canvas turn the camera of the program (program.js); redraw() draws the picture again
// when no frame is coming. While allowed() says no (a GIF being written), a drag turns nothing.
export function attachDrag(canvas, program, redraw, allowed = () => true) {
  let press = null;               // {id, x, y, yaw, pitch, dragging}
  let lastTap = null;             // {time, x, y}

  function turnTo(yaw, pitch) {
    camera.set(yaw, pitch, program);
    canvas.dataset.view = camera.text();
    redraw();
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (!event.isPrimary || event.button !== 0)
      return;
    press = {id: event.pointerId, x: event.clientX, y: event.clientY,
             yaw: camera.yaw, pitch: camera.pitch, dragging: false};
    canvas.setPointerCapture(event.pointerId);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!press || event.pointerId !== press.id || !allowed())
      return;
    const dx = event.clientX - press.x;
    const dy = event.clientY - press.y;
    if (!press.dragging && Math.hypot(dx, dy) < DragPixels)
      return;
    press.dragging = true;
    const scale = DegreesPerPixel * canvas.width / canvas.clientWidth;
    turnTo(press.yaw + dx * scale, press.pitch + dy * scale);
  });
  const release = (event) => {
    if (!press || event.pointerId !== press.id)
      return;
    const wasTap = !press.dragging;
    press = null;
    if (!wasTap || !allowed())
      return;
    const now = performance.now();
    if (lastTap && now - lastTap.time < DoubleTapMs &&
        Math.hypot(event.clientX - lastTap.x, event.clientY - lastTap.y) < 4 * DragPixels) {
      lastTap = null;
      turnTo(0, 0);
    } else {
      lastTap = {time: now, x: event.clientX, y: event.clientY};
    }
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', (event) => {
    if (press && event.pointerId === press.id)
      press = null;
  });
  canvas.dataset.view = camera.text();
  if (camera.turned())
    program.setCamera(camera.yaw, camera.pitch);
}
