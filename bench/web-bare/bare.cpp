// bare.cpp -- the yardstick of bench/web_page.mjs: a bare page, built as the
// two pages are, that draws the same 88 quads of the solved puzzle each frame
// as the pages draw a batch (web/display_lists.cpp) and does nothing else: no
// console, no keys, no frame cycle
#include <GL/glut.h>
#include <emscripten.h>     // EMSCRIPTEN_KEEPALIVE: the page calls BareFrame

#include "model/draw.h"
#include "model/reset.h"

extern "C" EMSCRIPTEN_KEEPALIVE void BareFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, -7);
    glRotatef(30, 1, 1, 1);
    glBegin(GL_QUADS);
    DrawCubes();
    glEnd();
    glFlush();
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("bare");
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.1f, 0.1f, 0.1f, 0.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, 800.0 / 600.0, 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, 800, 600);
    ResetCubes();
    return 0;
}
