// draw_test.cpp -- the stream of colours and vertices that the pieces emit
#include <gtest/gtest.h>

#include <climits>  // INT_MAX, INT_MIN: the ends of Frame
#include <cstring>  // memcmp: the pieces' colours

#include "bench/gl_stand_in.h"
#include "diag/dump.h"
#include "model/draw.h"
#include "model/palette.h"
#include "support.h"

// Drives DrawCubes against a recording GL and checks the calls left in GlCalls: their number,
// their order and their exact float arguments. Each piece face takes five calls, one colour and
// then four vertices, so the tests find a face by index arithmetic on that stride. GlCalls only
// grows until it is cleared, so the fixture empties it after the base SetUp, and a test that
// compares two streams clears it between them. Other tests follow what a drawing does to the
// records: Frame goes up by one, and the rest stays.
class Drawing : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ClearGlCalls();
    }
};

TEST_F(Drawing, EmitsEightyEightQuadsOfColourAndVertices)
{
    DrawCubes();
    // Eight slots, each with an edge of 5 faces and a corner of 6, give 8 * 11 = 88 quads and 440
    // calls.
    ASSERT_EQ(88u * 5, GlCalls.size());
    for (size_t i = 0; i < GlCalls.size(); i++)
        EXPECT_EQ(i % 5 == 0 ? "glColor3f" : "glVertex3f", GlCalls[i].name) << "call " << i;
}

TEST_F(Drawing, StartsWithTheTopTriangleOfTheFirstEdge)
{
    DrawCubes();
    // Held as float because the recorder widens float arguments to double; double constants would
    // differ in their low bits and fail the exact comparison.
    const float a = 0.008819046518777768f, b = 1.0329131240173688f;
    const float c = 0.8989385285607591f, d = 0.508819043686297f;
    const std::vector<GlCall> first(GlCalls.begin(), GlCalls.begin() + 5);
    // The face is a triangle sent as a quad, so its last vertex comes twice.
    const std::vector<GlCall> expected = {
        {"glColor3f", {0.8f, 0.8f, 0.8f}},
        {"glVertex3f", {0.0f, 0.0f, 1.0f}},
        {"glVertex3f", {b, a, 1.0f}},
        {"glVertex3f", {c, d, 1.0f}},
        {"glVertex3f", {c, d, 1.0f}},
    };
    EXPECT_EQ(expected, first);
}

// Faces per piece in emission order: edge 0, corner 0, edge 1, corner 1, ...
TEST_F(Drawing, InterleavesEdgesAndCornersWithTheirFaceTables)
{
    DrawCubes();
    size_t call = 0;
    for (int slot = 0; slot < CubeSlots; slot++) {
        for (int row = 0; row < CubeTypes; row++) {
            const Cube& cube = Cubes[row][slot];
            // In each row the first number indexes FaceColor and the other four index Vertex: {3,
            // 3, 5, 4, 2} is colour 3 over vertices 3, 5, 4, 2. The corner's rows take colour 3
            // before colour 2, so the order of the rows matters as well as their content.
            const std::vector<std::vector<int>> faces = row == 0
                ? std::vector<std::vector<int>>{{0, 0, 4, 2, 2}, {1, 1, 3, 5, 5}, {3, 3, 5, 4, 2},
                                                {4, 0, 1, 5, 4}, {5, 0, 1, 3, 2}}
                : std::vector<std::vector<int>>{{0, 0, 2, 4, 6}, {1, 1, 3, 5, 7}, {3, 2, 3, 5, 4},
                                                {2, 4, 5, 7, 6}, {4, 0, 1, 3, 2}, {5, 0, 1, 7, 6}};
            for (const std::vector<int>& face : faces) {
                const Rgb& rgb = cube.FaceColor[face[0]];
                EXPECT_EQ(GlCall({"glColor3f", {rgb.r, rgb.g, rgb.b}}), GlCalls[call++]);
                for (int k = 1; k <= 4; k++) {
                    const Point3& v = cube.Vertex[face[k]];
                    // Vertices are narrowed to float first, as glVertex3f receives them.
                    const GlCall vertex = {"glVertex3f", {float(v.x), float(v.y), float(v.z)}};
                    EXPECT_EQ(vertex, GlCalls[call++]) << "row " << row << " slot " << slot;
                }
            }
        }
    }
    // Catches extra calls after the last expected face.
    EXPECT_EQ(GlCalls.size(), call);
}

