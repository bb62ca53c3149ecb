// gl_stand_in.h -- a stand-in for the GL, GLU and GLUT calls of the frame
// cycle and the drawing, linked in place of the real libraries: no display
//
// It always counts the calls, and hashes the colours and vertices while asked
// to, without any heap allocation, so that what a frame costs or allocates is
// Vantor's own (the bench programs, the allocation and frame tests). From the
// first ClearGlCalls on it also records every call with its arguments, for the
// tests of the frame cycle and the drawing; recording allocates.
#pragma once

#include <string>
#include <vector>

// ---- counting ----

extern long GlColorCalls;   // glColor3f
extern long GlVertexCalls;  // glVertex3f
extern long GlSwapCalls;    // glutSwapBuffers
extern long GlOtherCalls;   // every other GL, GLU and GLUT call

// While GlHashing is on, every colour and vertex argument goes, bit for bit
// and in order, into GlEmittedHash (64-bit FNV-1a, a tag byte per call).
extern bool GlHashing;
extern unsigned long long GlEmittedHash;
constexpr unsigned long long GlHashStart = 14695981039346656037ull;

void ClearGlCounts();       // all four counts back to 0, the hash to GlHashStart

// ---- recording ----

struct GlCall {
    std::string name;
    std::vector<double> args;
    bool operator==(const GlCall& o) const { return name == o.name && args == o.args; }
};

extern std::vector<GlCall> GlCalls;     // every call since ClearGlCalls, in order
extern std::string GlWindowTitle;       // the title passed to glutCreateWindow
extern int GlListsReserved;             // names handed out by glGenLists

// What GLUT was given as callbacks.
extern void (*GlutDisplay)();
extern void (*GlutIdle)();
extern void (*GlutReshape)(int, int);
extern void (*GlutKeyboard)(unsigned char, int, int);

void ClearGlCalls();        // empties GlCalls and records from now on

// The calls named name, in order.
std::vector<GlCall> CallsNamed(const std::string& name);

// The names of all calls, in order.
std::vector<std::string> CallNames();
