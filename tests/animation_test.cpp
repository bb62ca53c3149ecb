// animation_test.cpp -- per-frame stepping, timing and the speed latch
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "diag/trace.h"
#include "model/cube.h"
#include "model/reset.h"
#include "moves/animation.h"
#include "moves/requests.h"
#include "support.h"

// Steps moves frame by frame and checks three things: how many UpdateCubes calls a turn or a
// revolve takes, when a newly selected speed reaches MoveSpeed, and what the check and end traces
// print. Each move is requested through a DoAction call, which marks the pieces, and then driven
// by UpdateCubes, StepFrames or FramesUntilRest, with results read from the global Cubes. The
// timing tests run once per entry of SpeedTable, and their integer divisions rely on 30 and 180
// being multiples of the speed. The trace tests mostly set DebugPrint after the request, so that
// the captured text holds frame traces alone.
class MoveTiming : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(MoveTiming, ATurnTakesItsStepsAndOneEndFrame)
{
    const int speed = GetParam();
    SetMoveSpeed(speed);
    // Taken before the request, because the expected positions below are worked out from the
    // untouched vertices in a single rotation.
    const PuzzleSnapshot before;
    DoActionCubeRotateUp(30);
    // At speed 2 this gives 15 stepping frames of 2 degrees; the sixteenth frame adds no angle and
    // just ends the move.
    const int steps = 30 / speed;
    for (int frame = 1; frame <= steps; frame++) {
        UpdateCubes();
        EXPECT_EQ(static_cast<float>(frame * speed), Cubes[CornerType][0].State.CurrentRotateAngle);
    }
    // The pieces already stand at 30 degrees here but still count as moving, so this snapshot can
    // show that the end frame leaves the vertices alone.
    const PuzzleSnapshot turned;
    ASSERT_TRUE(AnyCubeMoving());
    UpdateCubes();
    EXPECT_FALSE(AnyCubeMoving()) << "every piece ends in frame " << steps + 1;
    for (int t = 0; t < CubeTypes; t++) {
        for (int s = 0; s < CubeSlots; s++) {
            const Cube& cube = Cubes[t][s];
            EXPECT_TRUE(SameVertices(turned.cubes[t][s], cube))
                << "the end frame moves no vertex";
            // A turn of the upper layer moves slots 0 to 3 of both types; slots 4 to 7 must keep
            // their vertices and zero angles.
            const bool upper = s < 4;
            EXPECT_EQ(upper ? 30.0f : 0.0f, cube.State.CurrentRotateAngle);
            // The step stays in the record after the move has ended, as does the angle reached.
            EXPECT_EQ(upper ? static_cast<float>(speed) : 0.0f, cube.State.ChangeRotateAngle);
            for (int i = 0; i < cube.VertexCount(); i++) {
                const Point3& from = before.cubes[t][s].Vertex[i];
                const double angle = upper ? 30 * DegToRad : 0.0;
                // The piece got here by many small rotations, whose rounding adds up, so x and y
                // are compared with a tolerance. The turn is about the z axis, which is why z must
                // match exactly.
                EXPECT_NEAR(from.x * std::cos(angle) - from.y * std::sin(angle), cube.Vertex[i].x, 1e-12);
                EXPECT_NEAR(from.x * std::sin(angle) + from.y * std::cos(angle), cube.Vertex[i].y, 1e-12);
                EXPECT_EQ(from.z, cube.Vertex[i].z);
            }
        }
    }
}

TEST_P(MoveTiming, ARevolveTakesItsStepsAndOneEndFrame)
{
    const int speed = GetParam();
    SetMoveSpeed(speed);
    DoActionCubeRevolve();
    ASSERT_TRUE(AnyCubeMoving());
    // At speed 2 this is 90 steps and an end frame, 91 in all; at speed 30 it is 6 and 1.
    EXPECT_EQ(180 / speed + 1, FramesUntilRest());
    for (int t = 0; t < CubeTypes; t++) {
        for (const Cube& cube : Cubes[t]) {
            // Pieces outside the revolve do not have this target and are passed over; those in it
            // must stop at exactly 180.
            if (cube.State.TargetRevolveAngle == 180.0f) {
                EXPECT_EQ(180.0f, cube.State.CurrentRevolveAngle);
            }
        }
    }
}

TEST_P(MoveTiming, ATurnOfMinusThirtyCountsDownToItsTarget)
{
    const int speed = GetParam();
    SetMoveSpeed(speed);
    DoActionCubeRotateBottom(-30);
    // The step has its sign as soon as the move is requested, before a frame has run. Slot 4
    // belongs to the lower layer.
    EXPECT_EQ(-static_cast<float>(speed), Cubes[EdgeType][4].State.ChangeRotateAngle);
    EXPECT_EQ(30 / speed + 1, FramesUntilRest());
    EXPECT_EQ(-30.0f, Cubes[EdgeType][4].State.CurrentRotateAngle);
}

