// requests_test.cpp -- the move requests and the revolve's legality test
#include <gtest/gtest.h>

#include <cmath>

#include "diag/trace.h"
#include "model/cube.h"
#include "moves/animation.h"
#include "moves/requests.h"
#include "support.h"

// Covers the revolve's legality test and what a move request marks. Some cases hand single made-up
// pieces to AtEdge, CanRevolve and the level tests; the others send requests to the whole puzzle
// in the shared Cubes. A request marks pieces and the frames then carry them, so a case that needs
// a turned puzzle runs frames until rest before it asks for the next move: a request made while
// pieces move is ignored. Results are read from Cubes and from the text captured while DebugPrint
// is on.
static void TurnAndFinish(void (*request)(int), int angle)
{
    request(angle);
    FramesUntilRest();
}

// The count line of one legality test, with DebugPrint on for it.
static std::string LegalityOutput()
{
    DebugPrint = true;
    // The request is made for real, so when the count allows it the pieces are left moving on
    // return, and callers read the verdict from AnyCubeMoving.
    const std::string output = CaptureOutput(DoActionCubeRevolve);
    DebugPrint = false;
    return output;
}

using Legality = ProgramTest;

// The pieces at the cut are edges 1 and 3 and corners 0 and 3 with their bottom partners, eight in
// all. Each has two vertices at exactly x = 0 and two at 0.0088 to one side, and the latter give 8
// * 2 = 16 snaps.
TEST_F(Legality, TheSolvedPuzzleRevolvesAfterSnappingSixteenVertices)
{
    const std::string output = LegalityOutput();
    EXPECT_NE(std::string::npos, output.find("CanRevolveCube : Number of Cube = 8 ( 8 Expected )\n"));
    EXPECT_EQ(16, CountLinesStartingWith(output, "Omit pretty small difference from x to Zero ("));
    EXPECT_EQ(8, CountLinesStartingWith(output, "BeginRevolve\n"));
    // Edge 3 lies in the left half and does not revolve, yet it is snapped too, because the count
    // takes in the pieces on both sides of the cut.
    EXPECT_EQ(0.0, Cubes[EdgeType][3].Vertex[4].x);
    EXPECT_EQ(0.0, Cubes[CornerType][4].Vertex[6].x);
    EXPECT_TRUE(AnyCubeMoving());
}

// After one +30 turn, corners 0 and 3 of the turned layer lie across the cut. Their outer tips, at
// 60 and 240 degrees before, now stand at 90 and 270, so each still has four vertices on the plane
// and counts. But two pieces now border the cut in that layer where four did, which makes 2 + 4 =
// 6. A second turn carries both corners past the cut, and a turn of -30 brings piece boundaries
// onto it at once.
TEST_F(Legality, OneTurnBlocksTheCutAndASecondClearsIt)
{
    struct Case {
        void (*request)(int);
        int angle;
        int turns;
        int count;
    } cases[] = {
        {DoActionCubeRotateUp, 30, 1, 6},
        {DoActionCubeRotateBottom, 30, 1, 6},
        {DoActionCubeRotateUp, 30, 2, 8},
        {DoActionCubeRotateUp, -30, 1, 8},
        {DoActionCubeRotateBottom, -30, 1, 8},
    };
    for (const Case& c : cases) {
        // Turns add up in Cubes, so each case has to begin from the solved puzzle.
        ResetProgramState();
        for (int i = 0; i < c.turns; i++)
            TurnAndFinish(c.request, c.angle);
        const std::string output = LegalityOutput();
        const std::string countLine =
            "CanRevolveCube : Number of Cube = " + std::to_string(c.count) + " ( 8 Expected )\n";
        EXPECT_NE(std::string::npos, output.find(countLine)) << c.angle << " x" << c.turns;
        EXPECT_EQ(c.count == 8, AnyCubeMoving()) << c.angle << " x" << c.turns;
        if (c.count != 8) {
            EXPECT_EQ(countLine, SplitLines(output).back()) << "no message after the count";
        }
    }
}

