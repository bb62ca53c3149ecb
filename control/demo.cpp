// demo.cpp -- the demo script
//
// The step that sees the last phase's end returns the counter to 0 and counts
// on to 1, so it plays the part of step 0 for the next cycle.
#include "control/demo.h"

#include <cstdio>   // printf: demo messages

#include "control/auto_play.h"
#include "control/view.h"
#include "diag/trace.h"
#include "model/reset.h"
#include "moves/animation.h"

int DemoCounter = 0;

// Sets the pending speed and the four spin switches; nothing else.
static void ApplyDemoPhase(int phase)
{
    const DemoPhase& row = DemoSchedule[phase];
    const bool* spins = CameraPatterns[row.Pattern];
    SelectedSpeed = row.Speed;
    SetSpins(spins[0], spins[1], spins[2], spins[3]);
}

void DemoUpdate()
{
    if (DemoCounter % 60 == 0 && DemoPrint) printf("DemoUpdate %d\n", DemoCounter);
    if (DemoCounter == DemoAutoFrame) {
        if (DemoPrint) printf("DemoUpdate Case 60 \n");
        AutoOn = true;
    }
    for (int phase = 0; phase < DemoPhaseCount; phase++) {
        if (DemoCounter != DemoSchedule[phase].EndFrame)
            continue;
        if (DemoPrint) printf("DemoUpdate Case %d \n", DemoCounter);
        const int next = (phase + 1) % DemoPhaseCount;
        if (next == 0)
            DemoCounter = 0;
        ApplyDemoPhase(next);
        break;
    }
    DemoCounter++;
}

void DemoStart()
{
    DemoCounter = 0;
    ResetSpinAngles();
    ResetCubes();
    AutoOn = false;
    ApplyDemoPhase(0);
}

// Leaves the speed, the spin angles and the puzzle as they are.
void DemoStop()
{
    DemoCounter = 0;
    AutoOn = false;
    SetSpins(true, false, false, false);
}