TEST_F(Drawing, ABottomPiecesFirstFaceIsGreenAtItsOuterSide)
{
    DrawCubes();
    // 4 slots * 11 faces * 5 calls = 220, and the corner follows the edge's 25 calls at 245.
    const size_t edge4 = 4 * (5 + 6) * 5;   // slots 0..3 of both rows come first
    const size_t corner4 = edge4 + 5 * 5;
    EXPECT_EQ(GlCall({"glColor3f", {0.0f, 1.0f, 0.0f}}), GlCalls[edge4]);
    EXPECT_EQ(-1.0, GlCalls[edge4 + 1].args[2]);
    EXPECT_EQ(GlCall({"glColor3f", {0.0f, 1.0f, 0.0f}}), GlCalls[corner4]);
    // The f suffix matters: -1.1 as a double is not the widened float that was recorded.
    EXPECT_EQ(-1.1f, GlCalls[corner4 + 1].args[2]);
}

TEST_F(Drawing, CountsFramesAndChangesNothingElse)
{
    DrawCubes();
    const std::vector<GlCall> once = GlCalls;
    // Two counters are set back so that the pieces' Frame values differ; the second stream must
    // still equal the first.
    Cubes[EdgeType][0].Frame = 0;
    Cubes[CornerType][7].Frame = 0;
    const PuzzleSnapshot before;
    ClearGlCalls();
    DrawCubes();
    EXPECT_EQ(once, GlCalls);
    for (int t = 0; t < CubeTypes; t++) {
        for (int s = 0; s < CubeSlots; s++) {
            Cube drawn = Cubes[t][s];
            EXPECT_EQ(before.cubes[t][s].Frame + 1, drawn.Frame);
            // Undoes the one expected change, so the whole record can be compared with the
            // snapshot.
            drawn.Frame--;
            ExpectSameRecord(before.cubes[t][s], drawn);
        }
    }
    DrawCubes();
    // One for each of the three DrawCubes calls, as this edge's counter was not set back above.
    EXPECT_EQ(3, Cubes[EdgeType][3].Frame);
    ResetProgramState();
    EXPECT_EQ(0, Cubes[EdgeType][3].Frame);
}

// Counted up to the largest int, then on from the smallest, printed as ever.
TEST_F(Drawing, FrameCountsUpToItsLargestValueAndThenWraps)
{
    ForEachCube([](Cube& cube) { cube.Frame = INT_MAX - 1; });
    // The middle step passes INT_MAX, where overflow of a plain signed increment is undefined in
    // C++.
    const int expected[] = {INT_MAX, INT_MIN, INT_MIN + 1};
    for (int frame : expected) {
        DrawCubes();
        ForEachCube([frame](const Cube& cube) { EXPECT_EQ(frame, cube.Frame) << "No." << cube.No; });
    }
    Cubes[CornerType][7].Frame = INT_MAX;
    DrawCubes();
    const std::string dump = CaptureOutput([] { DumpCube(Cubes[CornerType][7]); });
    EXPECT_EQ("Frame -2147483648 \n", SplitLines(dump)[1]);
}

// Another palette: every colour call its counterpart, every vertex as before,
// the pieces' own colours untouched; back to the described colours, the
// stream is the first one again.
TEST_F(Drawing, APaletteChangesOnlyTheColoursDrawn)
{
    DrawCubes();
    const std::vector<GlCall> described = GlCalls;
    const PuzzleSnapshot before;
    ClearGlCalls();
    DrawPalette = DistinctPalette;
    DrawCubes();
    const std::vector<GlCall> distinct = GlCalls;
    // Restored before the first ASSERT, which would leave the test early and keep the other
    // palette set.
    DrawPalette = DescribedPalette;
    ASSERT_EQ(described.size(), distinct.size());
    int changed = 0;
    for (size_t i = 0; i < described.size(); i++) {
        if (described[i].name != "glColor3f") {
            EXPECT_EQ(described[i], distinct[i]) << "call " << i;
            continue;
        }
        const std::vector<double>& c = described[i].args;
        // The casts back to float lose nothing, since the recorded doubles were widened from
        // floats.
        const Rgb drawn = DrawnColour({float(c[0]), float(c[1]), float(c[2])}, DistinctPalette);
        EXPECT_EQ(GlCall({"glColor3f", {drawn.r, drawn.g, drawn.b}}), distinct[i]) << "call " << i;
        changed += described[i] == distinct[i] ? 0 : 1;
    }
    EXPECT_EQ(88, changed) << "every face changes colour";
    for (int t = 0; t < CubeTypes; t++) {
        for (int s = 0; s < CubeSlots; s++) {
            EXPECT_EQ(0, memcmp(before.cubes[t][s].FaceColor, Cubes[t][s].FaceColor, sizeof Cubes[t][s].FaceColor));
            EXPECT_EQ(before.cubes[t][s].Frame + 1, Cubes[t][s].Frame) << "counted as ever";
        }
    }
    // Without this the new calls would be appended to the distinct stream and the comparison would
    // fail.
    ClearGlCalls();
    DrawCubes();
    EXPECT_EQ(described, GlCalls);
}
