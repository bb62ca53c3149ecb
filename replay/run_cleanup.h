// run_cleanup.h -- what a run has made, and its removal whatever ends the run
//
// One list: the named files not yet in place. Every way out goes through
// CleanUpRun: the return from main and exit, each signal whose default ends
// the process. Everything here may run in a signal handler or from another
// thread.
#pragma once

// First thing in main, before anything is made: catches every signal whose
// default ends the process, except those ignored at start (nohup, a
// background job's SIGINT), which stay ignored. SIGPIPE is ignored: a write
// to a closed pipe fails with EPIPE instead. Cleans up at exit as well.
void CatchEndingSignals();

// A named file that goes unless it is forgotten first; false when the list
// is full or the path too long, and then nothing is noted.
bool RememberFile(const char* path);
void ForgetFile(const char* path);

// Removes the remembered files; the first call does the work, and a call
// meanwhile from elsewhere waits for it.
void CleanUpRun();
