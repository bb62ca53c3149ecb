// frame_equality_test.cpp -- a simulated frame leaves what a drawn frame leaves
//
// Each script runs twice from the same start: drawn (StartViewer, Display)
// against the counting stand-in for GL, and simulated (SimulateStartUp,
// SimulateFrame). The console bytes must be the same, and the whole program
// state, every piece's record bit for bit included, at every 1,000th frame
// and at the end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/viewer.h"
#include "bench/gl_stand_in.h"
#include "control/frame.h"
#include "control/program_state.h"
#include "scripted_run.h"
#include "support.h"

constexpr long RecordEvery = 1000;

struct RecordedRun {
    std::string               console;
    std::vector<ProgramState> states;   // after every RecordEvery-th frame, then at the end
};

template <typename StartUp, typename Frame>
static RecordedRun RunRecorded(const Script& script, StartUp startUp, Frame frame)
{
    ResetProgramState();
    RecordedRun run;
    run.console = CaptureOutput([&] {
        DemoOn = script.demoOn;
        startUp();
        RunScript(script, [&](long) { frame(); }, [&](long n) {
            if (n % RecordEvery == 0 || n == script.frames) {
                run.states.emplace_back();
                SaveProgramState(run.states.back());
            }
        });
    });
    return run;
}

static void StartDrawn()
{
    int argc = 1;
    char name[] = "vantor";
    char* argv[] = {name, nullptr};
    StartViewer(&argc, argv);
}

void PrintTo(const Script& script, std::ostream* out)
{
    *out << script.name;
}

class SimulatedFrame : public testing::TestWithParam<Script> {};

TEST_P(SimulatedFrame, GivesTheDrawnFramesBytesAndState)
{
    const Script& script = GetParam();
    const RecordedRun drawn = RunRecorded(script, StartDrawn, Display);
    const RecordedRun simulated = RunRecorded(script, SimulateStartUp, SimulateFrame);
    ASSERT_EQ(script.frames / RecordEvery + (script.frames % RecordEvery != 0 ? 1 : 0), drawn.states.size());
    ASSERT_EQ(drawn.states.size(), simulated.states.size());
    EXPECT_GT(drawn.console.size(), 3000u) << "the traces were on";
    EXPECT_TRUE(drawn.console == simulated.console) << "console bytes differ";
    for (size_t i = 0; i < drawn.states.size(); i++)
        ASSERT_EQ("", DifferentStateRows(drawn.states[i], simulated.states[i])) << "record " << i;
    EXPECT_NE("", DifferentStateRows(drawn.states.front(), drawn.states.back())) << "the script changed nothing";
}

INSTANTIATE_TEST_SUITE_P(Scripts, SimulatedFrame, testing::ValuesIn(EqualityScripts),
                         [](const testing::TestParamInfo<Script>& info) { return info.param.name; });
