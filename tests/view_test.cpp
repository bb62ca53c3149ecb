// view_test.cpp -- the view spins and the two oscillators, frame by frame
#include <gtest/gtest.h>

#include "control/view.h"
#include "support.h"

using ViewState = ProgramTest;

TEST_F(ViewState, PulseReversesAtItsFirstBoundsAndThenEvery72Frames)
{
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
    for (int frame = 1; frame <= 9; frame++) {
        AdvanceHover();
        EXPECT_EQ(frame % 2 ? 0.099f : 0.1f, HoverOffset) << "frame " << frame;
    }
}

TEST_F(ViewState, SpinsAdvanceTwoDegreesWhileOnAndStayWhenOff)
{
    AdvanceSpins();
    EXPECT_EQ(2.0f, CamAngleXYZ);
    EXPECT_EQ(0.0f, CamAngleX + CamAngleY + CamAngleZ);
    CamRotXYZ = false;
    CamRotY = true;
    AdvanceSpins();
    AdvanceSpins();
    EXPECT_EQ(2.0f, CamAngleXYZ);
    EXPECT_EQ(4.0f, CamAngleY);
    for (int i = 0; i < 200; i++)
        AdvanceSpins();
    EXPECT_EQ(404.0f, CamAngleY) << "never reduced modulo 360";
}
