// offscreen.h -- the replay's pictures drawn into an EGL pbuffer, no X server
//
// The frames that a picture takes are drawn with the viewers' own GL, in a
// compatibility-profile context on a pbuffer of the window's size: no
// window, no DISPLAY, no server to start, wait for or stop.
#pragma once

#include <string>

// An EGL display on Mesa's surfaceless platform, or else on the EGL device
// platform; a config of exactly 8-bit red, green and blue with a 24-bit depth
// buffer and no multisampling, with 8-bit alpha where there is one; the
// pbuffer and the context, made current. On
// failure false, with a one-line reason that names what is missing.
bool OpenOffscreen(std::string& error);
