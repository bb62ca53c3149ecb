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
#include <emscripten.h>     // EMSCRIPTEN_KEEPALIVE: the page calls these

#include <cstdio>           // setvbuf: the console unbuffered

#include "app/viewer.h"
#include "control/keyboard.h"

extern "C" EMSCRIPTEN_KEEPALIVE void WebFrame()
{
    Display();
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebKey(int code)
{
    Keyboard(static_cast<unsigned char>(code), 0, 0);
}

// The key table, for the page's buttons and the keys it lets through: row i's
// code, key as typed and words (UTF-8); 0 and "" for a row not in the table.
static const KeyCommand* KeyRow(int i)
{
    return i >= 0 && i < KeyTableSize ? &KeyTable[i] : nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyCount()
{
    return KeyTableSize;
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyCode(int i)
{
    return KeyRow(i) ? KeyRow(i)->Code : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebKeyTyped(int i)
{
    return KeyRow(i) ? KeyRow(i)->Typed : "";
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebKeyWords(int i)
{
    return KeyRow(i) ? KeyRow(i)->Words : "";
}

// The page's console is no terminal: unbuffered, every byte reaches it at once,
// also the text of a line still open when the cycle stops.
int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    StartViewer(&argc, argv);
    glutReshapeFunc(Reshape);
    Reshape(WindowWidth, WindowHeight);     // the canvas is shown at its size from the start
    return 0;
}
