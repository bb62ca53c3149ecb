// view_test.cpp -- the view spins and the two oscillators, frame by frame
#include <gtest/gtest.h>

#include "control/view.h"
#include "support.h"

using ViewState = ProgramTest;

TEST_F(ViewState, PulseReversesAtItsFirstBoundsAndThenEvery72Frames)
{
    // The values are compared exactly, rounding included. Thirty steps of 0.01 end just short of
    // the turning point, so it takes frame 31 to pass it and flip the sign of the step.
    for (int frame = 1; frame <= 30; frame++)
        AdvancePulse();
    EXPECT_EQ(1.4999998f, PulseScale);
    EXPECT_EQ(0.01f, PulseStep);
    AdvancePulse();     // frame 31
    EXPECT_EQ(1.5099998f, PulseScale);
    EXPECT_EQ(-0.01f, PulseStep);

    int frame = 31;
    int lastReversal = 31;
    std::vector<int> reversals;
    // From 1.51 down to 0.79 is 0.72, or 72 steps of 0.01. The loop ends at frame 319, with
    // reversals at 103, 175, 247 and 319.
    while (frame < 31 + 4 * 72) {
        const float step = PulseStep;
        AdvancePulse();
        frame++;
        EXPECT_GE(PulseScale, 0.79000044f);
        EXPECT_LE(PulseScale, 1.5099998f);
        if (PulseStep != step) {
            reversals.push_back(frame - lastReversal);
            lastReversal = frame;
        }
        if (frame == 103) {
            EXPECT_EQ(0.79000044f, PulseScale) << "0.7900004 to seven digits";
        }
    }
    EXPECT_EQ(std::vector<int>({72, 72, 72, 72}), reversals);
}

TEST_F(ViewState, HoverAlternatesBelowItsBand)
{
    // Odd frames give 0.099 and even ones 0.1: each step of 0.001 is undone by the next, with no
    // rounding left over.
    for (int frame = 1; frame <= 9; frame++) {
        AdvanceHover();
        EXPECT_EQ(frame % 2 ? 0.099f : 0.1f, HoverOffset) << "frame " << frame;
    }
}

TEST_F(ViewState, SpinsAdvanceTwoDegreesWhileOnAndStayWhenOff)
{
    // Of the four spins only CamRotXYZ is on after a reset, so the other three angles stay at 0.
    AdvanceSpins();
    EXPECT_EQ(2.0f, CamAngleXYZ);
    EXPECT_EQ(0.0f, CamAngleX + CamAngleY + CamAngleZ);
    CamRotXYZ = false;
    CamRotY = true;
    AdvanceSpins();
    AdvanceSpins();
    // Switching a spin off keeps its angle; it does not go back to 0.
    EXPECT_EQ(2.0f, CamAngleXYZ);
    EXPECT_EQ(4.0f, CamAngleY);
    for (int i = 0; i < 200; i++)
        AdvanceSpins();
    EXPECT_EQ(44.0f, CamAngleY) << "202 steps: 404 degrees, one full turn off";
}

TEST_F(ViewState, TheFirstTurnOfASpinRunsTwoToThreeHundredSixtyThenGoesOnFromTwo)
{
    // CamRotXYZ is on already, so all four run together. Frame 180 shows 360 and not 0, and frame
    // 181 shows 2.
    CamRotX = CamRotY = CamRotZ = true;
    for (int frame = 1; frame <= 184; frame++) {
        AdvanceSpins();
        const float expected = static_cast<float>(frame <= 180 ? 2 * frame : 2 * frame - 360);
        ASSERT_EQ(expected, CamAngleXYZ) << "frame " << frame;
        ASSERT_EQ(expected, CamAngleX) << "frame " << frame;
        ASSERT_EQ(expected, CamAngleY) << "frame " << frame;
        ASSERT_EQ(expected, CamAngleZ) << "frame " << frame;
    }
}

// Unreduced, a 32-bit angle stops growing at 2^25 degrees, after 2^24 steps.
TEST_F(ViewState, ASpinStaysExactOverAnyRunLength)
{
    // Must stay in ascending order, because steps carries on from one checkpoint to the next.
    const long long checkpoints[] = {180, 181, 360, 12345, 10000000, (1LL << 24) + 7, 20000001};
    long long steps = 0;
    CamRotZ = true;
    for (long long at : checkpoints) {
        for (; steps < at; steps++)
            AdvanceSpins();
        // Worked out in integers, so it is exact: 12345 steps are 24690 degrees, which leaves 210.
        // A remainder of 0, as after 180 steps, is expected as 360.
        const long long exact = 2 * steps % 360;
        const float expected = static_cast<float>(exact == 0 ? 360 : exact);
        EXPECT_EQ(expected, CamAngleZ) << "after " << steps << " steps";
        EXPECT_EQ(CamAngleZ, CamAngleXYZ) << "after " << steps << " steps";
    }
}