// AtEdge writes to the vertices while it counts, before the verdict is known, and a refusal does
// not put the old values back.
TEST_F(Legality, ARefusedRevolveKeepsItsSnaps)
{
    TurnAndFinish(DoActionCubeRotateUp, 30);
    // Edge 7 is in the bottom layer, which the turn left alone, so its x is still about -0.0088.
    // Were it zero already, the check after the request would prove nothing.
    ASSERT_NE(0.0, Cubes[EdgeType][7].Vertex[4].x);
    DoActionCubeRevolve();
    EXPECT_FALSE(AnyCubeMoving());
    EXPECT_EQ(0.0, Cubes[EdgeType][7].Vertex[4].x) << "bottom-layer snap stays";
    EXPECT_EQ(0.0, Cubes[CornerType][4].Vertex[6].x);
}

TEST_F(Legality, ARequestWhilePiecesMovePrintsAndSnapsNothing)
{
    DoActionCubeRotateUp(30);
    // Taken after the turn has begun, so the comparison also covers the marks and angles that the
    // first request set.
    const PuzzleSnapshot moving;
    DebugPrint = true;
    const std::string output = CaptureOutput([] {
        DoActionCubeRevolve();
        DoActionCubeRotateUp(-30);
        DoActionCubeRotateBottom(30);
    });
    EXPECT_EQ("", output);
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++)
            ExpectSameRecord(moving.cubes[t][s], Cubes[t][s]);
}

// A lone piece whose x values are given; y and z keep it in the upper layer.
static Cube PieceWithX(const std::vector<double>& xs)
{
    Cube cube(0);
    // The type follows from the number of x values, as a corner has eight vertices and an edge
    // six.
    cube.Type = xs.size() == 8 ? CornerType : EdgeType;
    for (size_t i = 0; i < xs.size(); i++)
        cube.Vertex[i] = {xs[i], 0.5, 1.0};
    return cube;
}

TEST_F(Legality, AtEdgeCountsExactlyFourVerticesOnThePlane)
{
    // The tolerance excludes its own limit: -0.0099 is snapped, while 0.01 and -0.01 stay and
    // leave their piece with two vertices on the plane. Five on the plane fail just as three do,
    // and the 0.001 among the five is snapped all the same. The last case shows that the four need
    // not follow one another.
    struct Case {
        std::vector<double> xs;
        bool counts;
        std::vector<double> after;
    } cases[] = {
        {{0.0, -0.0, 0.005, -0.0099, 0.5, 0.7}, true, {0.0, -0.0, 0.0, 0.0, 0.5, 0.7}},
        {{0.0, 0.0, 0.01, -0.01, 0.5, 0.7}, false, {0.0, 0.0, 0.01, -0.01, 0.5, 0.7}},
        {{0.0, 0.0, 0.0, 0.5, 0.5, 0.7}, false, {0.0, 0.0, 0.0, 0.5, 0.5, 0.7}},
        {{0.0, 0.0, 0.0, 0.001, 0.0, 0.7, 0.7, 0.7}, false, {0.0, 0.0, 0.0, 0.0, 0.0, 0.7, 0.7, 0.7}},
        {{0.0, 0.0, 0.3, 0.3, 0.0, 0.0, 0.3, 0.3}, true, {0.0, 0.0, 0.3, 0.3, 0.0, 0.0, 0.3, 0.3}},
    };
    for (const Case& c : cases) {
        Cube cube = PieceWithX(c.xs);
        EXPECT_EQ(c.counts, AtEdge(cube));
        // EXPECT_EQ takes 0.0 and -0.0 as equal, so these checks say nothing about the sign of a
        // zero.
        for (size_t i = 0; i < c.after.size(); i++)
            EXPECT_EQ(c.after[i], cube.Vertex[i].x) << "vertex " << i;
    }
}

