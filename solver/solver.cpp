// solver.cpp -- the two modes, and moves as keys
//
// Both modes start from a two-phase search: the shape turned square (edge,
// corner, edge, corner all round in both layers), then the pieces solved by
// the moves that keep both layers square. The fast mode tries many ways to a
// square shape, each a little longer than the last, and keeps the shortest
// whole solution within a fixed count of positions visited, so that its
// answer is the same on every machine. The shortest mode (shortest.h) proves
// its answer below the fast one's length.
#include "solver/solver.h"

#include <algorithm>    // max, min
#include <chrono>
#include <climits>      // INT_MAX, LONG_MAX
#include <vector>

#include "model/keys.h"     // the move keys a solution is made of
#include "solver/shortest.h"
#include "solver/shortest_tables.h"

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
            keys += RevolveKey;
        else if (slots <= LayerSlots / 2)
            keys.append(slots, upper ? UpperPlusKey : BottomPlusKey);
        else
            keys.append(LayerSlots - slots, upper ? UpperMinusKey : BottomMinusKey);
    }
    return keys;
}

static std::vector<int> MovesOfKeys(const std::string& keys)
{
    std::vector<int> moves;
    for (char key : keys) {
        switch (key) {
        case UpperPlusKey:   moves.push_back(UpperMove(1));               break;
        case UpperMinusKey:  moves.push_back(UpperMove(LayerSlots - 1));  break;
        case BottomPlusKey:  moves.push_back(BottomMove(1));              break;
        case BottomMinusKey: moves.push_back(BottomMove(LayerSlots - 1)); break;
        case RevolveKey:     moves.push_back(RevolveMove);                break;
        default:                                                          break;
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
        case UpperPlusKey:   inverse += UpperMinusKey;  break;
        case UpperMinusKey:  inverse += UpperPlusKey;   break;
        case BottomPlusKey:  inverse += BottomMinusKey; break;
        case BottomMinusKey: inverse += BottomPlusKey;  break;
        case RevolveKey:     inverse += RevolveKey;     break;
        default:                                        break;
        }
    }
    return inverse;
}

static Solution SolutionOf(const std::vector<int>& moves, int lowerBound)
{
    Solution solution;
    const std::vector<int> simple = Simplified(moves);
    solution.Found = true;
    solution.Keys = KeysOf(simple);
    solution.Length = static_cast<int>(simple.size());
    solution.LowerBound = std::min(lowerBound, solution.Length);
    solution.Proven = solution.LowerBound == solution.Length;
    return solution;
}

// ---- the second phase: both layers square ----
// The position as four coordinates: the corners, the edges, and which of each
// belong below.
struct SquarePosition {
    int corner, edge, cornerChoices, edgeChoices;
};

static SquarePosition SquareOf(const SearchState& state)
{
    return {SquareCornerCoord(state), SquareEdgeCoord(state), SquareChoices(state, true), SquareChoices(state, false)};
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
    return std::max({SquareLayerBound(at.corner, at.edge, at.cornerChoices, at.edgeChoices),
                     SquareCornerDistance(at.corner), SquareEdgeDistance(at.edge)});
}

// One pass of the second phase to limit moves; nodes counts the positions
// visited, and the pass gives up once they pass budget.
struct SquareRun {
    std::vector<int> path;
    long& nodes;
    long budget;
};

static bool Deepen(SquareRun& run, const SquarePosition& at, int depth, int limit, MoveKind last)
{
    if (IsSolvedSquare(at.corner, at.edge))
        return true;
    if (depth == limit || ++run.nodes > run.budget)
        return false;
    for (int move = 0; move < SolverMoves; move++) {
        SquarePosition next;
        if (!FollowsInOrder(last, KindOf(move)) || !MovedTo(at, move, next) || depth + 1 + BoundOf(next) > limit)
            continue;
        run.path.push_back(move);
        if (Deepen(run, next, depth + 1, limit, KindOf(move)))
            return true;
        run.path.pop_back();
    }
    return false;
}

// The second phase's shortest solution of at most cap moves, searched until
// nodes passes budget; true with it in moves.
static bool SolveSquare(const SearchState& state, MoveKind last, int cap, long& nodes, long budget,
                        std::vector<int>& moves)
{
    const SquarePosition square = SquareOf(state);
    for (int limit = BoundOf(square); limit <= cap && nodes <= budget; limit++) {
        SquareRun run = {{}, nodes, budget};
        if (Deepen(run, square, 0, limit, last)) {
            moves = run.path;
            return true;
        }
    }
    return false;
}

constexpr long Unlimited = LONG_MAX;

// ---- the way to the start position: the scrambles' inverse ----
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

static SearchState AfterMoves(const SearchState& start, const std::vector<int>& moves)
{
    SearchState state = start;
    for (int move : moves)
        state = ApplyMove(state, move);
    return state;
}

