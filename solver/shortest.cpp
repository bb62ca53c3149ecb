// shortest.cpp -- the shortest mode's deepening search, its first moves shared among threads
#include "solver/shortest.h"

#include <algorithm>    // min, max
#include <atomic>
#include <chrono>
#include <cstdint>      // SIZE_MAX

#include "solver/shortest_tables.h"
#include "solver/threads.h"

using SearchClock = std::chrono::steady_clock;

constexpr int PrefixMoves = 2;          // the moves that split a pass among the threads
constexpr long NodesBetweenChecks = 4096;
constexpr int OneThreadBelow = 12;     // shorter passes end before threads would pay

// One subtree of a pass: the moves to its root, and where they lead.
struct Prefix {
    std::vector<int> moves;
    DeepPosition at;
    MoveKind last;
};

// What the threads of one pass share.
struct Pass {
    int limit;
    std::vector<Prefix> prefixes;
    std::vector<std::vector<int>> found;    // by prefix, written only by the thread that searched it
    std::atomic<size_t> first{SIZE_MAX};    // the first prefix with a solution so far
    std::atomic<bool> timedOut{false};
    SearchClock::time_point deadline;
};

// One thread's walk through one prefix's subtree.
struct Walk {
    Pass& pass;
    size_t prefix;
    long nodes;
    std::vector<int> path;
};

// Out of time, or an earlier prefix has a solution: this walk's can no longer be the answer.
static bool GiveUp(Walk& walk)
{
    if (++walk.nodes % NodesBetweenChecks == 0 && SearchClock::now() > walk.pass.deadline)
        walk.pass.timedOut = true;
    return walk.pass.timedOut || walk.pass.first < walk.prefix;
}

// A solution is only ever found at the limit: every shorter one was ruled
// out by the passes before, and the bounds never overestimate.
static bool Deepen(Walk& walk, const DeepPosition& at, int depth, MoveKind last)
{
    if (depth == walk.pass.limit)
        return IsSolvedDeep(at);
    if (GiveUp(walk))
        return false;
    for (int move = 0; move < SolverMoves; move++) {
        DeepPosition next;
        if (!FollowsInOrder(last, KindOf(move)) || !DeepMove(at, move, next) ||
            depth + 1 + DeepBound(next) > walk.pass.limit)
            continue;
        walk.path.push_back(move);
        if (Deepen(walk, next, depth + 1, KindOf(move)))
            return true;
        walk.path.pop_back();
    }
    return false;
}

// The subtrees' roots in the search's order, those the bounds rule out left out.
static void AddPrefixes(Pass& pass, Prefix& prefix, int depth)
{
    if (depth == std::min(PrefixMoves, pass.limit)) {
        pass.prefixes.push_back(prefix);
        return;
    }
    for (int move = 0; move < SolverMoves; move++) {
        DeepPosition next;
        if (!FollowsInOrder(prefix.last, KindOf(move)) || !DeepMove(prefix.at, move, next) ||
            depth + 1 + DeepBound(next) > pass.limit)
            continue;
        Prefix longer = {prefix.moves, next, KindOf(move)};
        longer.moves.push_back(move);
        AddPrefixes(pass, longer, depth + 1);
    }
}

// Lowers first to index unless it is already lower.
static void OfferFirst(std::atomic<size_t>& first, size_t index)
{
    size_t now = first;
    while (index < now && !first.compare_exchange_weak(now, index)) {
    }
}

// One prefix's subtree, unless an earlier prefix has a solution already.
static void SearchPrefix(Pass& pass, size_t i)
{
    if (i > pass.first || pass.timedOut)
        return;
    const Prefix& prefix = pass.prefixes[i];
    Walk walk = {pass, i, 0, prefix.moves};
    if (Deepen(walk, prefix.at, static_cast<int>(prefix.moves.size()), prefix.last)) {
        pass.found[i] = walk.path;
        OfferFirst(pass.first, i);
    }
}

// One pass to limit on threads threads; true with the pass's first solution in moves.
static bool RunPass(const DeepPosition& start, int limit, int threads, SearchClock::time_point deadline,
                    bool& timedOut, std::vector<int>& moves)
{
    Pass pass;
    pass.limit = limit;
    pass.deadline = deadline;
    Prefix root = {{}, start, NoKind};
    AddPrefixes(pass, root, 0);
    pass.found.resize(pass.prefixes.size());
    const auto count = static_cast<long>(pass.prefixes.size());
    OnThreads(count, 1, [&pass](long i, long) {
        SearchPrefix(pass, static_cast<size_t>(i));
        return 0L;
    }, limit < OneThreadBelow ? 1 : threads);
    timedOut = pass.timedOut;
    if (pass.first == SIZE_MAX)
        return false;
    moves = pass.found[pass.first];
    return true;
}

static DepthProgress ShownDepth = nullptr;

void ShowShortestDepth(DepthProgress progress)
{
    ShownDepth = progress;
}

ShortestSearch SearchShortest(const SearchState& state, int firstLimit, int upperBound, double seconds, int threads)
{
    PrepareShortestTables();
    const auto limit = std::chrono::duration_cast<SearchClock::duration>(std::chrono::duration<double>(seconds));
    const SearchClock::time_point deadline = SearchClock::now() + limit;
    const DeepPosition start = DeepPositionOf(state);
    ShortestSearch search;
    if (IsSolvedDeep(start)) {
        search.Found = true;
        return search;
    }
    search.LowerBound = std::max({1, firstLimit, DeepBound(start)});
    bool timedOut = false;
    for (int depth = search.LowerBound; depth <= upperBound && !timedOut; depth++) {
        search.LowerBound = depth;
        if (ShownDepth)
            ShownDepth(depth);
        if (RunPass(start, depth, threads, deadline, timedOut, search.Moves)) {
            search.Found = true;
            return search;
        }
        if (!timedOut)
            search.LowerBound = depth + 1;
    }
    return search;
}
