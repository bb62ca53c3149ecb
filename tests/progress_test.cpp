// progress_test.cpp -- the replay's progress line at its thresholds, on a clock of the test's own
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "replay/progress.h"

using std::chrono::milliseconds;

// Drives the progress line with made-up times and compares the exact bytes it writes to standard
// error. Each test starts a run with a total, a terminal flag and a start time, then asks for
// frames through ShownAt and erases through Cleared. The progress functions take no handle, so
// what is on the line is shared state that outlives a test, and each test starts a run of its own
// first.
static const ProgressClock::time_point Start{};

static ProgressClock::time_point At(int ms)
{
    return Start + milliseconds(ms);
}

// What ShowProgressAt writes to standard error for frame at ms after the start.
static std::string ShownAt(long frame, int ms)
{
    // The capture must be ended by GetCapturedStderr before another begins, since googletest
    // allows one at a time.
    testing::internal::CaptureStderr();
    ShowProgressAt(frame, At(ms));
    return testing::internal::GetCapturedStderr();
}

static std::string Cleared()
{
    testing::internal::CaptureStderr();
    ClearProgress();
    return testing::internal::GetCapturedStderr();
}

TEST(Progress, ShowsFromTwoSecondsOnAndRedrawsEveryQuarterSecond)
{
    StartProgressAt(800, true, Start);
    EXPECT_EQ("", ShownAt(1, 0));
    EXPECT_EQ("", ShownAt(119, 1999)) << "a run shorter than 2 s shows nothing";
    // The rate is the frame over the time since the start: 120 frames in 2 s.
    EXPECT_EQ("\rvantor-replay: frame 120 of 800, 60 frames/s\033[K", ShownAt(120, 2000));
    EXPECT_EQ("", ShownAt(121, 2249)) << "redrawn at most every 0.25 s";
    EXPECT_EQ("\rvantor-replay: frame 135 of 800, 60 frames/s\033[K", ShownAt(135, 2250));
    EXPECT_EQ("", ShownAt(136, 2251));
    EXPECT_EQ("\rvantor-replay: frame 500 of 800, 125 frames/s\033[K", ShownAt(500, 4000));
    EXPECT_EQ("\r\033[K", Cleared()) << "the line erased";
    EXPECT_EQ("", Cleared()) << "erased once";
    // Erasing leaves the quarter second running from the draw at 4000, so 4249 is quiet and 4250
    // draws 510 / 4.25 = 120.
    EXPECT_EQ("", ShownAt(501, 4249));
    EXPECT_EQ("\rvantor-replay: frame 510 of 800, 120 frames/s\033[K", ShownAt(510, 4250))
        << "after other text the line comes back at the next redraw";
    ClearProgress();
}

TEST(Progress, WithoutATotalShowsTheFrameAlone)
{
    StartProgressAt(-1, true, Start);
    EXPECT_EQ("\rvantor-replay: frame 90, 30 frames/s\033[K", ShownAt(90, 3000));
    EXPECT_EQ("\r\033[K", Cleared());
}

TEST(Progress, NothingWhenStandardErrorIsNoTerminal)
{
    StartProgressAt(800, false, Start);
    EXPECT_EQ("", ShownAt(120, 2000));
    EXPECT_EQ("", ShownAt(800, 100000));
    EXPECT_EQ("", Cleared()) << "nothing shown, nothing to erase";
}

TEST(Progress, AStartAfreshForgetsTheLineShown)
{
    StartProgressAt(800, true, Start);
    EXPECT_NE("", ShownAt(120, 2000));
    StartProgressAt(800, true, At(2000));
    EXPECT_EQ("", Cleared()) << "a new run has shown nothing yet";
    // Started at 2000, so 3999 is 1999 ms into the run.
    EXPECT_EQ("", ShownAt(200, 3999)) << "its two seconds count from its own start";
    EXPECT_EQ("\rvantor-replay: frame 240 of 800, 120 frames/s\033[K", ShownAt(240, 4000));
    ClearProgress();
}
