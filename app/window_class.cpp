// window_class.cpp -- WM_CLASS on the GLUT window, through Xlib
//
// freeglut has no call for it: its window is the drawable of the current GLX
// context. Kept apart from viewer.h, whose Display clashes with Xlib's type.
#include "app/window_class.h"

#include <GL/glx.h>         // glXGetCurrentDisplay, glXGetCurrentDrawable
#include <X11/Xutil.h>      // XClassHint, XSetClassHint

#include <cctype>           // toupper: the class from the name
#include <string>

void SetWindowClass(const char* name)
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0)
        return;
    std::string instance = name;
    std::string windowClass = instance;
    if (!windowClass.empty())
        windowClass[0] = static_cast<char>(toupper(static_cast<unsigned char>(windowClass[0])));
    XClassHint hint;
    hint.res_name = &instance[0];
    hint.res_class = &windowClass[0];
    XSetClassHint(display, window, &hint);
    XFlush(display);
}
