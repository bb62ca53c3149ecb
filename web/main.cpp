// main.cpp -- the entry point of the two pages, vantor.html and vantor-manual.html
//
// Start-up is the desktop's up to the callbacks. Then main returns, and the
// page runs the frame cycle itself: one WebFrame per animation frame, each key
// through WebKey between frames (a GLUT main loop would return at once in a
// browser, and its idle callback is not tied to the animation frames). The
// keyboard callback stays unregistered, so that keys reach the program only
// while the canvas has the focus. Esc ends the program through exit(0), which
// the page sees and answers by stopping the frame cycle for good.
#include <GL/glut.h>        // glutReshapeFunc
#include <emscripten.h>     // EMSCRIPTEN_KEEPALIVE: the page calls these two

#include <cstdio>           // setvbuf, fflush: the console in one run of bytes per call

#include "app/viewer.h"
#include "control/keyboard.h"

// What a frame or a key prints waits here and reaches the page in one run of
// bytes as the call returns, also the text of a line still open; exit (Esc)
// writes out what is left, as it always does.
static char ConsoleBuffer[1 << 16];

extern "C" EMSCRIPTEN_KEEPALIVE void WebFrame()
{
    Display();
    fflush(stdout);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebKey(int code)
{
    Keyboard(static_cast<unsigned char>(code), 0, 0);
    fflush(stdout);
}

int main(int argc, char** argv)
{
    setvbuf(stdout, ConsoleBuffer, _IOFBF, sizeof ConsoleBuffer);
    StartViewer(&argc, argv);
    glutReshapeFunc(Reshape);
    Reshape(WindowWidth, WindowHeight);     // the canvas is shown at its size from the start
    fflush(stdout);
    return 0;
}
