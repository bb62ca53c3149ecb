// program_state.h -- the program's whole state as one plain value
//
// ProgramStateTable is the one list of what the program's state is: every
// global that a frame or a key may change, the pieces and auto play's
// generator included. A restart puts each back to the value it holds before
// any code runs; a save copies them all into a ProgramState and a restore
// copies them back, with no allocation. Derived things are not state: the
// display list is the pieces' faces again (RefreshCubeList after a restore),
// the help banner is printed, not kept.
#pragma once

#include <cstddef>  // size_t

#include "control/auto_play.h"
#include "control/demo.h"
#include "control/glibc_random.h"
#include "control/view.h"
#include "diag/trace.h"
#include "model/cube.h"
#include "moves/animation.h"

// One global of the program's state: its name, where it lives, how big it is.
struct StateGlobal {
    const char* name;
    void*       address;
    size_t      size;
};

template <typename T>
constexpr StateGlobal Global(const char* name, T& variable)
{
    return {name, &variable, sizeof variable};
}

// Every global with a start value that the program changes, one row each. A
// new global goes in here, or the state tests fail.
inline constexpr StateGlobal ProgramStateTable[] = {
    Global("Cubes", Cubes),
    Global("SpeedIndex", SpeedIndex), Global("SelectedSpeed", SelectedSpeed), Global("MoveSpeed", MoveSpeed),
    Global("AutoOn", AutoOn), Global("AutoRandom", AutoRandom),
    Global("DemoOn", DemoOn), Global("DemoCounter", DemoCounter),
    Global("DebugPrint", DebugPrint), Global("DemoPrint", DemoPrint),
    Global("CamRotXYZ", CamRotXYZ), Global("CamRotX", CamRotX), Global("CamRotY", CamRotY),
    Global("CamRotZ", CamRotZ),
    Global("CamAngleXYZ", CamAngleXYZ), Global("CamAngleX", CamAngleX), Global("CamAngleY", CamAngleY),
    Global("CamAngleZ", CamAngleZ),
    Global("PulseOn", PulseOn), Global("PulseScale", PulseScale), Global("PulseStep", PulseStep),
    Global("HoverOn", HoverOn), Global("HoverOffset", HoverOffset), Global("HoverStep", HoverStep),
};

constexpr size_t SizeOfProgramState()
{
    size_t size = 0;
    for (const StateGlobal& global : ProgramStateTable)
        size += global.size;
    return size;
}

// The rows' bytes one after another, in the table's order.
struct ProgramState {
    unsigned char bytes[SizeOfProgramState()];
};

void SaveProgramState(ProgramState& state);         // every row of the table into state
void RestoreProgramState(const ProgramState& state);    // every row back from state
void RestoreStartValues();  // every row to its start value, as before start-up: the pieces unmade
void RestartProgram();      // the state start-up leaves: start values, the solved puzzle counted once
