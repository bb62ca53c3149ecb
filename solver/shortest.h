// shortest.h -- the shortest mode's search: iterative deepening over DeepPosition, on several threads
//
// Each pass to a limit takes the moves in one fixed order (FollowsInOrder,
// then by number) and hands the first two moves' subtrees to the threads in
// that order; the pass's answer is the first solution in that order, so the
// answer is the same whatever the threads and whatever lower bounds prune.
#pragma once

#include <vector>

#include "solver/solver_tables.h"

struct ShortestSearch {
    bool Found = false;         // a solution of LowerBound moves, the shortest
    std::vector<int> Moves;     // its moves
    int LowerBound = 0;         // no solution is shorter: the last limit the search began
};

// Called on the searching thread as each pass begins: its limit.
using DepthProgress = void (*)(int limit);
void ShowShortestDepth(DepthProgress progress);     // nullptr: nothing called

// Searches the limits from firstLimit (every shorter one searched before)
// up to upperBound (a length known to suffice, or where to stop) on threads
// threads, until seconds have passed.
ShortestSearch SearchShortest(const SearchState& start, int firstLimit, int upperBound, double seconds, int threads);
