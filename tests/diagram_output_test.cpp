// diagram_output_test.cpp -- --diagram: the frames checked ahead, and the file
#include <gtest/gtest.h>

#include <unistd.h>   // access: no file made

#include <cstring>    // memcmp: the state
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "control/keyboard.h"
#include "control/program_state.h"
#include "model/diagram.h"
#include "model/palette.h"
#include "replay/diagram_output.h"
#include "replay/replay_options.h"
#include "replay_words.h"
#include "support.h"

// At speed 2 a revolve before frame 1 steps in frames 1 to 90: the picture of
// frame 90 shows it at 178 degrees, that of frame 91 at rest.
const struct {
    std::vector<std::string> words;
    const char* refusal;        // "" when the diagrams pass
} DiagramChecks[] = {
    {{"--moves", "3", "--diagram", "1:d.svg", "--diagram", "91:e.svg"}, ""},
    {{"--moves", "3", "--diagram", "90:d.svg"},
     "--diagram '90:d.svg': frame 90 shows a piece part of the way through a move; a diagram needs the puzzle at rest"},
    {{"--frames", "40", "--key", "0:p", "--key", "0:o", "--key", "20:3", "--diagram", "30:d.svg"},
     "--diagram '30:d.svg': frame 30 shows a piece part of the way through a move; a diagram needs the puzzle at rest"},
    {{"--frames", "40", "--key", "0:3", "--key", "20:s", "--diagram", "40:d.svg"},
     "--diagram '40:d.svg': frame 40 shows a piece part of the way through a move; a diagram needs the puzzle at rest"},
    {{"--frames", "40", "--key", "0:3", "--key", "20:r", "--diagram", "20:d.svg", "--diagram", "22:e.svg"},
     "--diagram '20:d.svg': frame 20 shows a piece part of the way through a move; a diagram needs the puzzle at rest"},
    {{"--frames", "40", "--key", "0:3", "--key", "20:r", "--diagram", "22:e.svg"}, ""},
    {{"--frames", "40", "--key", "0:3", "--key", "10:esc", "--diagram", "1:d.svg"}, ""},
    {{"--frames", "40", "--key", "0:3", "--solve", "0", "--diagram", "30:d.svg"}, ""},  // left to the run
    {{"--frames", "600", "--key", "0:m", "--key", "0:a", "--key", "500:a", "--diagram", "510:d.svg"}, ""},
};

using DiagramCheck = ProgramTest;

// Each case's verdict; no console text from the frames run ahead; the
// program's state at its start values after it.
TEST_F(DiagramCheck, RefusesAFrameThatTheOptionsShowInTheMiddleOfAMove)
{
    ProgramState startValues;
    RestoreStartValues();
    SaveProgramState(startValues);
    for (const auto& c : DiagramChecks) {
        ReplayOptions options;
        std::string error;
        ASSERT_TRUE(ParseReplayWords(c.words, options, error)) << error;
        bool passed = false;
        const std::string printed = CaptureOutput([&] { passed = CheckDiagramFrames(options, error); });
        EXPECT_EQ(c.refusal[0] == '\0', passed) << c.words[1] << " " << c.words.back();
        EXPECT_EQ(passed ? "" : c.refusal, passed ? "" : error);
        EXPECT_EQ("", printed);
        ProgramState after;
        SaveProgramState(after);
        EXPECT_EQ(0, memcmp(startValues.bytes, after.bytes, sizeof after.bytes)) << "start values for " << c.refusal;
    }
    ResetProgramState();
}

static std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using DiagramFile = ProgramTest;

TEST_F(DiagramFile, HoldsTheDiagramOfThePiecesAsTheyStand)
{
    const std::string path = testing::TempDir() + "vantor-diagram-test.svg";
    remove(path.c_str());
    const ReplayOutput diagram{OutputKind::Diagram, 12, 12, 1, path, "12:" + path};
    std::string error, expected;
    ASSERT_TRUE(WriteDiagram(diagram, DistinctPalette, error)) << error;
    ASSERT_TRUE(MakeDiagramSvg(12, DistinctPalette, expected));
    EXPECT_EQ(expected, ReadFile(path));
    remove(path.c_str());
}

// A piece part of the way: one line, and no file.
TEST_F(DiagramFile, IsNotMadeInTheMiddleOfAMove)
{
    const std::string path = testing::TempDir() + "vantor-diagram-test-mid.svg";
    remove(path.c_str());
    const ReplayOutput diagram{OutputKind::Diagram, 3, 3, 1, path, "3:d.svg"};
    Keyboard('3', 0, 0);
    StepFrames(2);
    std::string error;
    EXPECT_FALSE(WriteDiagram(diagram, DescribedPalette, error));
    EXPECT_EQ("--diagram '3:d.svg': frame 3 shows a piece part of the way through a move; "
              "a diagram needs the puzzle at rest",
              error);
    EXPECT_NE(0, access(path.c_str(), F_OK));
}
