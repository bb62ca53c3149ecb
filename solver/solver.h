// solver.h -- the way back to the solved puzzle, as the keys that play it
//
// Moves are counted in the face metric: a turn of a layer by any amount is
// one move, the revolve is one. A solution is a string of the move keys
// '1', '2' (upper layer +30 and -30 degrees), '4', '5' (bottom layer) and '3'
// (revolve), each to be played when no piece moves. Prints nothing; reads the
// pieces and changes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "model/slots.h"
#include "solver/solver_tables.h"

enum class SolveMode {
    Fast,       // a solution at once, near the shortest: to a square shape, then by the moves that keep it
    Shortest,   // the shortest, proven by an iterative-deepening search unless the time runs out
};

constexpr double DefaultSolveSeconds = 60;  // the shortest mode's time limit

struct Solution {
    bool        Found = false;  // false when the puzzle is not at rest in whole slots
    std::string Keys;           // the move keys, in order
    int         Length = 0;     // moves in the face metric
    int         LowerBound = 0; // no solution is shorter: the tables' bound, or as far as the search came
    bool        Proven = false; // no shorter solution exists: LowerBound == Length
};

Solution SolvePuzzle(SolveMode mode, double seconds = DefaultSolveSeconds);  // the puzzle as it stands
Solution SolveSlots(const PuzzleSlots& slots, SolveMode mode, double seconds = DefaultSolveSeconds);
Solution SolveState(const SearchState& state, SolveMode mode, double seconds = DefaultSolveSeconds);

int         FaceLength(const std::string& keys);    // moves of a key sequence in the face metric
std::string InverseKeys(const std::string& keys);   // the keys that undo keys, played after them
std::string SimplifiedKeys(const std::string& keys);    // the same moves: turns merged, what cancels dropped
SearchState ApplyKeys(const SearchState& state, const std::string& keys);   // revolves that are blocked do nothing

// ---- scrambles ----
// A position chosen uniformly among all the puzzle can reach, from a seed: the
// same seed gives the same position on every platform.
SearchState ScrambleState(uint64_t seed);
std::string KeysToStart(const SearchState& state); // to the solved puzzle as a reset leaves it, not turned
std::string ScrambleKeys(uint64_t seed);    // the keys that lead to it from the solved puzzle
