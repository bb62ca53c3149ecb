// shortest_tables.cpp -- the shortest mode's two large distance tables: built on threads, cached
#include "solver/shortest_tables.h"

#include <algorithm>    // max
#include <array>
#include <map>
#include <vector>

#include "solver/table_file.h"
#include "solver/threads.h"

constexpr uint32_t ShortestTableFormat = 1;     // raised with every change to what the payload means
constexpr uint8_t NoPermutation = 0xff;         // a blocked move
constexpr uint8_t FarAway = 15;                 // a nibble's largest value: 15 moves or more, or not yet reached
constexpr int ShapesAJob = 16;                  // shapes that one thread takes at a time
constexpr int Types = 2;                        // 0: the corners, 1: the edges

// ---- the tables ----
struct ShortestTableSet {
    bool Ready = false;
    int Count[Types] = {};                          // arrangements of each type
    std::vector<uint8_t> PermutationOf[Types];      // shape * SolverMoves + move -> id of its places' permutation
    std::vector<uint16_t> ArrangementMoves[Types];  // id * Count + arrangement -> the arrangement after it
    std::vector<uint8_t> Distances;                 // both types' tables, two distances to a byte
    size_t Offset[Types] = {};                      // where each type's starts in Distances
    std::vector<DeepPosition> Solved;
};
static ShortestTableSet ShortestTables;

// ---- moves on arrangements ----
// Every move of every shape moves a type's pieces to other places in slot
// order; only a few such permutations occur, each a table over the arrangements.
static void FindPermutations(int type)
{
    const bool corners = type == 0;
    const int count = ArrangementCount(corners);
    std::map<std::array<uint8_t, PiecesOfAType>, int> ids;
    std::vector<uint8_t>& of = ShortestTables.PermutationOf[type];
    std::vector<uint16_t>& moves = ShortestTables.ArrangementMoves[type];
    of.assign(static_cast<size_t>(ShapeCount()) * SolverMoves, NoPermutation);
    for (int shape = 0; shape < ShapeCount(); shape++)
        for (int move = 0; move < SolverMoves; move++) {
            const ShapeStep& step = StepOf(shape, move);
            if (step.Next < 0)
                continue;
            std::array<uint8_t, PiecesOfAType> to;
            std::copy(corners ? step.CornerTo : step.EdgeTo, (corners ? step.CornerTo : step.EdgeTo) + PiecesOfAType,
                      to.begin());
            const auto found = ids.emplace(to, static_cast<int>(ids.size()));
            of[static_cast<size_t>(shape) * SolverMoves + move] = static_cast<uint8_t>(found.first->second);
            if (!found.second)
                continue;
            for (int arrangement = 0; arrangement < count; arrangement++) {
                uint8_t looks[PiecesOfAType], moved[PiecesOfAType];
                LooksOfArrangement(arrangement, corners, looks);
                for (int i = 0; i < PiecesOfAType; i++)
                    moved[to[i]] = looks[i];
                moves.push_back(static_cast<uint16_t>(ArrangementOf(moved, corners)));
            }
        }
}

static size_t IndexOf(int type, int shape, int arrangement)
{
    return static_cast<size_t>(shape) * ShortestTables.Count[type] + arrangement;
}

// ---- distances, four bits each, read and written by several threads ----
static int Nibble(const uint8_t* dist, size_t i)
{
    return __atomic_load_n(&dist[i / 2], __ATOMIC_RELAXED) >> (i % 2 * 4) & FarAway;
}

// A nibble that reads FarAway set to depth; true when this call set it.
static bool Reach(uint8_t* dist, size_t i, int depth)
{
    const int shift = i % 2 * 4;
    const auto keep = static_cast<uint8_t>(~((FarAway ^ depth) << shift));
    return (__atomic_fetch_and(&dist[i / 2], keep, __ATOMIC_RELAXED) >> shift & FarAway) == FarAway;
}

// Whether any of a shape's arrangements, from index from on, holds the distance.
static bool ShapeHolds(const uint8_t* dist, size_t from, int count, int distance)
{
    for (int a = 0; a < count; a++)
        if (Nibble(dist, from + a) == distance)
            return true;
    return false;
}

// What each move of one shape does to the arrangements: a permutation row
// and the shape it leads to, found once for all its arrangements.
struct ShapeMoves {
    int count;
    const uint16_t* to[SolverMoves];
    size_t into[SolverMoves];
};

