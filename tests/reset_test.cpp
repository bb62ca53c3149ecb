// reset_test.cpp -- the prototypes and the solved start position
#include <gtest/gtest.h>


#include "diag/trace.h"
#include "model/cube.h"
#include "model/reset.h"
#include "moves/animation.h"
#include "moves/requests.h"
#include "support.h"

// Coordinates of the solved upper layer, the shortest decimals of the doubles.
constexpr double A = 0.008819046518777768;
constexpr double B = 1.0329131240173688;
constexpr double C = 0.8989385285607591;
constexpr double D = 0.508819043686297;
// (E, F) is a corner's outer tip, at 60 degrees and a distance of the square root of 2 from the
// axis, since 0.5 + 1.5 = 2.
constexpr double E = 0.7071067811865265;
constexpr double F = 1.2247448713916014;

struct XY {
    double x, y;
};

// (x, y) of vertex pairs 0/1, 2/3, 4/5, 6/7 of the upper slots 0..3.
constexpr XY UpperEdges[4][3] = {
    {{0, 0}, {C, D}, {B, A}},
    {{0, 0}, {D, -C}, {A, -B}},
    {{0, 0}, {-B, -A}, {-C, -D}},
    {{0, 0}, {-D, C}, {-A, B}},
};
// The order of the rim vertices differs between slots. Slot 0 runs counter-clockwise, from about
// 29.5 over 60 to 90.5 degrees, and slot 2 clockwise, from 180.5 over 150 to 119.5, so the same
// vertex number is not the same point of the shape in every slot.
constexpr XY UpperCorners[4][4] = {
    {{0, 0}, {C, D}, {E, F}, {-A, B}},
    {{0, 0}, {D, -C}, {F, -E}, {B, A}},
    {{0, 0}, {-B, -A}, {-F, E}, {-D, C}},
    {{0, 0}, {A, -B}, {-E, -F}, {-C, -D}},
};

constexpr double EdgeTop = 1.0;
// This is the float 0.3f widened to double; the double 0.3 would not compare equal.
constexpr double EdgeBottom = 0.30000001192092896;
constexpr double CornerTop = 1.0 + 0.1;
// The edge's height plus 0.1, as with the tops. It is not 0.4f widened, which is a different
// double.
constexpr double CornerBottom = 0.40000001192092893;

static void ExpectVertex(const Cube& cube, int i, XY xy, double z)
{
    const Point3& v = cube.Vertex[i];
    // The coordinates must match exactly, with no tolerance, though a zero of either sign passes
    // as 0.
    EXPECT_EQ(xy.x, v.x) << "row " << cube.Type << " No." << cube.No << " vertex " << i;
    EXPECT_EQ(xy.y, v.y) << "row " << cube.Type << " No." << cube.No << " vertex " << i;
    EXPECT_EQ(z, v.z) << "row " << cube.Type << " No." << cube.No << " vertex " << i;
}

using Reset = ProgramTest;

TEST_F(Reset, BuildsTheVertexTableExactly)
{
    for (int slot = 0; slot < 4; slot++) {
        for (int layer = 0; layer < 2; layer++) {
            // The bottom layer has the upper one's x and y with z negated. The even vertex of a
            // pair is therefore on the outer face in both layers, for an edge at 1.0 or -1.0, and
            // the odd one on the face towards the middle.
            const double sign = layer == 0 ? 1.0 : -1.0;
            const Cube& edge = Cubes[EdgeType][slot + 4 * layer];
            const Cube& corner = Cubes[CornerType][slot + 4 * layer];
            for (int pair = 0; pair < 3; pair++) {
                ExpectVertex(edge, 2 * pair, UpperEdges[slot][pair], sign * EdgeTop);
                ExpectVertex(edge, 2 * pair + 1, UpperEdges[slot][pair], sign * EdgeBottom);
            }
            for (int pair = 0; pair < 4; pair++) {
                ExpectVertex(corner, 2 * pair, UpperCorners[slot][pair], sign * CornerTop);
                ExpectVertex(corner, 2 * pair + 1, UpperCorners[slot][pair], sign * CornerBottom);
            }
        }
    }
}

TEST_F(Reset, SetsTheShapeValuesAndTypes)
{
    for (int t = 0; t < CubeTypes; t++) {
        for (const Cube& cube : Cubes[t]) {
            EXPECT_EQ(t, cube.Type);
            EXPECT_EQ(0.0f, cube.AxisCoord);
            EXPECT_EQ(1.0f, cube.OuterCoord);
            EXPECT_EQ(0.258819043636322f, cube.SideCoord);
            EXPECT_EQ(0.30000001192092896, static_cast<double>(cube.BottomCoord));
        }
    }
}

enum Colour { Grey, Green, Red, Pink, Yellow, Blue };
// Indexed by Colour, so the entries must stay in the order of the enum.
constexpr Rgb Rgbs[] = {
    {0.8f, 0.8f, 0.8f}, {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f},
    {1.0f, 0.5f, 0.5f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.8f},
};
// Slots 4 to 7 repeat slots 0 to 3 with grey and green exchanged. Edges and corners share the
// table.
constexpr Colour SlotColours[8][6] = {
    {Grey, Green, Red, Pink, Yellow, Blue},
    {Grey, Green, Red, Yellow, Blue, Pink},
    {Grey, Green, Pink, Red, Blue, Yellow},
    {Grey, Green, Pink, Yellow, Red, Blue},
    {Green, Grey, Red, Pink, Yellow, Blue},
    {Green, Grey, Red, Yellow, Blue, Pink},
    {Green, Grey, Pink, Red, Blue, Yellow},
    {Green, Grey, Pink, Yellow, Red, Blue},
};