INSTANTIATE_TEST_SUITE_P(EverySpeed, MoveTiming, testing::ValuesIn(SpeedTable));

using SpeedLatch = ProgramTest;

TEST_F(SpeedLatch, ASpeedChosenDuringAMoveAppliesAfterIt)
{
    DoActionCubeRotateUp(30);
    UpdateCubes();
    SelectedSpeed = 30;
    // A turn at speed 2 needs 16 frames and one is already spent. Had speed 30 taken hold at once,
    // fewer would be left.
    EXPECT_EQ(15, FramesUntilRest());
    EXPECT_EQ(2, MoveSpeed) << "the end frame began with pieces moving";
    // This frame begins with all pieces at rest, so the latch can copy SelectedSpeed into
    // MoveSpeed.
    UpdateCubes();
    EXPECT_EQ(30, MoveSpeed);
}

TEST_F(SpeedLatch, ASpeedAndAMoveBeforeTheNextFrameStartTheMoveAtTheOldSpeed)
{
    SelectedSpeed = 15;
    DoActionCubeRevolve();
    // No frame at rest came between the selection and the request, so the whole revolve runs at 2
    // degrees a frame: 180 / 2 + 1.
    EXPECT_EQ(91, FramesUntilRest());
    UpdateCubes();
    EXPECT_EQ(15, MoveSpeed);
    DoActionCubeRotateUp(30);
    // Speed 15 is now in effect: two steps of 15 degrees and the end frame.
    EXPECT_EQ(3, FramesUntilRest());
}

TEST_F(SpeedLatch, ARevolveTakesItsStepFromTheSpeedInEffect)
{
    DoActionCubeRevolve();
    UpdateCubes();
    MoveSpeed = 30;     // only the latch writes it; this shows where the step comes from
    UpdateCubes();
    // The first frame adds 2 degrees and the second 30, so a revolve reads MoveSpeed in each frame
    // instead of keeping the step it started with.
    EXPECT_EQ(32.0f, Cubes[CornerType][1].State.CurrentRevolveAngle);
}

TEST_F(SpeedLatch, AResetDuringAMoveFreesTheLatchInTheNextFrame)
{
    DoActionCubeRotateUp(30);
    UpdateCubes();
    SelectedSpeed = 5;
    // The reset leaves no piece moving, so the next frame counts as beginning at rest without an
    // end frame having run. The selected speed outlives the reset.
    ResetCubes();
    UpdateCubes();
    EXPECT_EQ(5, MoveSpeed);
}

// A sequence's next move waits for rest and for the latch; one frame at rest
// takes a pending speed over, and then the move is due.
TEST_F(SpeedLatch, ASequenceMoveIsDueAtRestWithNoSpeedWaiting)
{
    EXPECT_TRUE(SequenceMoveDue());
    DoActionCubeRotateUp(30);
    EXPECT_FALSE(SequenceMoveDue());
    SelectedSpeed = 30;
    FramesUntilRest();
    EXPECT_FALSE(SequenceMoveDue()) << "speed 30 still waits for a frame that begins at rest";
    UpdateCubes();
    EXPECT_EQ(30, MoveSpeed);
    EXPECT_TRUE(SequenceMoveDue());
}

// The angles of one piece's check traces, in order. An end trace has no
// newline, so a check can follow it on the same line.
static std::vector<int> CheckAngles(const std::string& output, int no, int type)
{
    std::vector<int> angles;
    // The searched text is the common tail of \"Rotate Check\" and \"Revolve Check\" traces, so
    // both kinds are found. Resuming at at + 1 keeps the search from finding the same trace again.
    for (size_t at = output.find("Check (F "); at != std::string::npos; at = output.find("Check (F ", at + 1)) {
        int frame = 0, n = 0, t = 0;
        double angle = 0;
        // All four fields must be read, or the trace is skipped. The %d for the frame also accepts
        // the padding blanks, as in \"(F    42)\", and the angle read is the current one, before
        // the \"==\".
        if (std::sscanf(output.c_str() + at, "Check (F %d) No.%d Type.%d %lf", &frame, &n, &t, &angle) == 4 &&
            n == no && t == type)
            angles.push_back(static_cast<int>(angle));
    }
    return angles;
}

using MoveTraces = ProgramTest;

