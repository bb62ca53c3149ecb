// fake_gl.cpp -- records GL, GLU and GLUT calls instead of drawing
#include "fake_gl.h"

#include <GL/glut.h>
#include <GL/glu.h>

// Defines the GL, GLU and GLUT functions so that each call is appended to GlCalls by name and
// numeric arguments, and nothing is drawn. What does not fit a list of doubles goes to globals:
// the window title and the callbacks, which a test can then invoke itself. All of this state is
// shared and lasts until it is overwritten; ClearGlCalls empties the call list alone.
std::vector<GlCall> GlCalls;
std::string GlWindowTitle;
int GlListsReserved = 0;
// Null until the matching glut...Func call stores a callback, so code under test must register
// before a test calls through it.
void (*GlutDisplay)() = nullptr;
void (*GlutIdle)() = nullptr;
void (*GlutReshape)(int, int) = nullptr;
void (*GlutKeyboard)(unsigned char, int, int) = nullptr;

// The default gives calls without arguments an empty list, which takes part in GlCall's equality.
static void Record(const char* name, std::vector<double> args = {})
{
    GlCalls.push_back({name, std::move(args)});
}

void ClearGlCalls()
{
    GlCalls.clear();
}

// Returns copies, which stay valid after ClearGlCalls or further recording.
std::vector<GlCall> CallsNamed(const std::string& name)
{
    std::vector<GlCall> calls;
    for (const GlCall& call : GlCalls)
        if (call.name == name)
            calls.push_back(call);
    return calls;
}

std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (const GlCall& call : GlCalls)
        names.push_back(call.name);
    return names;
}

extern "C" {

// Floats widen to double exactly, so a recorded argument equals the float that was passed.
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { Record("glColor3f", {r, g, b}); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { Record("glVertex3f", {x, y, z}); }
// The explicit double is needed because an integer variable inside braces would be a narrowing
// conversion, which C++ rejects.
void glBegin(GLenum mode) { Record("glBegin", {double(mode)}); }
void glEnd() { Record("glEnd"); }
void glEnable(GLenum cap) { Record("glEnable", {double(cap)}); }
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { Record("glClearColor", {r, g, b, a}); }
void glBlendFunc(GLenum s, GLenum d) { Record("glBlendFunc", {double(s), double(d)}); }
void glPolygonMode(GLenum face, GLenum mode) { Record("glPolygonMode", {double(face), double(mode)}); }
void glMatrixMode(GLenum mode) { Record("glMatrixMode", {double(mode)}); }
void glLoadIdentity() { Record("glLoadIdentity"); }
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) { Record("glViewport", {double(x), double(y), double(w), double(h)}); }
void glPointSize(GLfloat size) { Record("glPointSize", {size}); }
void glRotatef(GLfloat a, GLfloat x, GLfloat y, GLfloat z) { Record("glRotatef", {a, x, y, z}); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { Record("glTranslatef", {x, y, z}); }
void glClear(GLbitfield mask) { Record("glClear", {double(mask)}); }
void glPushMatrix() { Record("glPushMatrix"); }
void glPopMatrix() { Record("glPopMatrix"); }
// Only the call itself is recorded: the list's contents are not replayed, having been recorded
// when they were issued after glNewList.
void glCallList(GLuint list) { Record("glCallList", {double(list)}); }
void glFlush() { Record("glFlush"); }
GLuint glGenLists(GLsizei range)
{
    Record("glGenLists", {double(range)});
    // Added before the name is formed, so two calls with range 1 return 41 and then 42. The total
    // is not reset here, so names depend on earlier calls in the same process.
    GlListsReserved += range;
    return 40 + GlListsReserved;    // any nonzero name
}
void glNewList(GLuint list, GLenum mode) { Record("glNewList", {double(list), double(mode)}); }
void glEndList() { Record("glEndList"); }

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    Record("gluPerspective", {fovy, aspect, zNear, zFar});
}

// Reads the count but leaves it and the argument array as they were.
void glutInit(int* argc, char**) { Record("glutInit", {double(*argc)}); }
void glutInitDisplayMode(unsigned int mode) { Record("glutInitDisplayMode", {double(mode)}); }
void glutInitWindowSize(int w, int h) { Record("glutInitWindowSize", {double(w), double(h)}); }
int glutCreateWindow(const char* title)
{
    // Recorded without arguments, as the title is text.
    Record("glutCreateWindow");
    GlWindowTitle = title;
    return 1;
}
void glutDisplayFunc(void (*f)()) { Record("glutDisplayFunc"); GlutDisplay = f; }
void glutReshapeFunc(void (*f)(int, int)) { Record("glutReshapeFunc"); GlutReshape = f; }
void glutKeyboardFunc(void (*f)(unsigned char, int, int)) { Record("glutKeyboardFunc"); GlutKeyboard = f; }
void glutIdleFunc(void (*f)()) { Record("glutIdleFunc"); GlutIdle = f; }
// Returns at once, unlike the real loop, so the caller's start-up code runs to its end and the
// test goes on.
void glutMainLoop() { Record("glutMainLoop"); }
void glutSwapBuffers() { Record("glutSwapBuffers"); }

}
