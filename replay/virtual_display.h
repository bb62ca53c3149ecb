// virtual_display.h -- a private Xvfb for replays run without a display
#pragma once

#include <string>

// With DISPLAY set (and not empty) does nothing. Otherwise starts Xvfb on a
// free display, points DISPLAY at it and stops it again when the process ends
// (exit or return from main; it also goes if the process is killed). On
// failure returns false with a one-line message.
bool EnsureDisplay(std::string& error);
