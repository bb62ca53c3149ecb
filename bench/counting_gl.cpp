// counting_gl.cpp -- counts GL, GLU and GLUT calls instead of drawing
#include "bench/counting_gl.h"

#include <GL/glut.h>    // the signatures being stood in for
#include <GL/glu.h>

#include <cstdint>      // uint32_t: a float's bits
#include <cstring>      // memcpy

// Defines the library functions under their own C names, so the linker binds the frame cycle's
// calls to these bodies. Colours, vertices and swaps have counters of their own; the rest go
// through CountOther. With GlHashing on, colours and vertices also feed one running hash, so equal
// sequences of values give equal hashes. Counts and hash build up until ClearGlCounts.
long GlColorCalls  = 0;
long GlVertexCalls = 0;
long GlSwapCalls   = 0;
long GlOtherCalls  = 0;

bool GlHashing = false;
unsigned long long GlEmittedHash = GlHashStart;

// GlHashing keeps its setting, so hashing that is on carries on from the start value.
void ClearGlCounts()
{
    GlColorCalls = 0;
    GlVertexCalls = 0;
    GlSwapCalls = 0;
    GlOtherCalls = 0;
    GlEmittedHash = GlHashStart;
}

static void HashByte(unsigned int byte)
{
    // The product wraps modulo 2^64, as unsigned arithmetic does and FNV needs.
    GlEmittedHash = (GlEmittedHash ^ byte) * 1099511628211ull;
}

static void HashFloat(float value)
{
    uint32_t bits;
    // Hashing the bits tells 0.0f from -0.0f, which compare equal.
    std::memcpy(&bits, &value, sizeof bits);
    // Low byte first on any machine: 1.0f, 0x3f800000, goes in as 00 00 80 3f.
    for (int shift = 0; shift < 32; shift += 8)
        HashByte((bits >> shift) & 0xffu);
}

static void HashCall(char tag, float a, float b, float c)
{
    // The tag keeps a colour (1, 0, 0) apart from a vertex (1, 0, 0).
    HashByte(static_cast<unsigned char>(tag));
    HashFloat(a);
    HashFloat(b);
    HashFloat(c);
}

static void CountOther()
{
    GlOtherCalls++;
}

extern "C" {

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    GlColorCalls++;
    if (GlHashing)
        HashCall('c', r, g, b);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    GlVertexCalls++;
    if (GlHashing)
        HashCall('v', x, y, z);
}

void glutSwapBuffers() { GlSwapCalls++; }

void glBegin(GLenum) { CountOther(); }
void glEnd() { CountOther(); }
void glEnable(GLenum) { CountOther(); }
void glClearColor(GLclampf, GLclampf, GLclampf, GLclampf) { CountOther(); }
void glBlendFunc(GLenum, GLenum) { CountOther(); }
void glPolygonMode(GLenum, GLenum) { CountOther(); }
void glMatrixMode(GLenum) { CountOther(); }
void glLoadIdentity() { CountOther(); }
void glViewport(GLint, GLint, GLsizei, GLsizei) { CountOther(); }
void glPointSize(GLfloat) { CountOther(); }
void glRotatef(GLfloat, GLfloat, GLfloat, GLfloat) { CountOther(); }
void glTranslatef(GLfloat, GLfloat, GLfloat) { CountOther(); }
void glClear(GLbitfield) { CountOther(); }
void glPushMatrix() { CountOther(); }
void glPopMatrix() { CountOther(); }
void glCallList(GLuint) { CountOther(); }
void glFlush() { CountOther(); }
// Not 0, so CompileFaces, which reserves a list while CubeList is 0, asks only once.
GLuint glGenLists(GLsizei) { CountOther(); return 1; }
void glNewList(GLuint, GLenum) { CountOther(); }
void glEndList() { CountOther(); }

void gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) { CountOther(); }

void glutInit(int*, char**) { CountOther(); }
void glutInitDisplayMode(unsigned int) { CountOther(); }
void glutInitWindowSize(int, int) { CountOther(); }
int glutCreateWindow(const char*) { CountOther(); return 1; }
void glutDisplayFunc(void (*)()) { CountOther(); }
void glutReshapeFunc(void (*)(int, int)) { CountOther(); }
void glutKeyboardFunc(void (*)(unsigned char, int, int)) { CountOther(); }
void glutIdleFunc(void (*)()) { CountOther(); }
// Returns at once, unlike GLUT's own, so RunMainLoop returns too.
void glutMainLoop() { CountOther(); }

}
