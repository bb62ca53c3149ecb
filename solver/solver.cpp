// solver.cpp -- iterative-deepening searches over the solver's positions
//
// The fast mode turns the shape square first (edge, corner, edge, corner all
// round in both layers) by the shortest way the shape table knows, then
// solves the pieces with the moves that keep both layers square. The shortest
// mode searches the whole puzzle, its lower bound the largest of the shape
// table and the two tables of the shape with each piece's home layer.
#include "solver/solver.h"

#include <algorithm>    // max
#include <chrono>
#include <vector>

using SolveClock = std::chrono::steady_clock;

// One iterative-deepening search: its moves so far and its time.
struct DeepeningRun {
    std::vector<int> path;
    long nodes;
    SolveClock::time_point deadline;
    bool timedOut;
};

// Turns of one layer merge and the two layers' turns commute, so a search
// takes them in one order: the upper layer's turn, then the bottom layer's,
// then the revolve, which never follows itself.
static bool FollowsInOrder(MoveKind last, MoveKind next)
{
    switch (last) {
    case UpperKind:   return next != UpperKind;
    case BottomKind:  return next == RevolveKind;
    case RevolveKind: return next != RevolveKind;
    default:          return true;
    }
}

static bool OutOfTime(DeepeningRun& run)
{
    if (!run.timedOut && (++run.nodes & 1023) == 0 && SolveClock::now() > run.deadline)
        run.timedOut = true;
    return run.timedOut;
}

// The whole puzzle, bounded below by LayerBound.
static bool IsSolved(const SearchState& state)
{
    return IsSolvedState(state);
}

static bool MovedTo(const SearchState& state, int move, SearchState& after)
{
    if (StepOf(state.Shape, move).Next < 0)
        return false;
    after = ApplyMove(state, move);
    return true;
}

static int BoundOf(const SearchState& state)
{
    return LayerBound(state);
}

// Both layers square, by the moves that keep them so. The position is four
// coordinates: the corners, the edges, and which of each belong below.
struct SquarePosition {
    int corner, edge, cornerChoices, edgeChoices;
};

static bool IsSolved(const SquarePosition& at)
{
    return IsSolvedSquare(at.corner, at.edge);
}

static bool MovedTo(const SquarePosition& at, int move, SquarePosition& next)
{
    next.corner = SquareCornerMove(at.corner, move);
    if (next.corner < 0)
        return false;
    next.edge = SquareEdgeMove(at.edge, move);
    next.cornerChoices = SquareChoiceMove(at.cornerChoices, move, true);
    next.edgeChoices = SquareChoiceMove(at.edgeChoices, move, false);
    return true;
}

static int BoundOf(const SquarePosition& at)
{
    return SquareLayerBound(at.corner, at.edge, at.cornerChoices, at.edgeChoices);
}

// One pass of the search to limit moves over either kind of position.
template <typename Position>
static bool Deepen(DeepeningRun& run, const Position& at, int depth, int limit, MoveKind last)
{
    if (IsSolved(at))
        return true;
    if (depth == limit || OutOfTime(run))
        return false;
    for (int move = 0; move < SolverMoves; move++) {
        Position next;
        if (!FollowsInOrder(last, KindOf(move)) || !MovedTo(at, move, next))
            continue;
        if (depth + 1 + BoundOf(next) > limit)
            continue;
        run.path.push_back(move);
        if (Deepen(run, next, depth + 1, limit, KindOf(move)))
            return true;
        run.path.pop_back();
    }
    return false;
}

// ---- moves as keys ----
// Sums each layer's turns between revolves and drops what cancels.
static std::vector<int> Simplified(const std::vector<int>& moves)
{
    std::vector<int> out;
    int upper = 0, bottom = 0;
    auto flushTurns = [&] {
        if (upper % LayerSlots) out.push_back(UpperMove(upper % LayerSlots));
        if (bottom % LayerSlots) out.push_back(BottomMove(bottom % LayerSlots));
        upper = bottom = 0;
    };
    for (int move : moves) {
        if (KindOf(move) == UpperKind) { upper += SlotsOf(move); continue; }
        if (KindOf(move) == BottomKind) { bottom += SlotsOf(move); continue; }
        const bool turned = upper % LayerSlots || bottom % LayerSlots;
        flushTurns();
        if (turned || out.empty() || out.back() != RevolveMove) {
            out.push_back(RevolveMove);
            continue;
        }
        // Two revolves in a row undo each other; the turns before them merge with those after.
        out.pop_back();
        for (; !out.empty() && out.back() != RevolveMove; out.pop_back())
            (KindOf(out.back()) == UpperKind ? upper : bottom) += SlotsOf(out.back());
    }
    flushTurns();
    return out;
}

// A turn by n slots counter-clockwise is n presses of '+30' or 12 - n of '-30'.
static std::string KeysOf(const std::vector<int>& moves)
{
    std::string keys;
    for (int move : moves) {
        const int slots = SlotsOf(move);
        const bool upper = KindOf(move) == UpperKind;
        if (KindOf(move) == RevolveKind)
            keys += '3';
        else if (slots <= LayerSlots / 2)
            keys.append(slots, upper ? '1' : '4');
        else
            keys.append(LayerSlots - slots, upper ? '2' : '5');
    }
    return keys;
}

