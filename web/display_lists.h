// display_lists.h -- what the page adds to the display lists of display_lists.cpp
#pragma once

#include <GL/gl.h>  // GLuint

// List `to` becomes a copy of list `from` (empty when `from` holds nothing):
// the page keeps the picture it shows aside, to draw it again.
// Defined beside the GL entry points, with their C linkage.
extern "C" void CopyDisplayList(GLuint from, GLuint to);
