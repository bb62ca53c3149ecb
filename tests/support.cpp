// support.cpp -- shared test fixtures
#include "support.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "control/auto_play.h"
#include "control/demo.h"
#include "control/view.h"
#include "diag/trace.h"
#include "model/reset.h"
#include "moves/animation.h"

// The tests choose the demo's start value themselves.
bool DemoOn = false;

// Every global the program starts with a compiled-in value, one row each.
struct ProgramGlobal {
    void*  address;
    size_t size;
};

template <typename T>
constexpr ProgramGlobal Global(T& variable)
{
    return {&variable, sizeof variable};
}

constexpr ProgramGlobal ProgramGlobals[] = {
    Global(SpeedIndex), Global(SelectedSpeed), Global(MoveSpeed),
    Global(AutoOn), Global(DemoOn), Global(DemoCounter),
    Global(DebugPrint), Global(DemoPrint),
    Global(CamRotXYZ), Global(CamRotX), Global(CamRotY), Global(CamRotZ),
    Global(CamAngleXYZ), Global(CamAngleX), Global(CamAngleY), Global(CamAngleZ),
    Global(PulseOn), Global(PulseScale), Global(PulseStep),
    Global(HoverOn), Global(HoverOffset), Global(HoverStep),
};

// The start values, copied before any test runs: these globals are constant
// initialised, so they hold their start values before any code runs.
static std::vector<std::vector<unsigned char>> CopyStartValues()
{
    std::vector<std::vector<unsigned char>> copies;
    for (const ProgramGlobal& global : ProgramGlobals) {
        const auto* bytes = static_cast<const unsigned char*>(global.address);
        copies.emplace_back(bytes, bytes + global.size);
    }
    return copies;
}

static const std::vector<std::vector<unsigned char>> StartValues = CopyStartValues();

static void RestoreStartValues()
{
    for (size_t i = 0; i < StartValues.size(); i++)
        std::memcpy(ProgramGlobals[i].address, StartValues[i].data(), ProgramGlobals[i].size);
}

void ResetProgramState()
{
    for (auto& row : Cubes)
        for (int slot = 0; slot < CubeSlots; slot++)
            row[slot] = Cube(slot);
    RestoreStartValues();
    srand(1);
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
    while (AnyCubeMoving() && frames < 1000) {
        UpdateCubes();
        frames++;
    }
    return frames;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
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
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        count++;
    return count;
}

std::string ReadTestData(const std::string& name)
{
    std::ifstream in(std::string(VANTOR_TEST_DATA) + "/" + name, std::ios::binary);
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
    return std::memcmp(a.Vertex, b.Vertex, sizeof a.Vertex) == 0;
}

void SetMoveSpeed(int speed)
{
    SelectedSpeed = speed;
    UpdateCubes();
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
