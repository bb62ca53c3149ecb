// run_limit.h -- the longest run of frames that a command line or a page's
// address may ask for
#pragma once

// vantor-replay's --frames and frame numbers, the page's frames= and key=
// (web/CMakeLists.txt reads the number from this line into page.js), and the
// FRAMES of the bench programs.
constexpr long MaxRunFrames = 10000000;
