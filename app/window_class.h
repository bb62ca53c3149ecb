// window_class.h -- the window's class (WM_CLASS), by which a desktop finds its entry
#pragma once

// Sets WM_CLASS of the current GLUT window (freeglut sets none) to the
// program's name and, capitalised, its class: "vantor", "Vantor". The
// desktop entries name the class in StartupWMClass.
void SetWindowClass(const char* name);
