// auto_play_test.cpp -- random moves from the unseeded generator
#include <gtest/gtest.h>

#include <functional>

#include "control/auto_play.h"
#include "control/glibc_random.h"
#include "diag/trace.h"
#include "moves/animation.h"
#include "support.h"

// Restarts auto play's generator with seed 1, the sequence of an unseeded
// generator, and skips ahead so that the next two draws are the first pair that wanted accepts.
static void SkipToPair(const std::function<bool(int first, int second)>& wanted)
{
    GlibcSeedRandom(1);
    int draws = 0;
    // Counts single values in steps of two, so the pairs stay aligned with those that DoAutoCube
    // will draw.
    for (; draws < 1000; draws += 2) {
        const int first = GlibcNextRandom() % 5;
        const int second = GlibcNextRandom() % 2;
        if (wanted(first, second))
            break;
    }
    ASSERT_LT(draws, 1000) << "no such pair in the first 1000 values";
    // The search has used up the accepted pair, so the sequence is restarted and only the values
    // before it are dropped. If the third pair fits, draws is 4 and four values go.
    GlibcSeedRandom(1);
    for (int i = 0; i < draws; i++)
        GlibcNextRandom();
}

// With 0 as the first value no turn is started, which leaves the second value free to ask for a
// revolve.
static bool ZeroThenOne(int first, int second)
{
    return first == 0 && second == 1;
}

using AutoPlay = ProgramTest;

TEST_F(AutoPlay, DrawsTwoValuesInOrderAndPrintsThemFramed)
{
    const int first = GlibcNextRandom() % 5;
    const int second = GlibcNextRandom() % 2;
    // Rewinds to the values just read, so that DoAutoCube draws the same two.
    GlibcSeedRandom(1);
    DebugPrint = true;
    const std::string output = CaptureOutput(DoAutoCube);
    const std::string frame = "\n--------------------\nDoAutoCube 1:" + std::to_string(first) +
                              " 2:" + std::to_string(second) + "\n--------------------\n\n";
    // The framed line must come first; messages of a move it starts may follow.
    EXPECT_EQ(0, output.find(frame));
}

TEST_F(AutoPlay, AStepWhilePiecesMoveDrawsAndPrintsNothing)
{
    const int next = GlibcNextRandom();
    GlibcSeedRandom(1);
    AutoOn = true;
    // A single piece with bAnim set is enough for the puzzle to count as moving.
    Cubes[CornerType][6].State.bAnim = 1;
    DebugPrint = true;
    EXPECT_EQ("", CaptureOutput(DoAutoCube));
    EXPECT_EQ(next, GlibcNextRandom()) << "no value was drawn";
}

TEST_F(AutoPlay, EachFirstValueStartsItsTurnAndSilencesTheRevolve)
{
    const struct {
        int first;
        bool upper;
        float target;
    } cases[] = {{1, true, 30.0f}, {2, true, -30.0f}, {3, false, 30.0f}, {4, false, -30.0f}};
    for (const auto& c : cases) {
        // The case before left a layer turning, and DoAutoCube draws nothing until the pieces
        // rest.
        ResetProgramState();
        // The second value is 1 in each case, so a revolve would be due if the turn did not take
        // precedence.
        SkipToPair([&](int first, int second) { return first == c.first && second == 1; });
        DebugPrint = true;
        const std::string output = CaptureOutput(DoAutoCube);
        // Slot 2 lies in the upper layer and slot 6 in the lower, so the probe also shows that the
        // right layer was chosen.
        const Cube& probe = Cubes[CornerType][c.upper ? 2 : 6];
        EXPECT_EQ(1, probe.State.DoRotate) << "first value " << c.first;
        EXPECT_EQ(c.target, probe.State.TargetRotateAngle);
        EXPECT_EQ(std::string::npos, output.find("DoActionCubeRevolve")) << "first value " << c.first;
        const std::string begin = "BeginRotate Angle:" + std::to_string(static_cast<int>(c.target)) + " \n";
        EXPECT_EQ(8, CountLinesStartingWith(output, begin));
    }
}

TEST_F(AutoPlay, FirstValueZeroWithSecondOneRequestsARevolve)
{
    SkipToPair(ZeroThenOne);
    DoAutoCube();
    EXPECT_EQ(1, Cubes[EdgeType][0].State.DoRevolve);
    EXPECT_EQ(0, Cubes[EdgeType][0].State.DoRotate);
}

TEST_F(AutoPlay, ARefusedRevolveStartsNothingAndTheNextStepDrawsAgain)
{
    Cubes[EdgeType][1].Vertex[2].x = 0.0;      // a fifth vertex of that piece on the cut
    SkipToPair(ZeroThenOne);
    DebugPrint = true;
    const std::string output = CaptureOutput(DoAutoCube);
    // A revolve needs eight pieces that qualify; the altered edge drops out, which leaves seven.
    EXPECT_NE(std::string::npos, output.find("CanRevolveCube : Number of Cube = 7 ( 8 Expected )\n"));
    EXPECT_FALSE(AnyCubeMoving());
    // The refusal left everything at rest, so the very next step may draw again.
    EXPECT_EQ(1, CountLinesStartingWith(CaptureOutput(DoAutoCube), "DoAutoCube 1:"));
}

TEST_F(AutoPlay, ANewSpeedWaitsForAStepThatStartsNothing)
{
    SelectedSpeed = 30;
    int movesAtOldSpeed = 0;
    for (int frame = 0; frame < 5000 && MoveSpeed != 30; frame++) {
        // Rest is noted before DoAutoCube, because a move started there makes the frame begin with
        // moving pieces. The latch then has to wait, although the puzzle was at rest a moment
        // earlier.
        const bool atRest = !AnyCubeMoving();
        DoAutoCube();
        const bool started = atRest && AnyCubeMoving();
        UpdateCubes();
        if (MoveSpeed == 30) {
            EXPECT_TRUE(atRest && !started) << "frame " << frame;
        } else if (started) {
            movesAtOldSpeed++;
        }
    }
    EXPECT_EQ(30, MoveSpeed);
    // At least one move must have started while the speed was waiting, or the run would have shown
    // nothing about the wait.
    EXPECT_GT(movesAtOldSpeed, 0);
}