static ShapeMoves MovesOfShape(int type, int shape)
{
    ShapeMoves moves = {0, {}, {}};
    const int count = ShortestTables.Count[type];
    for (int move = 0; move < SolverMoves; move++) {
        const uint8_t id = ShortestTables.PermutationOf[type][static_cast<size_t>(shape) * SolverMoves + move];
        if (id == NoPermutation)
            continue;
        moves.to[moves.count] = &ShortestTables.ArrangementMoves[type][static_cast<size_t>(id) * count];
        moves.into[moves.count++] = IndexOf(type, StepOf(shape, move).Next, 0);
    }
    return moves;
}

// One level outward: every position a move from one at depth, not yet
// reached, gets depth + 1. Forward from the positions at depth while they are
// few; backward, each position left asking its neighbours, once they are many.
// All of a shape's arrangements go by one move into one other shape's, a run
// of the table small enough to stay in the cache.
static long SweepLevel(int type, int depth, bool backward)
{
    uint8_t* dist = &ShortestTables.Distances[ShortestTables.Offset[type]];
    return OnThreads(ShapeCount(), ShapesAJob, [dist, type, depth, backward](long first, long end) {
        const int count = ShortestTables.Count[type];
        long reached = 0;
        for (int shape = static_cast<int>(first); shape < end; shape++) {
            const size_t from = IndexOf(type, shape, 0);
            if (!ShapeHolds(dist, from, count, backward ? FarAway : depth))
                continue;
            const ShapeMoves moves = MovesOfShape(type, shape);
            for (int a = 0; a < count; a++) {
                if (Nibble(dist, from + a) != (backward ? FarAway : depth))
                    continue;
                for (int m = 0; m < moves.count; m++) {
                    const size_t next = moves.into[m] + moves.to[m][a];
                    if (!backward && Nibble(dist, next) == FarAway && Reach(dist, next, depth + 1))
                        reached++;
                    if (backward && Nibble(dist, next) == depth) {
                        reached += Reach(dist, from + a, depth + 1) ? 1 : 0;
                        break;
                    }
                }
            }
        }
        return reached;
    });
}

// From the solved positions out to depth 14; what is left reads 15, "15 or more".
static void BuildDistances(int type, TableProgress progress)
{
    const size_t total = IndexOf(type, ShapeCount(), 0);
    uint8_t* dist = &ShortestTables.Distances[ShortestTables.Offset[type]];
    long reached = 0;
    for (const DeepPosition& solved : ShortestTables.Solved)
        reached += Reach(dist, IndexOf(type, solved.Shape, type == 0 ? solved.Corner : solved.Edge), 0) ? 1 : 0;
    long left = static_cast<long>(total) - reached;
    for (int depth = 0; depth + 1 < FarAway && left > 0; depth++) {
        const long found = SweepLevel(type, depth, left < reached);
        if (found == 0)
            break;
        reached += found;
        left -= found;
        if (progress)
            progress(static_cast<int>((type * 50) + 50.0 * reached / total));
    }
}

// ---- the cache ----
// What the tables are made from: the shapes' moves, the solved positions and the arrangements' looks.
static uint64_t ModelDigest()
{
    uint64_t digest = DigestBytes(&ShortestTableFormat, sizeof ShortestTableFormat);
    for (int shape = 0; shape < ShapeCount(); shape++)
        for (int move = 0; move < SolverMoves; move++) {
            const ShapeStep& step = StepOf(shape, move);
            digest = DigestBytes(&step.Next, sizeof step.Next, digest);
            digest = DigestBytes(step.CornerTo, sizeof step.CornerTo, digest);
            digest = DigestBytes(step.EdgeTo, sizeof step.EdgeTo, digest);
        }
    for (const SearchState& solved : SolvedStates()) {
        digest = DigestBytes(&solved.Shape, sizeof solved.Shape, digest);
        digest = DigestBytes(solved.Corner, sizeof solved.Corner, digest);
        digest = DigestBytes(solved.Edge, sizeof solved.Edge, digest);
    }
    for (int type = 0; type < Types; type++)
        for (int arrangement = 0; arrangement < ShortestTables.Count[type]; arrangement++) {
            uint8_t looks[PiecesOfAType];
            LooksOfArrangement(arrangement, type == 0, looks);
            digest = DigestBytes(looks, sizeof looks, digest);
        }
    return digest;
}

