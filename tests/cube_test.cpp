// cube_test.cpp -- the piece record and its elementary operations
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "model/cube.h"
#include "support.h"

// Checks the piece record by itself: numbering, vertex counts by type, rotations, colour
// exchanges, placement in the quadrants and mirroring. Most tests build a local Cube, set its Type
// and vertices and call one operation, so the global Cubes stay unchanged. Type governs how many
// vertices an operation touches, and several tests rest on that. Comparisons are exact where an
// operation should lose nothing, and use a tolerance where the degree conversion leaves a residue.
TEST(CubeRecords, AreNumberedBySlotInBothRows)
{
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++)
            EXPECT_EQ(s, Cubes[t][s].No) << "row " << t;
}

TEST(CubeRecords, VertexCountFollowsType)
{
    Cube cube(0);
    const int counts[][2] = {{EdgeType, 6}, {CornerType, 8}, {2, 0}, {-1, 0}};
    for (const auto& c : counts) {
        cube.Type = c[0];
        EXPECT_EQ(c[1], cube.VertexCount()) << "Type " << c[0];
    }
}

TEST(Rotation, ByZeroDegreesLeavesTheVertexBitForBit)
{
    Cube cube(0);
    Point3 v = {0.8989385285607591, -0.508819043686297, 0.30000001192092896};
    const Point3 before = v;
    cube.RotateXY(0, v);
    cube.RotateYZ(0, v);
    // Compares bytes, so that even a changed sign of zero would show, which == would let pass.
    EXPECT_EQ(0, std::memcmp(&before, &v, sizeof v));
}

// The conversion factor is not pi/180, so quarter turns leave residues near 1e-13.
TEST(Rotation, QuarterAndHalfTurnsLeaveTheirResidues)
{
    Cube cube(0);
    Point3 quarter = {1.0, 0.0, 0.5};
    cube.RotateXY(90, quarter);
    // Near a quarter turn the sine misses 1 by about half the square of the angle's error, far
    // below what a double can hold, so y is exactly 1. The cosine misses 0 by the error itself,
    // and x shows it.
    EXPECT_EQ(1.0, quarter.y);
    EXPECT_NEAR(-1.034e-13, quarter.x, 0.001e-13);
    EXPECT_EQ(0.5, quarter.z);

    Point3 half = {1.0, 0.0, 0.5};
    cube.RotateXY(180, half);
    EXPECT_EQ(-1.0, half.x);
    // Twice the angle carries twice the error, so this is double the residue of the quarter turn.
    EXPECT_NEAR(-2.07e-13, half.y, 0.01e-13);

    // RotateYZ turns y towards z and leaves x alone.
    Point3 yz = {0.25, 1.0, 0.0};
    cube.RotateYZ(90, yz);
    EXPECT_EQ(0.25, yz.x);
    EXPECT_NEAR(0.0, yz.y, 2e-13);
    EXPECT_EQ(1.0, yz.z);
}

TEST(Rotation, TwelveThirtyDegreeTurnsComeBackWithinResidue)
{
    Cube cube(0);
    Point3 v = {1.0, 0.0, 0.0};
    for (int i = 0; i < 12; i++)
        cube.RotateXY(30, v);
    EXPECT_NEAR(1.0, v.x, 5e-13);
    // A full circle collects four times the residue of a quarter turn: 4 * 1.034e-13 is about
    // 4.1e-13.
    EXPECT_NEAR(4.1e-13, v.y, 0.1e-13);
    EXPECT_NE(0.0, v.y);
}

TEST(Rotation, PositiveDegreesTurnCounterClockwise)
{
    Cube cube(0);
    Point3 v = {0.0, 1.0, 0.0};
    cube.RotateXY(30, v);
    // Starting on the y axis, a counterclockwise turn goes to negative x: -sin 30 is -0.5, and y
    // becomes cos 30, the root of 0.75.
    EXPECT_NEAR(-0.5, v.x, 1e-12);
    EXPECT_NEAR(std::sqrt(0.75), v.y, 1e-12);
}

TEST(Rotation, RotateAngleZAddsToTheRevolveAngleOncePerVertex)
{
    // Each call adds its 15 degrees to the piece's angle, so a pass over all vertices gives 6 * 15
    // or 8 * 15.
    const int expected[] = {90, 120};   // by type: 6 and 8 vertices
    for (int type : {EdgeType, CornerType}) {
        Cube cube(0);
        cube.Type = type;
        cube.State.CurrentRevolveAngle = 0.0f;
        Point3 free = {1.0, 0.0, 0.0};
        Point3 plain = free;
        for (int i = 0; i < cube.VertexCount(); i++)
            cube.RotateAngleZ(15, cube.Vertex[i]);
        EXPECT_EQ(expected[type], cube.State.CurrentRevolveAngle);
        // This call adds another 15 to the angle, so it has to follow the check above.
        cube.RotateAngleZ(15, free);
        cube.RotateXY(15, plain);
        EXPECT_EQ(0, std::memcmp(&free, &plain, sizeof free)) << "turns as RotateXY does";
    }
}

// Six distinct colours make every exchange visible.
static Cube ColouredCube()
{
    Cube cube(0);
    // The red value holds the entry's original index, which ColourOrder reads back after an
    // exchange.
    for (int i = 0; i < 6; i++)
        cube.FaceColor[i] = {static_cast<float>(i), 0.0f, 0.0f};
    return cube;
}

