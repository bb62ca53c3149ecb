// scramble.cpp -- a uniformly chosen position from a seed, and the keys that lead to it
//
// The generator is the program's own (splitmix64), so a seed gives the same
// scramble on every platform. Every shape the puzzle reaches holds every
// arrangement of the corners and of the edges, so a uniform position is a
// uniform shape with uniformly shuffled corners and edges.
#include "solver/solver.h"

#include <utility>  // swap

static uint64_t NextRandom(uint64_t& state)
{
    state += 0x9e3779b97f4a7c15u;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// 0..count-1, each equally likely: draws past the last whole multiple of count are thrown away.
static int UniformBelow(uint64_t& state, int count)
{
    const uint64_t n = static_cast<uint64_t>(count);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t draw = NextRandom(state);
    while (draw >= limit)
        draw = NextRandom(state);
    return static_cast<int>(draw % n);
}

// The pieces first..first+7 in a uniformly shuffled order, as their looks.
static void ShuffledLooks(uint64_t& state, int first, uint8_t looks[])
{
    int codes[PiecesOfAType];
    for (int i = 0; i < PiecesOfAType; i++)
        codes[i] = first + i;
    for (int i = PiecesOfAType - 1; i > 0; i--)
        std::swap(codes[i], codes[UniformBelow(state, i + 1)]);
    for (int i = 0; i < PiecesOfAType; i++)
        looks[i] = static_cast<uint8_t>(LookOf(codes[i]));
}

SearchState ScrambleState(uint64_t seed)
{
    BuildSolverTables();
    uint64_t state = seed;
    SearchState scrambled;
    scrambled.Shape = UniformBelow(state, ShapeCount());
    ShuffledLooks(state, PieceCode(CornerType, 0), scrambled.Corner);
    ShuffledLooks(state, PieceCode(EdgeType, 0), scrambled.Edge);
    return scrambled;
}

// The keys to the start position itself, undone, lead from there to exactly the chosen position.
std::string ScrambleKeys(uint64_t seed)
{
    return InverseKeys(KeysToStart(ScrambleState(seed)));
}
