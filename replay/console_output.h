// console_output.h -- the replay's standard output, which keeps why a write failed
//
// stdio keeps a failed write's error flag but not its errno, which any later
// call may overwrite. The replay's console text goes through a stream of its
// own on descriptor 1 that notes the errno at the write that fails; the bytes
// and their buffering are those of stdout (by lines on a terminal, else in
// blocks), so checking after each frame costs no write.
#pragma once

#include <string>

// Points stdout at the watching stream; before anything is printed.
void WatchConsoleOutput();

// True when a write of the console text has failed; reason is its strerror.
bool ConsoleOutputFailed(std::string& reason);

// Writes out what is buffered, then answers as ConsoleOutputFailed.
bool FlushConsoleOutputFailed(std::string& reason);