TEST_F(Legality, AtEdgeTracesEveryVertexAndItsSnap)
{
    // Two vertices are exactly zero and two are snapped, which makes the four. Each vertex is
    // traced with its value before the snap, and an exact zero gives no snap line.
    Cube cube = PieceWithX({0.0, 0.0, 0.004, 0.004, 0.5, 0.5});
    DebugPrint = true;
    EXPECT_EQ("AtEdge\n"
              "AtEdge : 0.000000 0.500000 1.000000 \n"
              "AtEdge : 0.000000 0.500000 1.000000 \n"
              "AtEdge : 0.004000 0.500000 1.000000 \n"
              "Omit pretty small difference from x to Zero (0.004000) \n"
              "AtEdge : 0.004000 0.500000 1.000000 \n"
              "Omit pretty small difference from x to Zero (0.004000) \n"
              "AtEdge : 0.500000 0.500000 1.000000 \n"
              "AtEdge : 0.500000 0.500000 1.000000 \n"
              "AtEdge : True 4\n",
              CaptureOutput([&] { AtEdge(cube); }));
    Cube three = PieceWithX({0.0, 0.0, 0.0, 0.5, 0.5, 0.5});
    const std::string refused = CaptureOutput([&] { AtEdge(three); });
    EXPECT_EQ("AtEdge : False 3 (4 Expected) \n", SplitLines(refused).back());
}

