// fake_gl.h -- a recording stand-in for the GL, GLU and GLUT calls of the
// frame cycle and the drawing, linked in place of the real libraries
#pragma once

#include <string>
#include <vector>

struct GlCall {
    std::string name;
    std::vector<double> args;
    bool operator==(const GlCall& o) const { return name == o.name && args == o.args; }
};

extern std::vector<GlCall> GlCalls;     // every call, in order
extern std::string GlWindowTitle;       // the title passed to glutCreateWindow
extern int GlListsReserved;             // names handed out by glGenLists

// What GLUT was given as callbacks.
extern void (*GlutDisplay)();
extern void (*GlutIdle)();
extern void (*GlutReshape)(int, int);
extern void (*GlutKeyboard)(unsigned char, int, int);

void ClearGlCalls();

// The calls named name, in order.
std::vector<GlCall> CallsNamed(const std::string& name);

// The names of all calls, in order.
std::vector<std::string> CallNames();
