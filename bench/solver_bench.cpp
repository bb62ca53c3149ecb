// solver_bench.cpp -- vantor-solver-bench: the solver's tables, and both modes
// over 100 fixed positions from auto play and the scrambles of seeds 1 to 20
//
//   vantor-solver-bench [SECONDS [POSITIONS]]
//
// The positions are those at rest every 500 frames of one run of auto play at
// speed 30 from the solved puzzle (the generator is rand()'s default sequence,
// the same on every platform). SECONDS is the shortest mode's time limit for
// each position (default 10). Prints the tables' building (or, for the
// shortest mode's, loading from the cache) and memory, then for each set of
// positions the median and the worst time and length of each mode, how far
// the fast mode is over the shortest, and the shortest mode's time by the
// length it proved.
#include <sys/resource.h>   // getrusage: peak memory

#include <algorithm>        // sort, count, max_element
#include <chrono>
#include <cstdio>           // printf: the report
#include <cstdlib>          // atof, atoi
#include <map>
#include <vector>

#include "control/auto_play.h"
#include "control/keyboard.h"
#include "model/reset.h"
#include "model/slots.h"
#include "moves/animation.h"
#include "solver/shortest_tables.h"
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
    std::vector<bool> proven;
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
        figures.proven.push_back(solution.Proven);
    }
    return figures;
}

static void Report(const char* name, const ModeFigures& f)
{
    const long proven = std::count(f.proven.begin(), f.proven.end(), true);
    printf("  %-9s time median %.4f s, worst %.4f s; length median %d, worst %d moves; proven shortest %ld of %zu\n",
           name, Median(f.seconds), Worst(f.seconds), Median(f.lengths), Worst(f.lengths), proven, f.lengths.size());
}

// The fast mode's length over the shortest, where the shortest is proven.
static void ReportOver(const ModeFigures& fast, const ModeFigures& shortest)
{
    std::vector<int> over;
    for (size_t i = 0; i < fast.lengths.size(); i++)
        if (shortest.proven[i])
            over.push_back(fast.lengths[i] - shortest.lengths[i]);
    if (!over.empty())
        printf("  fast over the shortest: median %d, worst %d moves (over %zu proven)\n", Median(over), Worst(over),
               over.size());
}

static void ReportByDepth(const ModeFigures& shortest)
{
    std::map<int, std::vector<double>> byDepth;
    for (size_t i = 0; i < shortest.lengths.size(); i++)
        if (shortest.proven[i])
            byDepth[shortest.lengths[i]].push_back(shortest.seconds[i]);
    for (const auto& [depth, seconds] : byDepth)
        printf("    %2d moves: %3zu proven, time median %.3f s, worst %.3f s\n", depth, seconds.size(), Median(seconds),
               Worst(seconds));
}

static void MeasureSet(const char* name, const std::vector<SearchState>& positions, double limit)
{
    printf("%s:\n", name);
    const ModeFigures fast = Measure(positions, SolveMode::Fast, limit);
    const ModeFigures shortest = Measure(positions, SolveMode::Shortest, limit);
    Report("fast", fast);
    Report("shortest", shortest);
    ReportOver(fast, shortest);
    printf("  the shortest mode's time by the length it proved:\n");
    ReportByDepth(shortest);
}

static std::vector<SearchState> Scrambles()
{
    std::vector<SearchState> scrambles;
    for (uint64_t seed = 1; seed <= 20; seed++)
        scrambles.push_back(ScrambleState(seed));
    return scrambles;
}

static void MeasureTables()
{
    const long before = PeakKilobytes();
    BenchClock::time_point start = BenchClock::now();
    BuildSolverTables();
    printf("fast mode's tables: built in %.2f s, %.1f MB held, peak memory up by %.1f MB\n", SecondsSince(start),
           SolverTableBytes() / 1e6, (PeakKilobytes() - before) / 1e3);
    start = BenchClock::now();
    const TablesFrom from = PrepareShortestTables();
    printf("shortest mode's tables: %s in %.2f s on %d threads, %.1f MB held; peak memory %.1f MB\n",
           from == TablesFrom::Cache ? "loaded from the cache" : "built", SecondsSince(start), SolverThreads(),
           ShortestTableBytes() / 1e6, PeakKilobytes() / 1e3);
}

int main(int argc, char** argv)
{
    const double limit = argc > 1 ? atof(argv[1]) : 10.0;
    const int count = argc > 2 ? atoi(argv[2]) : 100;
    ResetCubes();
    MeasureTables();
    printf("the shortest mode's time limit: %.1f s a position\n", limit);
    MeasureSet("100 positions from auto play", AutoPlayPositions(count), limit);
    MeasureSet("the scrambles of seeds 1 to 20", Scrambles(), limit);
    printf("peak memory of the run: %.1f MB\n", PeakKilobytes() / 1e3);
    return 0;
}
