// display_guard.h -- a display that dies or stops answering ends the run
//
// Xlib ends the process itself when its connection breaks, and a stopped X
// server leaves every request waiting for ever. With the guard on, either
// ends the run with one line on stderr and status 1, the run's clean-up
// done (run_cleanup.h): no pending picture left, the private Xvfb stopped.
#pragma once

constexpr int DisplayAnswerSeconds = 30;    // the longest the display may keep the run waiting

// The time limit: DisplayAnswerSeconds, or the whole number of seconds from 1
// to DisplayAnswerSeconds in VANTOR_REPLAY_DISPLAY_TIMEOUT.
int DisplayTimeLimit();

// Before the display is opened: Xlib's fatal I/O error goes through the
// replay, and a watch starts that ends the run once DisplayTimeLimit seconds
// pass without DisplayAnswered.
void GuardDisplay();

// After each wait on the display (the window shown, each frame): the time
// limit starts again. A clock read and a store, no system call.
void DisplayAnswered();
