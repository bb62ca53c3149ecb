// virtual_display.h -- a private Xvfb for replays run without a display
#pragma once

#include <string>

// With DISPLAY set (and not empty) does nothing. Otherwise starts Xvfb on a
// free display that admits only holders of a fresh random cookie, points
// DISPLAY at it and XAUTHORITY at the cookie's file (mode 0600, in a private
// folder under /tmp), and stops Xvfb and removes the file and folder again
// when the process ends (exit, return from main, SIGTERM, SIGINT or SIGHUP;
// on any other death Xvfb still goes). On failure returns false with a
// one-line message.
bool EnsureDisplay(std::string& error);
