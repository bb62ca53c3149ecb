// restart_test.cpp -- a restart in place is a fresh process
//
// Before any test runs, main records a short session as a fresh process runs
// it. The test then runs long sessions that change everything a key or a
// frame can change, restarts the program and runs the short session again:
// console bytes and state must be the fresh process's. A global that the
// restart missed keeps what the long sessions left in it.
#include <gtest/gtest.h>

#include <string>

#include "control/frame.h"
#include "control/program_state.h"
#include "scripted_run.h"
#include "support.h"

struct SessionResult {
    std::string  console;   // the frames' bytes, after start-up's banner
    ProgramState state;     // at the end
};

static SessionResult Fresh;

static void SimulatedFrame(long)
{
    SimulateFrame();
}

static void NoCheck(long) {}

// The short session: every key, traces on, then auto play at speed 1.
static SessionResult RunShortSession()
{
    SessionResult result;
    result.console = CaptureOutput([] {
        RunScript(EveryKeyScript, SimulatedFrame, NoCheck);
        RunScript(EqualityScripts[2], SimulatedFrame, NoCheck);
    });
    SaveProgramState(result.state);
    return result;
}

TEST(Restart, AfterLongSessionsGivesAFreshProcesssRun)
{
    CaptureOutput([] {
        for (const Script& script : EqualityScripts)
            RunScript(script, SimulatedFrame, NoCheck);
        RunScript({"DemoLeftRunning", true, 5000, {{0, 'p'}, {3000, 'w'}, {4000, 'z'}}}, SimulatedFrame, NoCheck);
    });
    RestartProgram();
    const SessionResult again = RunShortSession();
    EXPECT_GT(Fresh.console.size(), 10000u) << "the short session's traces";
    EXPECT_TRUE(Fresh.console == again.console) << "console bytes differ";
    EXPECT_EQ("", DifferentStateRows(Fresh.state, again.state));
}

int main(int argc, char** argv)
{
    CaptureOutput(SimulateStartUp);
    Fresh = RunShortSession();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
