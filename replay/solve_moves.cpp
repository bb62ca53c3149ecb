// solve_moves.cpp -- --solve and --scramble through the core's solver
#include "replay/solve_moves.h"

#include <cstdio>   // fprintf: the lines on stderr

#include "moves/animation.h"
#include "moves/notation.h"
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

bool SolvePending(const ReplayOptions& options, bool done)
{
    return options.SolveFrom >= 0 && !done;
}

static std::string ProofText(const ReplayOptions& options, const Solution& solution)
{
    if (!options.Optimal)
        return "";
    return solution.Proven ? ", the shortest" : ", not proven the shortest: the search ran out of time";
}

void SolveWhenDue(const ReplayOptions& options, long afterFrames, MoveSequence& moves, bool& done)
{
    if (!SolvePending(options, done) || afterFrames < options.SolveFrom || AnyCubeMoving() || !MovesDone(moves))
        return;
    done = true;
    const Solution solution = SolvePuzzle(options.Optimal ? SolveMode::Shortest : SolveMode::Fast);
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
            MovesText(solution.Length).c_str(), ProofText(options, solution).c_str());
    PlayKeys(solution.Keys, "--solve", moves);
}
