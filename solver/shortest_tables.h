// shortest_tables.h -- the shortest mode's lower bounds: the two layers' shape with one type's arrangement
//
// Two breadth-first tables over every shape: the shape with the corners'
// arrangement, and the shape with the edges', each distance at most 15 in four
// bits (a position 15 or more moves away reads 15), built from every solved
// position turned as a whole. About 200 MB, built on several threads in some
// seconds, and kept between runs in the cache folder (table_file.h), checked
// by a digest of the model and the format. Built or loaded once, at first
// use; not program state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "solver/solver_tables.h"
#include "solver/threads.h"     // SolverThreads

// A position as three numbers: the shape and both types' arrangements.
struct DeepPosition {
    int Shape;
    int Corner;
    int Edge;
};

enum class TablesFrom { Memory, Cache, Built };  // already there, loaded, built now

// Called while the tables are built, on the calling thread: done so far, 0..100.
using TableProgress = void (*)(int percent);

TablesFrom PrepareShortestTables(TableProgress progress = nullptr);    // once; later calls return Memory
size_t ShortestTableBytes();            // memory the tables hold
std::string ShortestTablePath();        // the cache file; empty when there is no cache folder

DeepPosition DeepPositionOf(const SearchState& state);
bool DeepMove(const DeepPosition& at, int move, DeepPosition& next);   // false when the move is blocked
int  DeepBound(const DeepPosition& at);             // never more than the moves still needed
bool IsSolvedDeep(const DeepPosition& at);          // solved, turned as a whole or not
