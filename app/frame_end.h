// frame_end.h -- the end of a frame: its console text out, and a signal's end
//
// Standard output to a file or pipe is buffered in blocks, so a killed
// program would lose all the text that had not filled a block. Each frame
// that printed something hands its text on at its end instead; a frame that
// printed nothing costs no system call. The bytes are the same either way.
#pragma once

// Writes out what stdout holds, when it holds anything.
void FlushFrameOutput();

// The viewers: SIGTERM, SIGINT and SIGHUP end the program at the end of the
// frame they come in, with its text out, and it dies of the signal (status
// 128 + its number, as a shell expects). A second one, or a frame that has
// not ended 2 s after the first, ends it at once, with what stdout takes of
// its text. A signal ignored at start (nohup, a background job) stays
// ignored. Before the first frame.
void EndFramesOnSignals();

// FlushFrameOutput, then the end a signal asked for. The last step of Display.
void EndFrame();
