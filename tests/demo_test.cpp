// demo_test.cpp -- the demo script's phases, messages and wrap
#include <gtest/gtest.h>

#include "control/auto_play.h"
#include "control/demo.h"
#include "control/keyboard.h"
#include "control/view.h"
#include "diag/trace.h"
#include "moves/animation.h"
#include "support.h"

// Runs demo steps up to and including the next step that sees counter value `seen`.
static void StepDemoThrough(int seen)
{
    // The bound is a little more than one cycle, so a value that is not met ends in a failure and
    // not in an endless loop.
    for (int step = 0; step <= 8400; step++) {
        // Read before the step, which advances the counter: after StepDemoThrough(59) the counter
        // stands at 60, and that step is still to come.
        const int now = DemoCounter;
        DemoUpdate();
        if (now == seen)
            return;
    }
    ADD_FAILURE() << "no step saw " << seen;
}

static std::vector<bool> Spins()
{
    return {CamRotXYZ, CamRotX, CamRotY, CamRotZ};
}

class Demo : public ProgramTest {
protected:
    void SetUp() override
    {
        // Runs first, so that the switches below hold whatever the base class sets.
        ProgramTest::SetUp();
        DemoOn = true;
        DemoPrint = true;
    }
};

TEST_F(Demo, EachPhaseBeginsWithItsMessageSpeedAndSpins)
{
    // The phases are in ascending order because the demo runs on from one to the next without a
    // restart.
    const struct {
        int counter;
        const char* message;
        int speed;
        std::vector<bool> spins;
    } phases[] = {
        {3600, "DemoUpdate 3600\nDemoUpdate Case 3600 \n", 30, {true, true, false, false}},
        {4200, "DemoUpdate 4200\nDemoUpdate Case 4200 \n", 2, {true, true, true, false}},
        {7800, "DemoUpdate 7800\nDemoUpdate Case 7800 \n", 30, {true, true, true, true}},
        {8400, "DemoUpdate 8400\nDemoUpdate Case 8400 \n", 2, {true, false, false, false}},
    };
    for (const auto& p : phases) {
        // Stops one step short, so the captured step is the one that sees p.counter. The capture
        // here just keeps the earlier messages off the console.
        CaptureOutput([&] { StepDemoThrough(p.counter - 1); });
        EXPECT_EQ(p.message, CaptureOutput(DemoUpdate));
        EXPECT_EQ(p.speed, SelectedSpeed) << p.counter;
        EXPECT_EQ(p.spins, Spins()) << p.counter;
        EXPECT_EQ(0, SpeedIndex) << "the demo never writes the index";
        EXPECT_EQ(2, MoveSpeed) << "only the latch writes the speed in effect";
    }
}

TEST_F(Demo, SwitchesAutoPlayOnAtSixtyAndPrintsOnlyEverySixtySteps)
{
    EXPECT_EQ("DemoUpdate 0\n", CaptureOutput(DemoUpdate));
    // Step 0 has been taken above, so this covers counters 1 to 59.
    const std::string quiet = CaptureOutput([] { StepDemoThrough(59); });
    EXPECT_EQ("", quiet);
    EXPECT_FALSE(AutoOn);
    EXPECT_EQ("DemoUpdate 60\nDemoUpdate Case 60 \n", CaptureOutput(DemoUpdate));
    EXPECT_TRUE(AutoOn);
    EXPECT_EQ(61, DemoCounter);
}

TEST_F(Demo, TheWrapPlaysStepZeroOfTheNextCycle)
{
    CaptureOutput([] { StepDemoThrough(8400); });
    // The step that sees 8400 carries out its own case, and in the same step the counter goes back
    // to 0 and on to 1. No step therefore sees 0 in the next cycle.
    EXPECT_EQ(1, DemoCounter) << "returned to 0 and counted on";
    const std::string cycle = CaptureOutput([] { StepDemoThrough(8400); });
    EXPECT_EQ(std::string::npos, cycle.find("DemoUpdate 0\n")) << "no line with 0 after a wrap";
    // Counters 60 to 8400 give 140 lines, and the cases at 60, 3600, 4200, 7800 and 8400 add one
    // each.
    EXPECT_EQ(140 + 5, CountLinesStartingWith(cycle, "DemoUpdate ")) << "every 60 steps, and 5 cases";
    EXPECT_EQ(0, cycle.find("DemoUpdate 60\n"));
}