// Seven or nine bordering pieces refuse the revolve as surely as six.
TEST_F(Legality, OnlyACountOfEightAllowsTheRevolve)
{
    const std::vector<double> off = {0.0, 0.0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    const std::vector<double> on = {0.0, 0.0, 0.0, 0.0, 0.5, 0.5, 0.5, 0.5};
    for (int bordering : {7, 8, 9}) {
        int placed = 0;
        // The first pieces in table order get four vertices on the plane and the rest two. All
        // sixteen are overwritten in each round, so no reset is needed between counts. PieceWithX
        // puts every piece in the upper layer, which shows that the count does not ask for four in
        // each layer.
        for (auto& row : Cubes)
            for (Cube& cube : row)
                cube = PieceWithX(placed++ < bordering ? on : off);
        EXPECT_EQ(bordering == 8, CanRevolveCube()) << bordering;
    }
}

TEST_F(Legality, OneSidedTestsStopAtTheFirstFailingVertex)
{
    // Zeros of either sign pass the test for the right side. The fifth vertex, at -0.1, fails it,
    // so the sixth, at 0.3, is missing from the trace.
    Cube cube = PieceWithX({0.0, 0.0, -0.0, 0.2, -0.1, 0.3});
    DebugPrint = true;
    EXPECT_EQ("CanRevolve: No.0 Type.0 \n"
              "CanRevolve : 0.000000 0.500000 1.000000 \n"
              "CanRevolve : 0.000000 0.500000 1.000000 \n"
              "CanRevolve : -0.000000 0.500000 1.000000 \n"
              "CanRevolve : 0.200000 0.500000 1.000000 \n"
              "CanRevolve : -0.100000 0.500000 1.000000 \n"
              "CanRevolve : False \n",
              CaptureOutput([&] { EXPECT_FALSE(CanRevolve(cube)); }));
    EXPECT_EQ("IsUpperLevel : True\n", SplitLines(CaptureOutput([&] { EXPECT_TRUE(IsUpperLevel(cube)); })).back());
    // For the bottom layer, too, both zeros pass. The fourth vertex still has z = 1.0 and ends the
    // test there.
    cube.Vertex[0].z = -0.0;
    cube.Vertex[1].z = 0.0;
    cube.Vertex[2].z = -0.5;
    EXPECT_EQ("IsBottomLevel: No.0 Type.0 \n"
              "IsBottomLevel : 0.000000 0.500000 -0.000000 \n"
              "IsBottomLevel : 0.000000 0.500000 0.000000 \n"
              "IsBottomLevel : -0.000000 0.500000 -0.500000 \n"
              "IsBottomLevel : 0.200000 0.500000 1.000000 \n"
              "IsBottomLevel : False \n",
              CaptureOutput([&] { EXPECT_FALSE(IsBottomLevel(cube)); }));
}

using Requests = ProgramTest;

// No frame runs here, so the text is that of the request alone. Comparing it whole fixes the order
// of the lines as well as their wording.
TEST_F(Requests, ATurnPrintsItsWholeTrace)
{
    DebugPrint = true;
    EXPECT_EQ(ReadTestData("turn_request.txt"), CaptureOutput([] { DoActionCubeRotateUp(30); }));
}

TEST_F(Requests, ARevolvePrintsItsWholeTrace)
{
    DebugPrint = true;
    EXPECT_EQ(ReadTestData("revolve_request.txt"), CaptureOutput(DoActionCubeRevolve));
}

TEST_F(Requests, EachTurnTakesExactlyItsLayer)
{
    for (auto request : {DoActionCubeRotateUp, DoActionCubeRotateBottom}) {
        ResetProgramState();
        request(-30);
        // Both sides are compared as truth values: the upper request must mark slots 0 to 3 of
        // both rows and leave 4 to 7 unmarked, and the bottom request the reverse.
        for (int t = 0; t < CubeTypes; t++)
            for (int s = 0; s < CubeSlots; s++)
                EXPECT_EQ((s < 4) == (request == DoActionCubeRotateUp), Cubes[t][s].State.DoRotate == 1);
    }
}

TEST_F(Requests, ARevolveCarriesTheRightHalfIntoTheOtherLayer)
{
    SetMoveSpeed(30);
    const PuzzleSnapshot before;
    DoActionCubeRevolve();
    // The marks are copied before the first frame, so that the checks after the move can still
    // tell which pieces were carried over.
    bool taken[CubeTypes][CubeSlots];
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++)
            taken[t][s] = Cubes[t][s].State.DoRevolve == 1;
    // At 30 degrees a step the half turn is six steps, and the puzzle is at rest on the seventh
    // frame.
    EXPECT_EQ(7, FramesUntilRest());

    for (int t = 0; t < CubeTypes; t++) {
        for (int s = 0; s < CubeSlots; s++) {
            EXPECT_EQ(s == 0 || s == 1 || s == 4 || s == 5, taken[t][s]) << t << "/" << s;
            const Cube& cube = Cubes[t][s];
            for (int i = 0; i < cube.VertexCount() && taken[t][s]; i++) {
                const Point3& from = before.cubes[t][s].Vertex[i];
                // The snapshot was taken before the legality test snapped the vertices, so the
                // same snap is applied to it here: corner 0's vertex 6 goes from x = -0.0088 to 0.
                // The half turn about the x axis then leaves x exact, while y and z change sign
                // with some rounding.
                const double x = std::fabs(from.x) < CutPlaneTolerance ? 0.0 : from.x;
                EXPECT_EQ(x, cube.Vertex[i].x);
                EXPECT_NEAR(-from.y, cube.Vertex[i].y, 1e-12);
                EXPECT_NEAR(-from.z, cube.Vertex[i].z, 1e-12);
            }
            if (taken[t][s]) {
                EXPECT_EQ(s >= 4, IsUpperLevel(cube)) << "changed layers";
            }
        }
    }

    // A turn chooses its pieces by where they are now, not by their index: after the revolve the
    // upper layer is made of slots 2, 3, 4 and 5 of both rows.
    DoActionCubeRotateUp(30);
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++) {
            const bool up = taken[t][s] ? s >= 4 : s < 4;
            EXPECT_EQ(up, Cubes[t][s].State.DoRotate == 1) << t << "/" << s;
        }
}