// The first square shape, its first solution, then at most the last turns of
// each layer to undo a turn of the whole puzzle.
std::string KeysToStart(const SearchState& start)
{
    BuildSolverTables();
    if (IsSolvedState(start))
        return "";
    SearchState state = start;
    std::vector<int> moves = ToSquareShape(state);
    long nodes = 0;
    std::vector<int> square;
    SolveSquare(state, NoKind, INT_MAX, nodes, Unlimited, square);
    moves.insert(moves.end(), square.begin(), square.end());
    const int turn = SolvedTurn(AfterMoves(start, moves));
    if (turn > 0) {
        moves.push_back(UpperMove(LayerSlots - turn));
        moves.push_back(BottomMove(LayerSlots - turn));
    }
    return KeysOf(Simplified(moves));
}

// ---- the fast mode ----
constexpr long FastBudget = 1000000;        // positions the fast mode visits, at most, after its first solution
constexpr int FirstPhaseExtra = 4;      // first phases up to this much longer than the shortest are tried

struct FastSearch {
    long nodes = 0;
    std::vector<int> first;             // the first phase's moves so far
    std::vector<int> best;              // the shortest whole solution so far, simplified
    bool found = false;
};

// The first phase ends in a square shape: the second phase, shorter than the best by a move at least.
static void TrySquare(FastSearch& fast, const SearchState& state, MoveKind last)
{
    const int used = static_cast<int>(fast.first.size());
    const int cap = fast.found ? static_cast<int>(fast.best.size()) - used - 1 : INT_MAX;
    std::vector<int> square;
    if (cap < 0 || !SolveSquare(state, last, cap, fast.nodes, fast.found ? FastBudget : Unlimited, square))
        return;
    std::vector<int> whole = fast.first;
    whole.insert(whole.end(), square.begin(), square.end());
    whole = Simplified(whole);
    if (!fast.found || whole.size() < fast.best.size()) {
        fast.best = whole;
        fast.found = true;
    }
}

// Every first phase of exactly limit moves that ends in a square shape, in the moves' order.
static void FirstPhase(FastSearch& fast, const SearchState& state, int depth, int limit, MoveKind last)
{
    if (fast.found && fast.nodes > FastBudget)
        return;
    if (depth == limit) {
        if (IsSquareShape(state.Shape))
            TrySquare(fast, state, last);
        return;
    }
    for (int move = 0; move < SolverMoves; move++) {
        const int next = StepOf(state.Shape, move).Next;
        if (!FollowsInOrder(last, KindOf(move)) || next < 0 || depth + 1 + SquareDistance(next) > limit)
            continue;
        fast.nodes++;
        fast.first.push_back(move);
        FirstPhase(fast, ApplyMove(state, move), depth + 1, limit, KindOf(move));
        fast.first.pop_back();
    }
}

static std::vector<int> SolveFast(const SearchState& start)
{
    FastSearch fast;
    const int shortest = SquareDistance(start.Shape);
    for (int limit = shortest; limit <= shortest + FirstPhaseExtra && !(fast.found && fast.nodes > FastBudget); limit++)
        FirstPhase(fast, start, 0, limit, NoKind);
    return fast.best;
}

// What the small tables say at least remains: a move, unless solved.
static int FastLowerBound(const SearchState& state)
{
    return std::max(IsSolvedState(state) ? 0 : 1, LayerBound(state));
}

// ---- the shortest mode ----
constexpr int QuickLimit = 12;  // shorter solutions are searched before the fast one is known

// Searched up to the fast solution's length; when the time runs out, the
// fast solution, with how far the search came.
static Solution SolveShortest(const SearchState& start, double seconds)
{
    if (IsSolvedState(start))
        return SolutionOf({}, 0);
    const auto started = std::chrono::steady_clock::now();
    const ShortestSearch quick = SearchShortest(start, 0, QuickLimit, seconds, SolverThreads());
    if (quick.Found)
        return SolutionOf(quick.Moves, quick.LowerBound);
    const std::vector<int> fast = SolveFast(start);
    const double left = seconds - std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const ShortestSearch search = quick.LowerBound > QuickLimit && left > 0
                                      ? SearchShortest(start, quick.LowerBound, static_cast<int>(fast.size()), left,
                                                       SolverThreads())
                                      : quick;
    if (search.Found)
        return SolutionOf(search.Moves, search.LowerBound);
    return SolutionOf(fast, std::max(search.LowerBound, FastLowerBound(start)));
}

Solution SolveState(const SearchState& state, SolveMode mode, double seconds)
{
    BuildSolverTables();
    if (mode == SolveMode::Shortest)
        return SolveShortest(state, seconds);
    if (IsSolvedState(state))
        return SolutionOf({}, 0);
    return SolutionOf(SolveFast(state), FastLowerBound(state));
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
