// display_lists_test.cpp -- the browser build's display lists, run natively
// against a stand-in for the vertex-array calls that they draw with
//
// The recorder itself is plain C++ over five GL calls; the stand-in reads the
// arrays through the pointers it is given, at the moment of the draw, exactly
// as the browser's GL emulation does.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "model/draw.h"
#include "tests/support.h"

namespace {

struct DrawnVertex {
    float x, y, z, r, g, b;
    bool operator==(const DrawnVertex& o) const
    {
        return x == o.x && y == o.y && z == o.z && r == o.r && g == o.g && b == o.b;
    }
};

struct Draw {
    GLenum mode;
    std::vector<DrawnVertex> vertices;
};

struct ClientArray {
    const unsigned char* data = nullptr;
    GLsizei stride = 0;
};

std::vector<Draw> Draws;
std::set<GLenum> EnabledArrays;
ClientArray VertexArray, ColorArray;

const float* Element(const ClientArray& array, GLint index)
{
    return reinterpret_cast<const float*>(array.data + static_cast<size_t>(index) * array.stride);
}

}   // namespace

// ---- the stand-in: what the browser's emulation would draw ----

extern "C" {

void glEnableClientState(GLenum array) { EnabledArrays.insert(array); }
void glDisableClientState(GLenum array) { EnabledArrays.erase(array); }

void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    EXPECT_EQ(3, size);
    EXPECT_EQ(static_cast<GLenum>(GL_FLOAT), type);
    VertexArray = {static_cast<const unsigned char*>(pointer), stride};
}

void glColorPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    EXPECT_EQ(3, size);
    EXPECT_EQ(static_cast<GLenum>(GL_FLOAT), type);
    ColorArray = {static_cast<const unsigned char*>(pointer), stride};
}

// Both arrays must be on: a vertex without its colour is what draws garbage.
void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    EXPECT_TRUE(EnabledArrays.count(GL_VERTEX_ARRAY) && EnabledArrays.count(GL_COLOR_ARRAY));
    Draw draw{mode, {}};
    for (GLint i = first; i < first + count; i++) {
        const float* v = Element(VertexArray, i);
        const float* c = Element(ColorArray, i);
        draw.vertices.push_back({v[0], v[1], v[2], c[0], c[1], c[2]});
    }
    Draws.push_back(draw);
}

}   // extern "C"

class DisplayLists : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Draws.clear();
    }

    // Two faces: a red quad and a green one.
    static void EmitTwoQuads(float z)
    {
        glBegin(GL_QUADS);
        glColor3f(1.0f, 0.0f, 0.0f);
        glVertex3f(0.0f, 0.0f, z);
        glVertex3f(1.0f, 0.0f, z);
        glVertex3f(1.0f, 1.0f, z);
        glVertex3f(0.0f, 1.0f, z);
        glColor3f(0.0f, 1.0f, 0.0f);
        glVertex3f(0.0f, 0.0f, -z);
        glVertex3f(0.0f, 1.0f, -z);
        glVertex3f(1.0f, 1.0f, -z);
        glVertex3f(1.0f, 0.0f, -z);
        glEnd();
    }

    static std::vector<DrawnVertex> TwoQuads(float z)
    {
        return {{0, 0, z, 1, 0, 0}, {1, 0, z, 1, 0, 0}, {1, 1, z, 1, 0, 0}, {0, 1, z, 1, 0, 0},
                {0, 0, -z, 0, 1, 0}, {0, 1, -z, 0, 1, 0}, {1, 1, -z, 0, 1, 0}, {1, 0, -z, 0, 1, 0}};
    }

    static GLuint CompileTwoQuads(float z)
    {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        EmitTwoQuads(z);
        glEndList();
        return list;
    }
};

TEST_F(DisplayLists, CompilingDrawsNothingAndEachCallDrawsTheVerticesWithTheirColours)
{
    const GLuint list = CompileTwoQuads(0.5f);
    EXPECT_TRUE(Draws.empty());
    glCallList(list);
    glCallList(list);
    ASSERT_EQ(2u, Draws.size());
    for (const Draw& draw : Draws) {
        EXPECT_EQ(static_cast<GLenum>(GL_QUADS), draw.mode);
        EXPECT_EQ(TwoQuads(0.5f), draw.vertices);
    }
    EXPECT_TRUE(EnabledArrays.empty()) << "a call leaves client arrays on";
}

TEST_F(DisplayLists, ANewCompileReplacesTheWholeList)
{
    const GLuint list = CompileTwoQuads(0.5f);
    glNewList(list, GL_COMPILE);
    EmitTwoQuads(2.0f);
    glEndList();
    glCallList(list);
    ASSERT_EQ(1u, Draws.size());
    EXPECT_EQ(TwoQuads(2.0f), Draws[0].vertices);
}

