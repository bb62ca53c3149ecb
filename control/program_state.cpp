// program_state.cpp -- save, restore and restart through the one table
#include "control/program_state.h"

#include <cstring>  // memcpy

#include "model/reset.h"

// Every row is constant initialised, so this copy, made during the dynamic
// initialisation, holds the values that the program starts with.
static ProgramState CopyStartValues()
{
    ProgramState state;
    SaveProgramState(state);
    return state;
}

static const ProgramState StartValues = CopyStartValues();

void SaveProgramState(ProgramState& state)
{
    unsigned char* at = state.bytes;
    for (const StateGlobal& global : ProgramStateTable) {
        std::memcpy(at, global.address, global.size);
        at += global.size;
    }
}

void RestoreProgramState(const ProgramState& state)
{
    const unsigned char* at = state.bytes;
    for (const StateGlobal& global : ProgramStateTable) {
        std::memcpy(global.address, at, global.size);
        at += global.size;
    }
    ConvertAllVertexFloats();       // the drawing's floats follow the restored vertices
}

void RestoreStartValues()
{
    RestoreProgramState(StartValues);
}

void RestartProgram()
{
    RestoreStartValues();
    ResetCubes();
    CountCubeFrames();      // start-up compiles the first faces once
}