TEST_F(Reset, ColoursEverySlotAsTheTableSays)
{
    for (int t = 0; t < CubeTypes; t++) {
        for (int s = 0; s < CubeSlots; s++) {
            for (int i = 0; i < 6; i++) {
                const Rgb& got = Cubes[t][s].FaceColor[i];
                const Rgb& want = Rgbs[SlotColours[s][i]];
                EXPECT_EQ(want.r, got.r) << "row " << t << " slot " << s << " entry " << i;
                EXPECT_EQ(want.g, got.g) << "row " << t << " slot " << s << " entry " << i;
                EXPECT_EQ(want.b, got.b) << "row " << t << " slot " << s << " entry " << i;
            }
        }
    }
    EXPECT_EQ(0.800000011920929, static_cast<double>(Rgbs[Grey].r));
}

TEST_F(Reset, LeavesTheStateIdleWithTheResetTurnInTheRevolveAngle)
{
    for (int t = 0; t < CubeTypes; t++) {
        for (const Cube& cube : Cubes[t]) {
            EXPECT_EQ(0, cube.Frame);
            EXPECT_EQ(0, cube.State.bMove + cube.State.bAnim + cube.State.DoRotate + cube.State.DoRevolve);
            EXPECT_EQ(0.0f, cube.State.CurrentRotateAngle);
            EXPECT_EQ(0.0f, cube.State.TargetRotateAngle);
            EXPECT_EQ(0.0f, cube.State.TargetRevolveAngle);
            // An idle piece can hold a revolve angle other than zero, so whether it moves has to
            // be told from the marks and not from this angle.
            EXPECT_EQ(t == 0 ? 90.0f : 120.0f, cube.State.CurrentRevolveAngle);
        }
    }
}

TEST_F(Reset, TwoResetsInARowAreBitIdentical)
{
    // The puzzle has been reset once before the snapshot. A second reset that went on from the
    // pieces it found, instead of building them anew, would show up here as a difference.
    const PuzzleSnapshot first;
    ResetCubes();
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++)
            ExpectSameRecord(first.cubes[t][s], Cubes[t][s]);
}

TEST_F(Reset, TracesOneLinePerPieceOnlyWithDebugPrint)
{
    EXPECT_EQ("", CaptureOutput(ResetCubes));
    DebugPrint = true;
    std::string expected;
    // One line for each of the sixteen pieces, two rows of eight slots.
    for (int i = 0; i < 16; i++)
        expected += "AllRotateAngleZ-XY-15\n";
    EXPECT_EQ(expected, CaptureOutput(ResetCubes));
}

TEST_F(Reset, DuringAMoveRebuildsThePuzzleAndOpensTheLock)
{
    // Taken before the request, so the reset must also undo the snaps that the legality test made.
    const PuzzleSnapshot solved;
    DoActionCubeRevolve();
    StepFrames(7);
    ASSERT_TRUE(AnyCubeMoving());
    ResetCubes();
    EXPECT_FALSE(AnyCubeMoving());
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++)
            ExpectSameRecord(solved.cubes[t][s], Cubes[t][s]);
}

TEST_F(Reset, ClearingStatesStopsAMoveWhereItIs)
{
    DoActionCubeRotateUp(30);
    StepFrames(4);
    // Set by hand so that there is surely a value other than zero for ClearCubeStates to clear.
    Cubes[EdgeType][0].Frame = 5;
    const PuzzleSnapshot turning;
    ClearCubeStates();
    EXPECT_FALSE(AnyCubeMoving());
    for (int t = 0; t < CubeTypes; t++) {
        for (int s = 0; s < CubeSlots; s++) {
            const Cube& cube = Cubes[t][s];
            EXPECT_TRUE(SameVertices(turning.cubes[t][s], cube));
            EXPECT_EQ(0, cube.Frame);
            // Here the two ways to idle differ: ResetCubes leaves 90 or 120 in this angle,
            // ClearCubeStates leaves 0.
            EXPECT_EQ(0.0f, cube.State.CurrentRevolveAngle);
            EXPECT_EQ(0.0f, cube.State.CurrentRotateAngle);
        }
    }
    // The turn is 15 steps of 2 degrees, so 20 more frames would be enough to finish it if any
    // mark had survived.
    StepFrames(20);
    EXPECT_TRUE(SameVertices(turning.cubes[EdgeType][0], Cubes[EdgeType][0]))
        << "nothing later completes the move";
}

TEST_F(Reset, KeepsTheLastTurnsStep)
{
    DoActionCubeRotateBottom(-30);
    ResetCubes();
    // A turn of -30 runs in steps of -2, and that step outlives both kinds of reset. After a turn,
    // then, a reset puzzle can differ in this field from one that has not turned.
    EXPECT_EQ(-2.0f, Cubes[EdgeType][4].State.ChangeRotateAngle);
    ClearCubeStates();
    EXPECT_EQ(-2.0f, Cubes[EdgeType][4].State.ChangeRotateAngle);
    EXPECT_EQ(0.0f, Cubes[EdgeType][0].State.ChangeRotateAngle) << "upper layer never turned";
}