TEST_F(DisplayLists, NamesComeFreshAndUnknownOnesDrawNothing)
{
    const GLuint first = glGenLists(2);
    const GLuint next = glGenLists(1);
    EXPECT_NE(0u, first);
    EXPECT_EQ(first + 2, next);
    EXPECT_EQ(0u, glGenLists(0));
    glCallList(0);
    glCallList(next + 1);
    EXPECT_TRUE(Draws.empty());
}

// As in GL, a name need not come from glGenLists; then glGenLists skips it.
TEST_F(DisplayLists, AnyNameButZeroCompiles)
{
    const GLuint start = glGenLists(1);
    const GLuint chosen = start + 1;
    glNewList(chosen, GL_COMPILE);
    EmitTwoQuads(1.0f);
    glEndList();
    EXPECT_TRUE(Draws.empty());
    glCallList(chosen);
    ASSERT_EQ(1u, Draws.size());
    EXPECT_EQ(TwoQuads(1.0f), Draws[0].vertices);
    EXPECT_EQ(chosen + 1, glGenLists(1));

    glNewList(0, GL_COMPILE);           // no list: the batch is drawn at once
    EmitTwoQuads(4.0f);
    glEndList();
    ASSERT_EQ(2u, Draws.size());
    EXPECT_EQ(TwoQuads(4.0f), Draws[1].vertices);
}

TEST_F(DisplayLists, ListsKeepTheirOwnContents)
{
    const GLuint a = CompileTwoQuads(1.0f);
    const GLuint b = CompileTwoQuads(3.0f);
    glCallList(b);
    glCallList(a);
    ASSERT_EQ(2u, Draws.size());
    EXPECT_EQ(TwoQuads(3.0f), Draws[0].vertices);
    EXPECT_EQ(TwoQuads(1.0f), Draws[1].vertices);
}

TEST_F(DisplayLists, OutsideAListABatchIsDrawnAtItsEnd)
{
    EmitTwoQuads(0.25f);
    ASSERT_EQ(1u, Draws.size());
    EXPECT_EQ(TwoQuads(0.25f), Draws[0].vertices);
}

TEST_F(DisplayLists, CompileAndExecuteDrawsAndKeeps)
{
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE_AND_EXECUTE);
    EmitTwoQuads(0.75f);
    glEndList();
    glCallList(list);
    ASSERT_EQ(2u, Draws.size());
    EXPECT_EQ(TwoQuads(0.75f), Draws[0].vertices);
    EXPECT_EQ(TwoQuads(0.75f), Draws[1].vertices);
}

// The colour last given holds for later vertices, across batches too.
TEST_F(DisplayLists, AVertexTakesTheColourLastGiven)
{
    glColor3f(0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex3f(1.0f, 2.0f, 3.0f);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex3f(4.0f, 5.0f, 6.0f);
    glColor3f(0.5f, 0.5f, 0.5f);
    glVertex3f(7.0f, 8.0f, 9.0f);
    glEnd();
    ASSERT_EQ(2u, Draws.size());
    EXPECT_EQ(std::vector<DrawnVertex>({{1, 2, 3, 0, 0, 1}}), Draws[0].vertices);
    EXPECT_EQ(static_cast<GLenum>(GL_TRIANGLES), Draws[1].mode);
    EXPECT_EQ(std::vector<DrawnVertex>({{4, 5, 6, 0, 0, 1}, {7, 8, 9, 0.5f, 0.5f, 0.5f}}), Draws[1].vertices);
}

// The frame cycle's list: the solved puzzle's 88 quads, one colour per quad on
// all four of its vertices, the same as the faces drawn directly.
TEST_F(DisplayLists, ThePuzzlesListDrawsWhatTheFacesEmit)
{
    glBegin(GL_QUADS);
    DrawCubes();
    glEnd();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    DrawCubes();
    glEnd();
    glEndList();
    glCallList(list);
    ASSERT_EQ(2u, Draws.size());
    const std::vector<DrawnVertex>& drawn = Draws[1].vertices;
    EXPECT_EQ(Draws[0].vertices, drawn);
    ASSERT_EQ(352u, drawn.size());
    const float a = 0.008819046518777768f, b = 1.0329131240173688f;
    const float c = 0.8989385285607591f, d = 0.508819043686297f;
    const std::vector<DrawnVertex> topOfFirstEdge = {
        {0, 0, 1, 0.8f, 0.8f, 0.8f}, {b, a, 1, 0.8f, 0.8f, 0.8f},
        {c, d, 1, 0.8f, 0.8f, 0.8f}, {c, d, 1, 0.8f, 0.8f, 0.8f}};
    EXPECT_EQ(topOfFirstEdge, std::vector<DrawnVertex>(drawn.begin(), drawn.begin() + 4));
    for (size_t quad = 0; quad < 88; quad++) {
        for (size_t k = 1; k < 4; k++) {
            const DrawnVertex& first = drawn[4 * quad];
            const DrawnVertex& other = drawn[4 * quad + k];
            EXPECT_TRUE(first.r == other.r && first.g == other.g && first.b == other.b) << "quad " << quad;
        }
    }
}
