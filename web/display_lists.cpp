// display_lists.cpp -- display lists and glBegin/glEnd for the browser's GL
//
// The browser's GL emulation has no display lists, and it wants a colour with
// every vertex. This file defines the entry points that the frame cycle and the
// drawing use for them, in place of the emulation's: glGenLists, glNewList,
// glEndList, glCallList, glBegin, glEnd, glColor3f and glVertex3f.
//
// Between glNewList and glEndList each glBegin .. glEnd batch is recorded, every
// vertex with the colour last given; glCallList draws the recorded batches in
// order, each as one interleaved vertex array with a colour per vertex. Outside
// a list a batch is drawn the same way at its glEnd. A new glNewList replaces
// the list's whole contents. As in GL, any name but 0 may be compiled;
// glGenLists hands out the first free run of names from 1 upwards.
#include <GL/gl.h>  // the entry points' declarations; the vertex-array calls that draw

#include "web/display_lists.h"

#include <map>
#include <utility>  // move: a compiled batch into its list
#include <vector>

struct ListVertex {
    GLfloat x, y, z;    // position as given to glVertex3f
    GLfloat r, g, b;    // the colour last given before it
};

struct ListBatch {
    GLenum mode;                        // the primitive of glBegin
    std::vector<ListVertex> vertices;
};

struct DisplayList {
    std::vector<ListBatch> batches;     // in the order compiled
};

static std::map<GLuint, DisplayList> Lists;     // by name; reserved names hold empty lists
static GLuint    CompilingList = 0;     // the list between glNewList and glEndList; 0 when none
static GLenum    CompileMode = GL_COMPILE;
static bool      InBatch = false;       // between glBegin and glEnd
static ListBatch OpenBatch;             // the batch being given
static GLfloat   Color[3] = {1.0f, 1.0f, 1.0f};    // GL's start colour: white

static DisplayList* FindList(GLuint list)
{
    const auto found = Lists.find(list);
    return found == Lists.end() ? nullptr : &found->second;
}

// The first of range names in a row that no list holds.
static GLuint FirstFreeNames(GLsizei range)
{
    GLuint first = 1;
    for (const auto& entry : Lists) {
        const GLuint name = entry.first;
        if (name >= first + static_cast<GLuint>(range))
            break;
        if (name >= first)
            first = name + 1;
    }
    return first;
}

// One interleaved array: the emulation's fast path.
static void DrawBatch(const ListBatch& batch)
{
    if (batch.vertices.empty())
        return;
    const ListVertex* first = batch.vertices.data();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(ListVertex), &first->x);
    glColorPointer(3, GL_FLOAT, sizeof(ListVertex), &first->r);
    glDrawArrays(batch.mode, 0, static_cast<GLsizei>(batch.vertices.size()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

extern "C" {

GLuint glGenLists(GLsizei range)
{
    if (range <= 0)
        return 0;
    const GLuint first = FirstFreeNames(range);
    for (GLsizei i = 0; i < range; i++)
        Lists.emplace(first + static_cast<GLuint>(i), DisplayList{});
    return first;
}

void glNewList(GLuint list, GLenum mode)
{
    if (list == 0)
        return;
    Lists[list].batches.clear();
    CompilingList = list;
    CompileMode = mode;
}

void glEndList()
{
    CompilingList = 0;
}

void glCallList(GLuint list)
{
    const DisplayList* found = FindList(list);
    if (!found)
        return;
    for (const ListBatch& batch : found->batches)
        DrawBatch(batch);
}

void CopyDisplayList(GLuint from, GLuint to)
{
    const DisplayList* found = FindList(from);
    Lists[to] = found ? *found : DisplayList{};
}

void glBegin(GLenum mode)
{
    InBatch = true;
    OpenBatch.mode = mode;
    OpenBatch.vertices.clear();
}

// With GL_COMPILE_AND_EXECUTE a compiled batch is drawn as well.
void glEnd()
{
    if (!InBatch)
        return;
    InBatch = false;
    DisplayList* compiling = FindList(CompilingList);
    if (!compiling || CompileMode == GL_COMPILE_AND_EXECUTE)
        DrawBatch(OpenBatch);
    if (compiling)
        compiling->batches.push_back(std::move(OpenBatch));
}

void glColor3f(GLfloat r, GLfloat g, GLfloat b)
{
    Color[0] = r;
    Color[1] = g;
    Color[2] = b;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (InBatch)
        OpenBatch.vertices.push_back({x, y, z, Color[0], Color[1], Color[2]});
}

}   // extern "C"