static std::vector<int> MovesOfKeys(const std::string& keys)
{
    std::vector<int> moves;
    for (char key : keys) {
        switch (key) {
        case '1': moves.push_back(UpperMove(1));              break;
        case '2': moves.push_back(UpperMove(LayerSlots - 1));  break;
        case '4': moves.push_back(BottomMove(1));             break;
        case '5': moves.push_back(BottomMove(LayerSlots - 1)); break;
        case '3': moves.push_back(RevolveMove);               break;
        default:                                              break;
        }
    }
    return moves;
}

std::string SimplifiedKeys(const std::string& keys)
{
    return KeysOf(Simplified(MovesOfKeys(keys)));
}

SearchState ApplyKeys(const SearchState& state, const std::string& keys)
{
    SearchState after = state;
    for (int move : MovesOfKeys(keys))
        if (StepOf(after.Shape, move).Next >= 0)
            after = ApplyMove(after, move);
    return after;
}

int FaceLength(const std::string& keys)
{
    return static_cast<int>(Simplified(MovesOfKeys(keys)).size());
}

std::string InverseKeys(const std::string& keys)
{
    std::string inverse;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        switch (*key) {
        case '1': inverse += '2'; break;
        case '2': inverse += '1'; break;
        case '4': inverse += '5'; break;
        case '5': inverse += '4'; break;
        case '3': inverse += '3'; break;
        default:                  break;
        }
    }
    return inverse;
}

static Solution SolutionOf(const std::vector<int>& moves, bool proven)
{
    Solution solution;
    const std::vector<int> simple = Simplified(moves);
    solution.Found = true;
    solution.Keys = KeysOf(simple);
    solution.Length = static_cast<int>(simple.size());
    solution.Proven = proven;
    return solution;
}

// ---- the two modes ----
// The shape table gives the square shape's distance exactly: every step
// that brings it one nearer is on a shortest way.
static std::vector<int> ToSquareShape(SearchState& state)
{
    std::vector<int> moves;
    while (SquareDistance(state.Shape) > 0) {
        for (int move = 0; move < SolverMoves; move++) {
            const int next = StepOf(state.Shape, move).Next;
            if (next >= 0 && SquareDistance(next) < SquareDistance(state.Shape)) {
                state = ApplyMove(state, move);
                moves.push_back(move);
                break;
            }
        }
    }
    return moves;
}

static DeepeningRun StartRun(double seconds)
{
    const auto limit = std::chrono::duration_cast<SolveClock::duration>(std::chrono::duration<double>(seconds));
    return {{}, 0, SolveClock::now() + limit, false};
}

constexpr double FastSeconds = 3600;    // the fast mode's search ends by itself long before

static std::vector<int> SolveFast(const SearchState& start)
{
    SearchState state = start;
    std::vector<int> moves = ToSquareShape(state);
    const SquarePosition square = {SquareCornerCoord(state), SquareEdgeCoord(state), SquareChoices(state, true),
                                   SquareChoices(state, false)};
    DeepeningRun run = StartRun(FastSeconds);
    for (int limit = BoundOf(square); !run.timedOut; limit++) {
        run.path.clear();
        if (Deepen(run, square, 0, limit, NoKind))
            break;
    }
    moves.insert(moves.end(), run.path.begin(), run.path.end());
    return moves;
}

// The fast solution of an unsolved puzzle ends with it as a reset leaves it,
// not turned as a whole: at most the last turns of each layer change.
static std::vector<int> SolveFastToStart(const SearchState& start)
{
    if (IsSolvedState(start))
        return {};
    std::vector<int> moves = SolveFast(start);
    SearchState end = start;
    for (int move : moves)
        end = ApplyMove(end, move);
    const int turn = SolvedTurn(end);
    if (turn > 0) {
        moves.push_back(UpperMove(LayerSlots - turn));
        moves.push_back(BottomMove(LayerSlots - turn));
    }
    return moves;
}

// Below ShortSearch moves the search runs without the fast solution; from
// there on the fast solution caps it, and is what a search that runs out of
// time gives. Proven when the search has found the shortest below the cap,
// or nothing below it.
constexpr int ShortSearch = 10;

static Solution SolveShortest(const SearchState& start, double seconds)
{
    DeepeningRun run = StartRun(seconds);
    std::vector<int> fast;
    bool haveFast = false;
    for (int limit = LayerBound(start); !run.timedOut; limit++) {
        if (limit >= ShortSearch && !haveFast) {
            fast = Simplified(SolveFast(start));
            haveFast = true;
        }
        if (haveFast && limit >= static_cast<int>(fast.size()))
            return SolutionOf(fast, true);
        run.path.clear();
        if (Deepen(run, start, 0, limit, NoKind))
            return SolutionOf(run.path, true);
    }
    return SolutionOf(haveFast ? fast : SolveFast(start), false);
}

Solution SolveState(const SearchState& state, SolveMode mode, double seconds)
{
    BuildSolverTables();
    if (mode == SolveMode::Shortest)
        return SolveShortest(state, seconds);
    return SolutionOf(SolveFastToStart(state), false);
}

Solution SolveSlots(const PuzzleSlots& slots, SolveMode mode, double seconds)
{
    BuildSolverTables();
    SearchState state;
    if (!StateFromSlots(slots, state))
        return Solution();
    return SolveState(state, mode, seconds);
}

Solution SolvePuzzle(SolveMode mode, double seconds)
{
    return SolveSlots(ReadPuzzleSlots(), mode, seconds);
}
