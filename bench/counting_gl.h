// counting_gl.h -- a stand-in for the GL, GLU and GLUT calls of the frame
// cycle and the drawing that only counts them
//
// Linked in place of the real libraries: no display, no recording and no heap
// allocation, so what a frame costs or allocates is Vantor's own.
#pragma once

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
