// diag_test.cpp -- the help banner and the dumps
#include <gtest/gtest.h>

#include "diag/dump.h"
#include "diag/help.h"
#include "diag/trace.h"
#include "moves/requests.h"
#include "support.h"

using Console = ProgramTest;

TEST_F(Console, TheBannerIsItsFortyLinesWhateverTheSwitches)
{
    const std::string banner = CaptureOutput(PrintHelp);
    EXPECT_EQ(ReadTestData("banner.txt"), banner);
    EXPECT_EQ(40u, SplitLines(banner).size());
    // The first capture ran with the switches as the fixture leaves them; both are now turned on
    // to show that the banner ignores them.
    DebugPrint = true;
    DemoPrint = true;
    EXPECT_EQ(banner, CaptureOutput(PrintHelp));
}

TEST_F(Console, TheDumpOfTheSolvedPuzzleIsIts292FixtureLinesWhateverTheSwitches)
{
    const std::string dump = CaptureOutput(DumpCubeInfo);
    const std::vector<std::string> expected = SplitLines(ReadTestData("dump_reset.txt"));
    const std::vector<std::string> lines = SplitLines(dump);
    // Checks the fixture itself first. Eight edges of 11 + 6 lines and eight corners of 11 + 8
    // make 288, so four lines lie outside the records.
    ASSERT_EQ(292u, expected.size());
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(expected.size(), lines.size());
    for (size_t i = 0; i < lines.size(); i++)
        EXPECT_EQ(expected[i], lines[i]) << "line " << i + 1;
    DebugPrint = true;
    EXPECT_EQ(dump, CaptureOutput(DumpCubeInfo));
}

TEST_F(Console, ARecordShowsATurnsTargetAndStepButNotHowFarItHasGone)
{
    DoActionCubeRotateUp(-30);
    // Five frames at speed 2 have turned the piece by -10 degrees, a number that none of the
    // expected lines contains.
    StepFrames(5);
    Cubes[CornerType][2].Frame = 7;
    const std::vector<std::string> lines = SplitLines(CaptureOutput([] { DumpCube(Cubes[CornerType][2]); }));
    // Eleven lines of fields come first, then one line for each of a corner's eight vertices.
    ASSERT_EQ(19u, lines.size());
    const std::vector<std::string> head(lines.begin(), lines.begin() + 11);
    EXPECT_EQ(std::vector<std::string>({
                  "No.2 Type.1 : \n",
                  "Frame 7 \n",
                  "State.DoRotate 1 \n",
                  "State.DoRevolve 0 \n",
                  "State.bMove 1 \n",
                  "State.bAnim 1 \n",
                  "State.CurrentRevolveAngle 120.000000 \n",
                  "State.ChangeRotateAngle -2.000000 \n",
                  "State.TargetRotateAngle -30.000000 \n",
                  "State.CurrentRevolveAngle 120.000000 \n",
                  "State.TargetRevolveAngle 0.000000 \n",
              }),
              head);
    // Only the start of the line is compared, so whatever follows the three coordinates is left
    // open.
    EXPECT_EQ(0, lines[11].find("No.2 Type.1 0.000000 0.000000 1.100000 \n"));
}

TEST_F(Console, APieceOfNoKnownTypeDumpsNoVertexLines)
{
    Cubes[EdgeType][3].Type = 2;
    // The type gives a vertex count of 0, so just the eleven lines of fields are left.
    EXPECT_EQ(11u, SplitLines(CaptureOutput([] { DumpCube(Cubes[EdgeType][3]); })).size());
}
