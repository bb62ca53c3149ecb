// virtual_display.h -- a private Xvfb for replays run without a display
#pragma once

#include <string>

// With DISPLAY set (and not empty) does nothing. Otherwise starts Xvfb on a
// free display that admits only holders of a fresh random cookie, points
// DISPLAY at it and XAUTHORITY at the cookie, which lies in an unnamed file
// in memory (no file on disk at any moment). Xvfb is on the run's clean-up
// list (run_cleanup.h), so it stops whatever ends the run; on a SIGKILL of
// the replay it still goes. On failure returns false with a one-line message.
bool EnsureDisplay(std::string& error);