static std::vector<int> ColourOrder(const Cube& cube)
{
    std::vector<int> order;
    for (const Rgb& c : cube.FaceColor)
        order.push_back(static_cast<int>(c.r));
    return order;
}

TEST(Colours, EachSetMovesTheDescribedEntries)
{
    struct Case {
        void (Cube::*recolor)();
        // For example, {0, 1, 2, 4, 5, 3} says that entry 3 now holds the colour that was at entry
        // 4.
        std::vector<int> after;     // old index now at each entry
        int period;                 // applications that restore the start
    } cases[] = {
        {&Cube::RecolorQuadrant1, {0, 1, 2, 4, 5, 3}, 3},
        {&Cube::RecolorQuadrant2, {0, 1, 3, 2, 5, 4}, 2},
        {&Cube::RecolorQuadrant3, {0, 1, 3, 4, 2, 5}, 3},
        {&Cube::RecolorBottom,    {1, 0, 2, 3, 4, 5}, 2},
    };
    for (const Case& c : cases) {
        Cube cube = ColouredCube();
        (cube.*c.recolor)();
        EXPECT_EQ(c.after, ColourOrder(cube));
        // One application is already done, so the loop starts at 1: a cycle of three entries needs
        // two more.
        for (int i = 1; i < c.period; i++)
            (cube.*c.recolor)();
        EXPECT_EQ(ColourOrder(ColouredCube()), ColourOrder(cube));
    }
}

// A vertex that is no 32-bit float shows which coordinates pass through one.
TEST(Placement, RoundsTheDescribedCoordinatesTo32Bits)
{
    const double x = 0.1, y = 0.7, z = 0.3;
    // None of these decimals is exact in binary, so going through a float and back gives a
    // different double. Exact comparison then tells a rounded coordinate from an untouched one.
    const double fx = static_cast<float>(x), fy = static_cast<float>(y);
    const double fnx = static_cast<float>(-x), fny = static_cast<float>(-y);
    struct Case {
        void (Cube::*place)();
        int type;
        Point3 expected;
    } cases[] = {
        {&Cube::PlaceQuadrant0, EdgeType, {x, y, z}},
        {&Cube::PlaceQuadrant0, CornerType, {x, y, z + 0.1}},
        {&Cube::PlaceQuadrant1, EdgeType, {fy, fnx, z}},
        {&Cube::PlaceQuadrant1, CornerType, {fy, fnx, z + 0.1}},
        {&Cube::PlaceQuadrant2, EdgeType, {fnx, y, z}},
        {&Cube::PlaceQuadrant2, CornerType, {fnx, y, z + 0.1}},
        {&Cube::PlaceQuadrant3, EdgeType, {fny, fx, z}},
        {&Cube::PlaceQuadrant3, CornerType, {fny, fnx, z + 0.1}},
    };
    for (const Case& c : cases) {
        Cube cube(0);
        cube.Type = c.type;
        for (Point3& v : cube.Vertex)
            v = {x, y, z};
        (cube.*c.place)();
        for (int i = 0; i < cube.VertexCount(); i++) {
            EXPECT_EQ(c.expected.x, cube.Vertex[i].x) << "Type " << c.type << " vertex " << i;
            EXPECT_EQ(c.expected.y, cube.Vertex[i].y) << "Type " << c.type << " vertex " << i;
            EXPECT_EQ(c.expected.z, cube.Vertex[i].z) << "Type " << c.type << " vertex " << i;
        }
        // The loop above stops at VertexCount, which is 6 for an edge. Vertex 6 still holds the
        // value set before the placement, so x must be unrounded.
        if (c.type == 0) {
            EXPECT_EQ(x, cube.Vertex[6].x) << "an edge piece has no vertex 6";
        }
    }
}

TEST(Placement, FourQuarterTurnsRestoreAnEdgeAndLiftACornerEachTime)
{
    Cube edge = Cubes[EdgeType][0];
    edge.MakeEdgeCube();
    const Cube start = edge;
    // Each call takes (x, y) to (y, -x), so the vertex passes through (-x, -y) and (-y, x) and is
    // back after four.
    for (int i = 0; i < 4; i++)
        edge.PlaceQuadrant1();
    EXPECT_TRUE(SameVertices(start, edge));

    Cube corner = Cubes[CornerType][0];
    corner.MakeCornerCube();
    corner.PlaceQuadrant3();
    corner.PlaceQuadrant3();
    // Every placement of a corner lifts it by 0.1, so two take the vertex from 1.0 to 1.2.
    EXPECT_DOUBLE_EQ(1.2, corner.Vertex[0].z);
}

TEST(PieceOperations, MirrorNegatesEveryCountedZ)
{
    Cube cube(0);
    cube.MakeCornerCube();
    cube.MirrorZ();
    // Even vertices start at z 1.0 and odd ones at 0.3 as a 32-bit float, hence the long decimal.
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(i % 2 ? -0.30000001192092896 : -1.0, cube.Vertex[i].z);
}

TEST(PieceOperations, APieceOfNoKnownTypeHasNoVertices)
{
    Cube cube(0);
    for (Point3& v : cube.Vertex)
        v = {0.25, 0.5, 0.75};
    // Set after the vertices are filled: with this type VertexCount is 0, so the operations below
    // have nothing to loop over.
    cube.Type = 2;
    const Cube before = cube;
    cube.MirrorZ();
    cube.PlaceQuadrant1();
    cube.PlaceQuadrant3();
    EXPECT_TRUE(SameVertices(before, cube));
}
