// solver_worker.cpp -- the solver of the pages in a worker of its own
//
// A second, small build of the core for a Web Worker (solver_worker.js runs
// it): the page's Solve and Scramble ask it, so that building the solver's
// tables and searching never hold up the page's frames. The page sends the
// program's state as it saves it for the timeline; this build restores it and
// solves the puzzle in it exactly as the page's own program would, in the
// fast mode or the shortest. The shortest mode's large tables are built only
// when it is first asked for. Nothing here prints, draws or reads a key; the
// shortest mode's progress goes to the page as messages.
#include <emscripten.h>     // EMSCRIPTEN_KEEPALIVE: the worker calls these

#include <cstdint>
#include <string>

#include "control/program_state.h"
#include "solver/shortest.h"
#include "solver/shortest_tables.h"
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

// The shortest mode's progress, posted to the page at once: the tables'
// build in percent, then each depth the search begins.
EM_JS(void, PostShortestProgress, (const char* what, int value), {
    self.postMessage({progress: UTF8ToString(what), value: value});
});

static void ShowTablesBuilt(int percent)
{
    PostShortestProgress("tables", percent);
}

static void ShowDepth(int limit)
{
    PostShortestProgress("depth", limit);
}

// The shortest mode's tables, built here the first time (some seconds).
static void PrepareShortest()
{
    PrepareShortestTables(ShowTablesBuilt);
    ShowShortestDepth(ShowDepth);
}

// The shortest way back from the state in the buffer, searched for at most
// seconds after the tables are ready, as vantor-replay --optimal=SECONDS.
extern "C" EMSCRIPTEN_KEEPALIVE const char* SolverSolveShortest(double seconds)
{
    PrepareShortest();
    RestoreProgramState(State);
    LastSolution = SolvePuzzle(SolveMode::Shortest, seconds);
    return LastSolution.Keys.c_str();
}

// The memory the shortest mode's tables hold, in bytes.
extern "C" EMSCRIPTEN_KEEPALIVE double SolverShortestBytes()
{
    return static_cast<double>(ShortestTableBytes());
}

extern "C" EMSCRIPTEN_KEEPALIVE int SolverFound() { return LastSolution.Found; }
extern "C" EMSCRIPTEN_KEEPALIVE int SolverLength() { return LastSolution.Length; }
extern "C" EMSCRIPTEN_KEEPALIVE int SolverProven() { return LastSolution.Proven; }
extern "C" EMSCRIPTEN_KEEPALIVE int SolverLowerBound() { return LastSolution.LowerBound; }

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