TEST_F(MoveTraces, TurnChecksFireEverySixDegreesAtSpeedTwo)
{
    DoActionCubeRotateUp(30);
    // Switched on after the request, whose own traces would otherwise be part of the run.
    DebugPrint = true;
    const std::string up = CaptureOutput([] { StepFrames(16); });
    // A check prints the angle that the frame begins with: 0 in the first frame, 30 in the end
    // frame. At 2 degrees a frame, every third frame prints.
    EXPECT_EQ(std::vector<int>({0, 6, 12, 18, 24, 30}), CheckAngles(up, 0, 1));
    DebugPrint = false;
    DoActionCubeRotateBottom(-30);
    DebugPrint = true;
    const std::string down = CaptureOutput([] { StepFrames(16); });
    EXPECT_EQ(std::vector<int>({0, -6, -12, -18, -24, -30}), CheckAngles(down, 4, 0));
    // The lower layer has four edges and four corners, and each prints six checks but a single end
    // trace.
    EXPECT_EQ(8 * 6, CountOccurrences(down, "Rotate Check (F "));
    EXPECT_EQ(8, CountOccurrences(down, "Rotate End No."));
}

TEST_F(MoveTraces, RevolveChecksFireNearEveryThirtyDegrees)
{
    DoActionCubeRevolve();
    DebugPrint = true;
    const std::string output = CaptureOutput([] { StepFrames(91); });
    // A check prints while the angle is less than 5 degrees past a multiple of 30. In steps of 2
    // that gives 30, 32 and 34, while 36 is already too far.
    EXPECT_EQ(std::vector<int>({0, 2, 4, 30, 32, 34, 60, 62, 64, 90, 92, 94,
                                120, 122, 124, 150, 152, 154, 180}),
              CheckAngles(output, 1, 0));
}

TEST_F(MoveTraces, RevolveChecksTakeTheFiveDegreesFromEachThirtyAtSpeedOne)
{
    SetMoveSpeed(1);
    DoActionCubeRevolve();
    DebugPrint = true;
    const std::string output = CaptureOutput([] { StepFrames(181); });
    std::vector<int> expected;
    // Blocks start at 0, 30 and so on up to 150, and each gives five angles, such as 30 to 34. The
    // 180 added afterwards comes from the end frame alone.
    for (int block = 0; block < 180; block += 30)
        for (int r = 0; r < 5; r++)
            expected.push_back(block + r);
    expected.push_back(180);
    EXPECT_EQ(expected, CheckAngles(output, 5, 1));
}

TEST_F(MoveTraces, TheEndFramePrintsTheCheckThenTheEndWithoutANewline)
{
    DoActionCubeRotateUp(30);
    // Fifteen steps of 2 degrees reach the target, so the next UpdateCubes is the end frame.
    StepFrames(15);
    // A number of its own shows that the trace prints the piece's Frame field; its neighbour still
    // prints 0.
    Cubes[EdgeType][0].Frame = 42;
    DebugPrint = true;
    const std::string output = CaptureOutput(UpdateCubes);
    // A result of 0 from find means that the output starts with this text. The check of piece 1
    // follows the end trace of piece 0 on the same line.
    EXPECT_EQ(0, output.find("Rotate Check (F    42) No.0 Type.0 30.000000 == 30.000000 \n"
                             "Rotate End No.0 Type.0 (F    42) No.0 Type.0 30.000000 == 30.000000 "
                             "Rotate Check (F     0) No.1 Type.0 30.000000 == 30.000000 \n"));
    EXPECT_EQ(' ', output.back());
}

TEST_F(MoveTraces, ARevolveEndsWithItsEndLine)
{
    SetMoveSpeed(30);
    DoActionCubeRevolve();
    // Six steps of 30 degrees reach 180; the seventh frame ends the revolve.
    StepFrames(6);
    DebugPrint = true;
    const std::string output = CaptureOutput(UpdateCubes);
    EXPECT_EQ(0, output.find("Revolve Check (F     0) No.0 Type.0 180.000000 == 180.000000 \n"
                             "Revolve End (F     0) No.0 Type.0 180.000000 == 180.000000 \n"));
    EXPECT_EQ(8, CountLinesStartingWith(output, "Revolve End"));
}

TEST_F(MoveTraces, NothingIsPrintedWithDebugPrintOff)
{
    // The requests are made inside the capture too, so their messages are covered as well. 16 and
    // 91 frames carry the two moves through to their ends at speed 2.
    const std::string output = CaptureOutput([] {
        DoActionCubeRotateUp(30);
        StepFrames(16);
        DoActionCubeRevolve();
        StepFrames(91);
    });
    EXPECT_EQ("", output);
}