TEST_F(Demo, PrintsNothingWithoutDemoPrintWhateverDebugPrintSays)
{
    DemoPrint = false;
    DebugPrint = true;
    EXPECT_EQ("", CaptureOutput([] { StepDemoThrough(3600); }));
}

TEST_F(Demo, AutoPlaySwitchedOffHoldsUntilTheCounterNextReachesSixty)
{
    CaptureOutput([] { StepDemoThrough(60); });
    // The key switches off the auto play that step 60 has just switched on.
    Keyboard('a', 0, 0);
    CaptureOutput([] { StepDemoThrough(8400); });
    EXPECT_FALSE(AutoOn) << "the wrap itself does not switch it on";
    // The counter is 1 after the wrap; this brings it to 60 with that step not yet taken.
    CaptureOutput([] { StepDemoThrough(59); });
    EXPECT_FALSE(AutoOn);
    CaptureOutput(DemoUpdate);
    EXPECT_TRUE(AutoOn);
}

TEST_F(Demo, StartSolvesThePuzzleAndStartsTheCycleOver)
{
    // Past 3600 the speed is 30 and a second spin is on, so the checks below see DemoStart take
    // both back.
    CaptureOutput([] { StepDemoThrough(3700); });
    CamAngleX = 50.0f;
    CamAngleXYZ = 300.0f;
    Cubes[EdgeType][2].Vertex[3].x = 0.25;
    Cubes[CornerType][1].State.bMove = 1;
    DemoStart();
    EXPECT_EQ(0, DemoCounter);
    EXPECT_EQ(0.0f, CamAngleX + CamAngleXYZ);
    // The solved puzzle has its vertices set anew, which overwrites the value planted above.
    EXPECT_NE(0.25, Cubes[EdgeType][2].Vertex[3].x);
    EXPECT_FALSE(AnyCubeMoving());
    EXPECT_FALSE(AutoOn);
    EXPECT_EQ(2, SelectedSpeed);
    EXPECT_EQ(std::vector<bool>({true, false, false, false}), Spins());
    EXPECT_EQ("DemoUpdate 0\n", CaptureOutput(DemoUpdate));
}

TEST_F(Demo, StopKeepsSpeedAnglesAndPuzzle)
{
    CaptureOutput([] { StepDemoThrough(7800); });
    CamAngleY = 40.0f;
    Cubes[EdgeType][2].Vertex[3].x = 0.25;
    // The speed of 30 comes from the phase at 7800 and the angle and vertex from this test; all
    // three must survive, while the counter, auto play and the extra spins go back.
    DemoStop();
    EXPECT_EQ(0, DemoCounter);
    EXPECT_FALSE(AutoOn);
    EXPECT_EQ(30, SelectedSpeed);
    EXPECT_EQ(40.0f, CamAngleY);
    EXPECT_EQ(0.25, Cubes[EdgeType][2].Vertex[3].x);
    EXPECT_EQ(std::vector<bool>({true, false, false, false}), Spins());
}

TEST_F(Demo, TheSpeedKeysStepFromTheIndexTheKeysLastLeft)
{
    Keyboard('q', 0, 0);
    Keyboard('q', 0, 0);
    // The demo selects speed 30 but leaves SpeedIndex where the two key presses put it.
    CaptureOutput([] { StepDemoThrough(3600); });
    ASSERT_EQ(30, SelectedSpeed);
    Keyboard('w', 0, 0);
    EXPECT_EQ(1, SpeedIndex);
    // The key moves on from that index to entry 1, speed 2, and not from the place of 30 in the
    // table.
    EXPECT_EQ(2, SelectedSpeed);
}
