// solve_moves.cpp -- --solve and --scramble through the core's solver
#include "replay/solve_moves.h"

#include <unistd.h> // isatty: the tables' progress on a terminal only

#include <cstdio>   // fprintf: the lines on stderr

#include "moves/animation.h"
#include "moves/notation.h"
#include "solver/shortest_tables.h"
#include "solver/solver.h"
#include "replay/progress.h"

static std::string MovesText(int count)
{
    return std::to_string(count) + (count == 1 ? " move" : " moves");
}

// The keys as the notation writes them and reads them back.
static void PlayKeys(const std::string& keys, const char* option, MoveSequence& moves)
{
    NotationMoves read;
    std::string error;
    ReadNotation(WriteNotation(keys), read, error);
    moves.Keys = read.Keys;
    moves.Columns = read.Columns;
    moves.Next = 0;
    moves.Option = option;
}

void StartScramble(const ReplayOptions& options, MoveSequence& moves)
{
    if (!options.Scramble)
        return;
    const std::string keys = ScrambleKeys(options.ScrambleSeed);
    ClearProgress();
    fprintf(stderr, "scramble %llu: %s (%s)\n", static_cast<unsigned long long>(options.ScrambleSeed),
            WriteNotation(keys).c_str(), MovesText(FaceLength(keys)).c_str());
    PlayKeys(keys, "--scramble", moves);
}

void ScrambleMoves(const ReplayOptions& options, MoveSequence& moves)
{
    if (options.Scramble)
        PlayKeys(ScrambleKeys(options.ScrambleSeed), "--scramble", moves);
}

bool SolvePending(const ReplayOptions& options, bool done)
{
    return options.SolveFrom >= 0 && !done;
}

// ", the shortest", or how far the shortest may be: "; the shortest is at most 29 and at least 21".
static std::string DistanceText(const Solution& solution)
{
    if (solution.Proven)
        return ", the shortest";
    return "; the shortest is at most " + std::to_string(solution.Length) + " and at least " +
           std::to_string(solution.LowerBound);
}

static void ShowTableProgress(int percent)
{
    fprintf(stderr, "\rvantor-replay: building the shortest mode's tables, once for later runs: %d%%\033[K",
            percent);
    fflush(stderr);
}

// The shortest mode's tables before its clock starts; their first build shows its progress on a terminal.
static void PrepareTables()
{
    const bool terminal = isatty(STDERR_FILENO) != 0;
    ClearProgress();
    if (PrepareShortestTables(terminal ? ShowTableProgress : nullptr) == TablesFrom::Built && terminal) {
        fprintf(stderr, "\r\033[K");
        fflush(stderr);
    }
}

void SolveWhenDue(const ReplayOptions& options, long afterFrames, MoveSequence& moves, bool& done)
{
    if (!SolvePending(options, done) || afterFrames < options.SolveFrom || AnyCubeMoving() || !MovesDone(moves))
        return;
    done = true;
    if (options.Optimal)
        PrepareTables();
    const Solution solution = SolvePuzzle(options.Optimal ? SolveMode::Shortest : SolveMode::Fast,
                                          options.OptimalSeconds);
    ClearProgress();
    if (!solution.Found) {
        fprintf(stderr, "vantor-replay: --solve: after frame %ld a piece stands part of the way through a move: "
                        "no solution\n", afterFrames);
        return;
    }
    if (solution.Length == 0) {
        fprintf(stderr, "solution from frame %ld: none needed, the puzzle is solved\n", afterFrames);
        return;
    }
    fprintf(stderr, "solution from frame %ld: %s (%s%s)\n", afterFrames, WriteNotation(solution.Keys).c_str(),
            MovesText(solution.Length).c_str(), DistanceText(solution).c_str());
    PlayKeys(solution.Keys, "--solve", moves);
}
