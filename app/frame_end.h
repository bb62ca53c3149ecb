// frame_end.h -- the end of a frame: its console text out, and a signal's end
//
// Standard output to a file or pipe is buffered in blocks, so a killed
// program would lose all the text that had not filled a block. Each frame
// that printed something hands its text on at its end instead; a frame that
// printed nothing costs no system call. The bytes are the same either way.
#pragma once

#include <csignal>  // sig_atomic_t

// The signal that the viewers end on at the end of the frame; 0 while none
// came. Set by their handlers (app/ending_signals.cpp).
extern volatile sig_atomic_t EndingSignal;

// Writes out what stdout holds, when it holds anything.
void FlushFrameOutput();

// FlushFrameOutput, then the end a signal asked for: the program dies of it.
// The last step of Display.
void EndFrame();
