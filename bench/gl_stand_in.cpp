// gl_stand_in.cpp -- counts, hashes or records GL, GLU and GLUT calls instead of drawing
#include "bench/gl_stand_in.h"

#include <GL/glut.h>    // the signatures being stood in for
#include <GL/glu.h>

#include <algorithm>    // copy_if
#include <cstdint>      // uint32_t: a float's bits
#include <cstring>      // memcpy
#include <initializer_list>
#include <iterator>     // back_inserter

long GlColorCalls  = 0;
long GlVertexCalls = 0;
long GlSwapCalls   = 0;
long GlOtherCalls  = 0;

bool GlHashing = false;
unsigned long long GlEmittedHash = GlHashStart;

static bool GlRecording = false;    // from the first ClearGlCalls on
std::vector<GlCall> GlCalls;
std::string GlWindowTitle;
int GlListsReserved = 0;
void (*GlutDisplay)() = nullptr;
void (*GlutIdle)() = nullptr;
void (*GlutReshape)(int, int) = nullptr;
void (*GlutKeyboard)(unsigned char, int, int) = nullptr;

// Leaves GlHashing, the recorded calls and GlListsReserved alone, so a hash can be restarted
// between frames without switching hashing on again.
void ClearGlCounts()
{
    GlColorCalls = 0;
    GlVertexCalls = 0;
    GlSwapCalls = 0;
    GlOtherCalls = 0;
    GlEmittedHash = GlHashStart;
}

void ClearGlCalls()
{
    GlCalls.clear();
    GlRecording = true;
}

// Returns copies, so the result outlives a later ClearGlCalls; it is empty when nothing matches.
std::vector<GlCall> CallsNamed(const std::string& name)
{
    std::vector<GlCall> calls;
    std::copy_if(GlCalls.begin(), GlCalls.end(), std::back_inserter(calls),
                 [&](const GlCall& call) { return call.name == name; });
    return calls;
}

std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    names.reserve(GlCalls.size());
    for (const GlCall& call : GlCalls)
        names.push_back(call.name);
    return names;
}

static void Record(const char* name, std::initializer_list<double> args = {})
{
    // The test comes before the string and vector are built, which keeps calls free of heap
    // allocation while recording is off.
    if (GlRecording)
        GlCalls.push_back({name, std::vector<double>(args)});
}

// Every call but the colours, the vertices and the swap.
static void Other(const char* name, std::initializer_list<double> args = {})
{
    GlOtherCalls++;
    Record(name, args);
}

static void HashByte(unsigned int byte)
{
    // FNV-1a order: xor first, then multiply by the 64-bit prime. The product wraps modulo 2^64,
    // which unsigned arithmetic defines.
    GlEmittedHash = (GlEmittedHash ^ byte) * 1099511628211ull;
}

static void HashFloat(float value)
{
    // Copying the bits avoids an aliasing violation and tells 0.0 from -0.0. Shifting takes the
    // low byte first whatever the host's byte order: 1.0f is 0x3f800000 and goes in as 00, 00, 80,
    // 3f.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 32; shift += 8)
        HashByte((bits >> shift) & 0xffu);
}

// The tag keeps a colour and a vertex with equal arguments apart; each call adds 13 bytes, one for
// the tag and four per float.
static void HashCall(char tag, float a, float b, float c)
{
    HashByte(static_cast<unsigned char>(tag));
    HashFloat(a);
    HashFloat(b);
    HashFloat(c);
}

extern "C" {

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    GlColorCalls++;
    if (GlHashing)
        HashCall('c', r, g, b);
    Record("glColor3f", {r, g, b});
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    GlVertexCalls++;
    if (GlHashing)
        HashCall('v', x, y, z);
    Record("glVertex3f", {x, y, z});
}

void glutSwapBuffers()
{
    GlSwapCalls++;
    Record("glutSwapBuffers");
}

void glBegin(GLenum mode) { Other("glBegin", {double(mode)}); }
void glEnd() { Other("glEnd"); }
void glEnable(GLenum cap) { Other("glEnable", {double(cap)}); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { Other("glClearColor", {r, g, b, a}); }
void glBlendFunc(GLenum s, GLenum d) { Other("glBlendFunc", {double(s), double(d)}); }
void glPolygonMode(GLenum face, GLenum mode) { Other("glPolygonMode", {double(face), double(mode)}); }
void glMatrixMode(GLenum mode) { Other("glMatrixMode", {double(mode)}); }
void glLoadIdentity() { Other("glLoadIdentity"); }
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) { Other("glViewport", {double(x), double(y), double(w), double(h)}); }
void glPointSize(GLfloat size) { Other("glPointSize", {size}); }
void glRotatef(GLfloat a, GLfloat x, GLfloat y, GLfloat z) { Other("glRotatef", {a, x, y, z}); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { Other("glTranslatef", {x, y, z}); }
void glClear(GLbitfield mask) { Other("glClear", {double(mask)}); }
void glPushMatrix() { Other("glPushMatrix"); }
void glPopMatrix() { Other("glPopMatrix"); }
void glCallList(GLuint list) { Other("glCallList", {double(list)}); }
void glFlush() { Other("glFlush"); }
GLuint glGenLists(GLsizei range)
{
    Other("glGenLists", {double(range)});
    // The total is raised before the name is formed, so two requests for one list each return 41
    // and then 42.
    GlListsReserved += range;
    return 40 + GlListsReserved;    // any nonzero name
}
void glNewList(GLuint list, GLenum mode) { Other("glNewList", {double(list), double(mode)}); }
void glEndList() { Other("glEndList"); }

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    Other("gluPerspective", {fovy, aspect, zNear, zFar});
}

void glutInit(int* argc, char**) { Other("glutInit", {double(*argc)}); }
void glutInitDisplayMode(unsigned int mode) { Other("glutInitDisplayMode", {double(mode)}); }
void glutInitWindowSize(int w, int h) { Other("glutInitWindowSize", {double(w), double(h)}); }
int glutCreateWindow(const char* title)
{
    Other("glutCreateWindow");
    // Recorded arguments are numbers only, so the title is kept separately, as a copy.
    GlWindowTitle = title;
    return 1;
}
// The callback is stored, never called from here; the record holds just the name of the
// registration.
void glutDisplayFunc(void (*f)()) { Other("glutDisplayFunc"); GlutDisplay = f; }
void glutReshapeFunc(void (*f)(int, int)) { Other("glutReshapeFunc"); GlutReshape = f; }
void glutKeyboardFunc(void (*f)(unsigned char, int, int)) { Other("glutKeyboardFunc"); GlutKeyboard = f; }
void glutIdleFunc(void (*f)()) { Other("glutIdleFunc"); GlutIdle = f; }
// Returns at once, unlike GLUT's own loop, so the caller carries on and must invoke the stored
// callbacks itself.
void glutMainLoop() { Other("glutMainLoop"); }

}
