// frame.cpp -- one frame's steps, in the frame's order
#include "control/frame.h"

#include "control/auto_play.h"
#include "control/demo.h"
#include "control/view.h"
#include "diag/help.h"
#include "model/cube.h"
#include "model/reset.h"
#include "moves/animation.h"

// AdvanceView is in control/view.cpp, beside the three steps it runs.

void AdvancePuzzle()
{
    if (DemoOn)
        DemoUpdate();
    if (AutoOn)                 // read after the demo step, which may switch it on
        DoAutoCube();
    UpdateCubes();
}

void SimulateFrame()
{
    AdvanceView();
    AdvancePuzzle();
    CountCubeFrames();          // what compiling the new faces counts
}

void SimulateStartUp()
{
    PrintHelp();
    ResetCubes();
    CountCubeFrames();          // start-up compiles the first faces once
}