std::string ShortestTablePath()
{
    const std::string folder = TableCacheFolder();
    return folder.empty() ? "" : folder + "/shortest-tables.bin";
}

// Where each type's table starts, the corners' first; the bytes of both.
static size_t PlaceTables()
{
    ShortestTables.Offset[0] = 0;
    ShortestTables.Offset[1] = (IndexOf(0, ShapeCount(), 0) + 1) / 2;
    return ShortestTables.Offset[1] + (IndexOf(1, ShapeCount(), 0) + 1) / 2;
}

static bool LoadDistances(const std::string& path, uint64_t digest)
{
    std::vector<uint8_t> payload;
    if (path.empty() || !ReadTableFile(path, ShortestTableFormat, digest, payload) || payload.size() != PlaceTables())
        return false;
    ShortestTables.Distances.swap(payload);
    return true;
}

// A cache that cannot be written leaves the tables built, for this run.
static void SaveDistances(const std::string& path, uint64_t digest)
{
    if (!path.empty())
        WriteTableFile(path, ShortestTableFormat, digest, ShortestTables.Distances);
}

TablesFrom PrepareShortestTables(TableProgress progress)
{
    if (ShortestTables.Ready)
        return TablesFrom::Memory;
    BuildSolverTables();
    for (int type = 0; type < Types; type++) {
        ShortestTables.Count[type] = ArrangementCount(type == 0);
        FindPermutations(type);
    }
    for (const SearchState& solved : SolvedStates())
        ShortestTables.Solved.push_back({solved.Shape, ArrangementOf(solved.Corner, true),
                                         ArrangementOf(solved.Edge, false)});
    ShortestTables.Ready = true;
    const uint64_t digest = ModelDigest();
    const std::string path = ShortestTablePath();
    if (LoadDistances(path, digest))
        return TablesFrom::Cache;
    ShortestTables.Distances.assign(PlaceTables(), 0xff);  // every distance FarAway
    for (int type = 0; type < Types; type++)
        BuildDistances(type, progress);
    SaveDistances(path, digest);
    return TablesFrom::Built;
}

size_t ShortestTableBytes()
{
    size_t bytes = ShortestTables.Solved.size() * sizeof(DeepPosition);
    for (int type = 0; type < Types; type++)
        bytes += ShortestTables.PermutationOf[type].size() +
                 ShortestTables.ArrangementMoves[type].size() * sizeof(uint16_t);
    return bytes + ShortestTables.Distances.size();
}

// ---- positions ----
DeepPosition DeepPositionOf(const SearchState& state)
{
    return {state.Shape, ArrangementOf(state.Corner, true), ArrangementOf(state.Edge, false)};
}

bool DeepMove(const DeepPosition& at, int move, DeepPosition& next)
{
    const size_t step = static_cast<size_t>(at.Shape) * SolverMoves + move;
    const uint8_t corners = ShortestTables.PermutationOf[0][step];
    if (corners == NoPermutation)
        return false;
    const uint8_t edges = ShortestTables.PermutationOf[1][step];
    const int* count = ShortestTables.Count;
    next.Shape = StepOf(at.Shape, move).Next;
    next.Corner = ShortestTables.ArrangementMoves[0][static_cast<size_t>(corners) * count[0] + at.Corner];
    next.Edge = ShortestTables.ArrangementMoves[1][static_cast<size_t>(edges) * count[1] + at.Edge];
    return true;
}

int DeepBound(const DeepPosition& at)
{
    const size_t corner = IndexOf(0, at.Shape, at.Corner), edge = IndexOf(1, at.Shape, at.Edge);
    const uint8_t* dist = ShortestTables.Distances.data();
    const int a = dist[ShortestTables.Offset[0] + corner / 2] >> (corner % 2 * 4) & FarAway;
    const int b = dist[ShortestTables.Offset[1] + edge / 2] >> (edge % 2 * 4) & FarAway;
    return std::max(a, b);
}

bool IsSolvedDeep(const DeepPosition& at)
{
    for (const DeepPosition& solved : ShortestTables.Solved)
        if (at.Shape == solved.Shape && at.Corner == solved.Corner && at.Edge == solved.Edge)
            return true;
    return false;
}
