// floor_window.h -- the window and frame loop of the floor programs
//
// A floor program does some of a frame's GL work and nothing else, in a window
// opened as the viewers open theirs (800 x 600, RGB, double buffering, depth,
// the same GL state and projection), and runs its frames back to back as
// vantor-replay does, with no window events between them.
#pragma once

// Usage: PROGRAM FRAMES. Opens the window, waits until it is shown, runs
// frame() and the buffer swap FRAMES times, and returns the exit status:
// 0, 1 when no window appeared, 2 on a bad argument.
int RunFloor(int argc, char** argv, void (*start)(), void (*frame)());
