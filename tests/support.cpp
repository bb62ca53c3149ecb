// support.cpp -- shared test fixtures
#include "support.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "control/keyboard.h"
#include "control/program_state.h"
#include "model/reset.h"
#include "moves/animation.h"

// The tests choose the demo's start value themselves.
bool DemoOn = false;

// The program's own table of its state gives the start values.
void ResetProgramState()
{
    RestoreStartValues();
    ResetCubes();
}

void StepFrames(int n)
{
    for (int i = 0; i < n; i++)
        UpdateCubes();
}

int FramesUntilRest()
{
    int frames = 0;
    // The cap of 1000 keeps a piece that never comes to rest from hanging the test run; the result
    // is then 1000. It is 0 when nothing moves to begin with.
    while (AnyCubeMoving() && frames < 1000) {
        UpdateCubes();
        frames++;
    }
    return frames;
}

bool PlayMoveKeys(const std::string& keys)
{
    bool allPlayed = true;
    for (char key : keys) {
        Keyboard(static_cast<unsigned char>(key), 0, 0);
        // Must be asked before FramesUntilRest runs the motion out. Only '3' is checked, and a
        // refusal does not stop the later keys from being played.
        allPlayed = allPlayed && (key != '3' || AnyCubeMoving());
        FramesUntilRest();
    }
    return allPlayed;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // One past the newline, so "a\nb" gives "a\n" and "b", and an empty text gives no lines.
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

int CountLinesStartingWith(const std::string& text, const std::string& prefix)
{
    int count = 0;
    for (const std::string& line : SplitLines(text))
        count += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return count;
}

int CountOccurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    // The search goes on one character after the last hit, so overlapping hits count: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        count++;
    return count;
}

std::string ReadTestData(const std::string& name)
{
    std::ifstream in(std::string(VANTOR_TEST_DATA) + "/" + name, std::ios::binary);
    // ASSERT_TRUE cannot be used in a function that returns a value. A missing file marks the test
    // as failed, and the caller goes on with an empty text.
    EXPECT_TRUE(in.good()) << "missing test data " << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

PuzzleSnapshot::PuzzleSnapshot()
{
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++)
            cubes[t][s] = Cubes[t][s];
}

bool SameVertices(const Cube& a, const Cube& b)
{
    // Bytes are compared and not values, so 0.0 and -0.0 count as different.
    return std::memcmp(a.Vertex, b.Vertex, sizeof a.Vertex) == 0;
}

void SetMoveSpeed(int speed)
{
    SelectedSpeed = speed;
    UpdateCubes();
    // A failure here leaves only this helper; the calling test runs on.
    ASSERT_EQ(speed, MoveSpeed);
}

void ExpectSameRecord(const Cube& a, const Cube& b)
{
    EXPECT_EQ(a.No, b.No);
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_TRUE(SameVertices(a, b)) << "vertices of No." << a.No;
    EXPECT_EQ(0, std::memcmp(a.FaceColor, b.FaceColor, sizeof a.FaceColor)) << "colours of No." << a.No;
    EXPECT_EQ(a.Frame, b.Frame);
    EXPECT_EQ(0, std::memcmp(&a.State, &b.State, sizeof a.State)) << "state of No." << a.No;
}

std::string DifferentStateRows(const ProgramState& a, const ProgramState& b)
{
    std::string names;
    size_t at = 0;
    for (const StateGlobal& global : ProgramStateTable) {
        if (std::memcmp(a.bytes + at, b.bytes + at, global.size) != 0)
            names += (names.empty() ? "" : " ") + std::string(global.name);
        // Both buffers hold the globals packed in table order, so the offset moves on for equal
        // rows too: sizes 4, 1, 4 lie at 0, 4, 5.
        at += global.size;
    }
    return names;
}
