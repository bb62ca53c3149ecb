// solver_worker.cpp -- the solver of the pages in a worker of its own
//
// A second, small build of the core for a Web Worker (solver_worker.js runs
// it): the page's Solve and Scramble ask it, so that building the solver's
// tables and searching never hold up the page's frames. The page sends the
// program's state as it saves it for the timeline; this build restores it and
// solves the puzzle in it exactly as the page's own program would, in the
// fast mode. Nothing here prints, draws or reads a key.
#include <emscripten.h>     // EMSCRIPTEN_KEEPALIVE: the worker calls these

#include <cstdint>
#include <string>

#include "control/program_state.h"
#include "solver/solver.h"

static ProgramState State;
static Solution LastSolution;
static std::string ScrambledKeys;

// The pieces as start-up leaves them (the tables start from the solved
// puzzle), then the tables, once; the worker says it is ready after this.
extern "C" EMSCRIPTEN_KEEPALIVE void SolverPrepare()
{
    RestartProgram();
    BuildSolverTables();
}

extern "C" EMSCRIPTEN_KEEPALIVE int SolverStateSize()
{
    return sizeof(ProgramState);
}

// Where the worker writes the program's state before SolverSolve.
extern "C" EMSCRIPTEN_KEEPALIVE ProgramState* SolverStateBuffer()
{
    return &State;
}

// The move keys back to solved from the state in the buffer, fast.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SolverSolve()
{
    RestoreProgramState(State);
    LastSolution = SolvePuzzle(SolveMode::Fast, DefaultSolveSeconds);
    return LastSolution.Keys.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int SolverFound() { return LastSolution.Found; }
extern "C" EMSCRIPTEN_KEEPALIVE int SolverLength() { return LastSolution.Length; }
extern "C" EMSCRIPTEN_KEEPALIVE int SolverProven() { return LastSolution.Proven; }

// The move keys from solved to a position chosen uniformly from the seed
// (high and low 32 bits).
extern "C" EMSCRIPTEN_KEEPALIVE const char* SolverScramble(unsigned int high, unsigned int low)
{
    ScrambledKeys = ScrambleKeys(static_cast<uint64_t>(high) << 32 | low);
    return ScrambledKeys.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int SolverScrambleLength()
{
    return FaceLength(ScrambledKeys);
}
