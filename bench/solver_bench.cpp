// solver_bench.cpp -- vantor-solver-bench: the solver's tables, and both modes
// over 100 fixed positions from auto play
//
//   vantor-solver-bench [SECONDS [POSITIONS]]
//
// The positions are those at rest every 500 frames of one run of auto play at
// speed 30 from the solved puzzle (the generator is rand()'s default sequence,
// the same on every platform). SECONDS is the shortest mode's time limit for
// each position (default 10). Prints the table building's time and memory,
// then the median and the worst time and length of each mode.
#include <sys/resource.h>   // getrusage: peak memory

#include <algorithm>        // sort
#include <chrono>
#include <cstdio>           // printf: the report
#include <cstdlib>          // atof, atoi
#include <vector>

#include "control/auto_play.h"
#include "control/keyboard.h"
#include "model/reset.h"
#include "model/slots.h"
#include "moves/animation.h"
#include "solver/solver.h"

using BenchClock = std::chrono::steady_clock;

constexpr int FramesApart = 500;

static double SecondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

static long PeakKilobytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

static void RunAutoPlay(int frames)
{
    for (int i = 0; i < frames; i++) {
        DoAutoCube();
        UpdateCubes();
    }
}

// Auto play runs on between positions; each is taken once its move has ended.
static std::vector<SearchState> AutoPlayPositions(int count)
{
    ResetCubes();
    SelectSpeedIndex(SpeedCount - 1);
    UpdateCubes();
    AutoOn = true;
    std::vector<SearchState> positions;
    while (static_cast<int>(positions.size()) < count) {
        RunAutoPlay(FramesApart);
        while (AnyCubeMoving())
            UpdateCubes();
        SearchState state;
        if (StateFromSlots(ReadPuzzleSlots(), state))
            positions.push_back(state);
    }
    return positions;
}

struct ModeFigures {
    std::vector<double> seconds;
    std::vector<int> lengths;
    int proven = 0;
};

template <typename T>
static T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename T>
static T Worst(const std::vector<T>& values)
{
    return *std::max_element(values.begin(), values.end());
}

static ModeFigures Measure(const std::vector<SearchState>& positions, SolveMode mode, double limit)
{
    ModeFigures figures;
    for (const SearchState& position : positions) {
        const BenchClock::time_point start = BenchClock::now();
        const Solution solution = SolveState(position, mode, limit);
        figures.seconds.push_back(SecondsSince(start));
        figures.lengths.push_back(solution.Length);
        figures.proven += solution.Proven ? 1 : 0;
    }
    return figures;
}

static void Report(const char* name, const ModeFigures& f)
{
    printf("%-9s time median %.4f s, worst %.4f s; length median %d, worst %d moves; proven shortest %d of %zu\n",
           name, Median(f.seconds), Worst(f.seconds), Median(f.lengths), Worst(f.lengths), f.proven,
           f.lengths.size());
}

int main(int argc, char** argv)
{
    const double limit = argc > 1 ? atof(argv[1]) : 10.0;
    const int count = argc > 2 ? atoi(argv[2]) : 100;
    ResetCubes();
    const long before = PeakKilobytes();
    const BenchClock::time_point start = BenchClock::now();
    BuildSolverTables();
    printf("tables: built in %.2f s, %.1f MB held, peak memory up by %.1f MB\n", SecondsSince(start),
           SolverTableBytes() / 1e6, (PeakKilobytes() - before) / 1e3);
    const std::vector<SearchState> positions = AutoPlayPositions(count);
    Report("fast", Measure(positions, SolveMode::Fast, limit));
    printf("shortest: time limit %.1f s a position\n", limit);
    Report("shortest", Measure(positions, SolveMode::Shortest, limit));
    printf("peak memory of the run: %.1f MB\n", PeakKilobytes() / 1e3);
    return 0;
}
