// viewer_window.cpp -- the viewers' GLUT window, main loop and buffer swap
//
// Nothing paces the frames: no timer and no swap interval. Apart from the
// frame cycle of app/viewer.cpp, so that a program that draws without a
// window (the replay) links no GLUT.
#include "app/viewer.h"

#include <GL/glut.h>    // window, callbacks, main loop, buffer swap

#include <string>       // the window title

#include "app/frame_end.h"
#include "control/keyboard.h"
#include "diag/help.h"

void OpenViewerWindow(const char* title)
{
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WindowWidth, WindowHeight);
    glutCreateWindow(title);
    SetViewerGlState();
}

// GLUT takes its own options out of argc and argv; the program has none.
void StartViewer(int* argc, char** argv)
{
    glutInit(argc, argv);
    OpenViewerWindow((std::string(AuthorSignature) + WebLogAddress).c_str());
    StartFrameCycle();
}

void RunMainLoop()
{
    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutKeyboardFunc(Keyboard);
    glutIdleFunc(Display);
    glutMainLoop();
}

int RunViewer(int argc, char** argv)
{
    StartViewer(&argc, argv);
    RunMainLoop();
    return 0;
}

void Display()
{
    RunFrame();
    glutSwapBuffers();
    EndFrame();
}
