// window_wait.h -- waiting for a new GLUT window to be shown and sized
#pragma once

// Lets GLUT deliver the new window's first events until it is on the screen
// and reshape has run for it once; meanwhile a redisplay draws nothing. The
// window's later reshapes go to reshape as well. False when that takes more
// than seconds.
bool WaitForWindow(void (*reshape)(int width, int height), int seconds);
