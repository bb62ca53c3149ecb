// ending_signals.h -- how SIGTERM, SIGINT and SIGHUP end the viewers
#pragma once

// SIGTERM, SIGINT and SIGHUP end the program at the end of the frame they
// come in (EndFrame), with its text out, and it dies of the signal (status
// 128 + its number, as a shell expects). A second one, or a frame that has
// not ended 2 s after the first (Xlib blocked on a stopped X server), ends
// it at once from the handler, with what stdout takes of its text. A signal
// ignored at start (nohup, a background job) stays ignored. Before the
// first frame.
void EndFramesOnSignals();
