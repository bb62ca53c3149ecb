// solver_tables.cpp -- shapes, moves and breadth-first distance tables for the solver
#include "solver/solver_tables.h"

#include <algorithm>        // sort, max
#include <array>
#include <unordered_map>

#include "solver/threads.h"

constexpr uint8_t SecondHalf = 0x80;    // in a layout: the slot holds a corner's second half
constexpr int LayerMask = (1 << LayerSlots) - 1;
constexpr int RightHalf[] = {9, 10, 11, 0, 1, 2};  // the slots that the revolve takes
constexpr int LayerChoices = 70;        // ways to choose which 4 of 8 pieces belong below
constexpr int Permutations = 40320;     // 8!
constexpr int SquareShapes = 9;         // both layers square, each in one of 3 alignments
constexpr uint8_t Unknown = 0xff;       // a distance not yet found
constexpr uint16_t NoArrangement = 0xffff;  // a move that leaves the square shapes
constexpr int PackedLargest = 15;       // a distance kept in four bits: larger ones count as 15
constexpr long SweepRun = 1 << 14;      // positions that one thread of a sweep takes at a time

// The 24 slots, upper layer 0..11 then bottom layer 12..23, each holding a
// piece code (or a look), with SecondHalf on a corner's second slot.
struct Layout {
    uint8_t Slot[PuzzleLayers * LayerSlots];
};

// Ranks of the arrangements of one type's looks in slot order.
struct ArrangementRanks {
    uint8_t Sorted[PiecesOfAType];      // the type's looks, in order
    int     FirstOf[PieceCount];        // index in Sorted of each look's first copy
    std::vector<int> Compact;           // permutation rank -> 0..10079, or -1
    std::vector<int> Full;              // 0..10079 -> permutation rank
};

// ---- the tables ----
// One object, made once from the start position and the pieces' looks, which
// no move or reset changes: not part of the program's state.
struct SolverTableSet {
    bool Built = false;
    std::vector<uint32_t> ShapeKeys;                // masks of the two layers, upper << 12
    std::unordered_map<uint32_t, int> ShapeOfKey;
    std::vector<ShapeStep> Steps;                   // ShapeCount * SolverMoves
    std::vector<SearchState> Solved;
    std::vector<uint8_t> ShapeDist, SquareDist;     // by shape
    std::vector<uint8_t> CornerLayerDist, EdgeLayerDist;    // shape * 70 + choice
    std::vector<int> SquareIndexOf;                 // by shape: 0..8, or -1
    std::vector<int> SquareShapeOf;                 // the 9 square shapes
    std::vector<uint16_t> SquareCornerMoves, SquareEdgeMoves;  // coordinate * SolverMoves: the next arrangement
    std::vector<uint8_t> SquareCornerDist, SquareEdgeDist;  // by coordinate
    std::vector<int> CornerChoiceMoves, EdgeChoiceMoves;    // (square * 70 + choice) * SolverMoves
    std::vector<uint8_t> CornerEdgeLayerDist, EdgeCornerLayerDist;  // coordinate * 70 + the other type's choice,
                                                                    // two to a byte, at most 15
    int ChoiceRank[256];                            // a mask of 4 set bits of 8 -> 0..69
    int ChoiceMask[LayerChoices];
    ArrangementRanks CornerRanks, EdgeRanks;
};
static SolverTableSet SolverTables;

// ---- layouts and their moves ----
static void TurnLayout(Layout& layout, int layer, int slots)
{
    const Layout old = layout;
    for (int i = 0; i < LayerSlots; i++)
        layout.Slot[layer * LayerSlots + (i + slots) % LayerSlots] = old.Slot[layer * LayerSlots + i];
}

static bool IsCornerValue(uint8_t value) { return (value & ~SecondHalf) >= CubeSlots; }

// Slot k of one layer goes to slot 11 - k of the other, a corner's halves exchanged.
static bool RevolveLayout(Layout& layout)
{
    for (int layer = 0; layer < PuzzleLayers; layer++)
        if ((layout.Slot[layer * LayerSlots + 3] | layout.Slot[layer * LayerSlots + 9]) & SecondHalf)
            return false;
    const Layout old = layout;
    for (int k : RightHalf) {
        uint8_t up = old.Slot[k], down = old.Slot[LayerSlots + k];
        if (IsCornerValue(up)) up ^= SecondHalf;
        if (IsCornerValue(down)) down ^= SecondHalf;
        layout.Slot[11 - k] = down;
        layout.Slot[LayerSlots + 11 - k] = up;
    }
    return true;
}

static bool MoveLayout(Layout& layout, int move)
{
    switch (KindOf(move)) {
    case UpperKind:  TurnLayout(layout, UpperLayer, SlotsOf(move));  return true;
    case BottomKind: TurnLayout(layout, BottomLayer, SlotsOf(move)); return true;
    default:         return RevolveLayout(layout);
    }
}

static uint32_t LayoutKey(const Layout& layout)
{
    uint32_t key = 0;
    for (int i = 0; i < PuzzleLayers * LayerSlots; i++)
        if (!(layout.Slot[i] & SecondHalf))
            key |= 1u << (PuzzleLayers * LayerSlots - 1 - i);
    return key;
}

// The pieces in slot order: upper slots 0..11, then bottom slots 0..11.
static void LayoutOrder(const Layout& layout, uint8_t corner[], uint8_t edge[])
{
    int corners = 0, edges = 0;
    for (uint8_t value : layout.Slot) {
        if (value & SecondHalf)
            continue;
        if (IsCornerValue(value))
            corner[corners++] = value;
        else
            edge[edges++] = value;
    }
}

// A slot starts a piece where its key bit is set; a piece is a corner when
// the next slot of its layer starts none.
static bool StartsPiece(uint32_t key, int layer, int slot)
{
    return key >> (PuzzleLayers * LayerSlots - 1 - (layer * LayerSlots + slot % LayerSlots)) & 1;
}

static Layout LayoutOf(uint32_t key, const uint8_t corner[], const uint8_t edge[])
{
    Layout layout = {};
    int corners = 0, edges = 0;
    for (int layer = 0; layer < PuzzleLayers; layer++)
        for (int slot = 0; slot < LayerSlots; slot++) {
            if (!StartsPiece(key, layer, slot))
                continue;
            if (StartsPiece(key, layer, slot + 1)) {
                layout.Slot[layer * LayerSlots + slot] = edge[edges++];
                continue;
            }
            const uint8_t value = corner[corners++];
            layout.Slot[layer * LayerSlots + slot] = value;
            layout.Slot[layer * LayerSlots + (slot + 1) % LayerSlots] = value | SecondHalf;
        }
    return layout;
}

// The solved puzzle's looks, turned as a whole by turn slots.
static Layout StartLayout(int turn)
{
    Layout layout = {};
    for (int code = 0; code < PieceCount; code++) {
        const PieceSlot start = StartSlot(code);
        for (int i = 0; i < PieceWidth(code); i++) {
            const int slot = (start.Slot + i + turn) % LayerSlots;
            layout.Slot[start.Layer * LayerSlots + slot] = static_cast<uint8_t>(LookOf(code) | (i ? SecondHalf : 0));
        }
    }
    return layout;
}

static bool StateOfLayout(const Layout& layout, SearchState& state)
{
    const auto found = SolverTables.ShapeOfKey.find(LayoutKey(layout));
    if (found == SolverTables.ShapeOfKey.end())
        return false;
    state.Shape = found->second;
    LayoutOrder(layout, state.Corner, state.Edge);
    return true;
}

// ---- shapes ----
static int AddShape(uint32_t key)
{
    const auto found = SolverTables.ShapeOfKey.find(key);
    if (found != SolverTables.ShapeOfKey.end())
        return found->second;
    SolverTables.ShapeKeys.push_back(key);
    return SolverTables.ShapeOfKey[key] = static_cast<int>(SolverTables.ShapeKeys.size()) - 1;
}

// Every shape the moves reach from the start, each with what every move does to it.
static void FindShapes()
{
    constexpr uint8_t Corners[PiecesOfAType] = {8, 9, 10, 11, 12, 13, 14, 15};
    constexpr uint8_t Edges[PiecesOfAType] = {0, 1, 2, 3, 4, 5, 6, 7};
    AddShape(LayoutKey(StartLayout(0)));
    for (size_t shape = 0; shape < SolverTables.ShapeKeys.size(); shape++)
        for (int move = 0; move < SolverMoves; move++) {
            Layout layout = LayoutOf(SolverTables.ShapeKeys[shape], Corners, Edges);
            ShapeStep step = {-1, {}, {}};
            if (MoveLayout(layout, move)) {
                uint8_t corner[PiecesOfAType], edge[PiecesOfAType];
                LayoutOrder(layout, corner, edge);
                for (int i = 0; i < PiecesOfAType; i++) {
                    step.CornerTo[corner[i] - CubeSlots] = static_cast<uint8_t>(i);
                    step.EdgeTo[edge[i]] = static_cast<uint8_t>(i);
                }
                step.Next = AddShape(LayoutKey(layout));
            }
            SolverTables.Steps.push_back(step);
        }
}

// ---- breadth-first sweeps ----
// Fills dist outward from its zeros; expand(index, reach) calls reach(next)
// for every position one move from index, and stops when reach returns true.
// Every move has its inverse among the moves, so once fewer positions are
// left than were just reached, it is quicker to ask of each one left whether
// a neighbour was just reached, up to the first that was. The positions are
// shared among threads in runs (each with a copy of expand); a forward step
// may reach a position another thread reaches too, and the exchange counts
// it once.
template <typename Expand>
static void Sweep(std::vector<uint8_t>& dist, Expand expand)
{
    size_t left = 0, reached = 0;
    for (uint8_t d : dist)
        (d == Unknown ? left : reached)++;
    uint8_t* at = dist.data();
    for (uint8_t depth = 0; reached > 0 && left > 0; depth++) {
        const bool backward = left < reached;
        const auto further = static_cast<uint8_t>(depth + 1);
        auto level = [at, depth, further, backward, expand](long first, long end) mutable {
            long found = 0;
            for (long i = first; i < end; i++) {
                const uint8_t d = __atomic_load_n(&at[i], __ATOMIC_RELAXED);
                if (backward && d == Unknown) {
                    bool near = false;
                    expand(static_cast<int>(i), [&](int next) {
                        return near = __atomic_load_n(&at[next], __ATOMIC_RELAXED) == depth;
                    });
                    if (near) {
                        __atomic_store_n(&at[i], further, __ATOMIC_RELAXED);
                        found++;
                    }
                } else if (!backward && d == depth) {
                    expand(static_cast<int>(i), [&](int next) {
                        if (__atomic_load_n(&at[next], __ATOMIC_RELAXED) == Unknown &&
                            __atomic_exchange_n(&at[next], further, __ATOMIC_RELAXED) == Unknown)
                            found++;
                        return false;
                    });
                }
            }
            return found;
        };
        reached = static_cast<size_t>(OnThreads(static_cast<long>(dist.size()), SweepRun, level));
        left -= reached;
    }
}

static void ShapeSweep(std::vector<uint8_t>& dist)
{
    Sweep(dist, [](int shape, auto reach) {
        for (int move = 0; move < SolverMoves; move++)
            if (StepOf(shape, move).Next >= 0 && reach(StepOf(shape, move).Next))
                return;
    });
}

static int MaskOf(const uint8_t looks[], int belowFrom)
{
    int mask = 0;
    for (int i = 0; i < PiecesOfAType; i++)
        mask |= (looks[i] % CubeSlots >= belowFrom ? 1 : 0) << i;
    return mask;
}

static int MoveMask(int mask, const uint8_t to[])
{
    int moved = 0;
    for (int i = 0; i < PiecesOfAType; i++)
        moved |= (mask >> i & 1) << to[i];
    return moved;
}

// The shape with the home layer of each corner (or edge) known.
static void LayerSweep(std::vector<uint8_t>& dist, bool corners)
{
    dist.assign(SolverTables.ShapeKeys.size() * LayerChoices, Unknown);
    for (const SearchState& s : SolverTables.Solved)
        dist[s.Shape * LayerChoices + SolverTables.ChoiceRank[MaskOf(corners ? s.Corner : s.Edge, 4)]] = 0;
    Sweep(dist, [corners](int index, auto reach) {
        const int shape = index / LayerChoices;
        const int mask = SolverTables.ChoiceMask[index % LayerChoices];
        for (int move = 0; move < SolverMoves; move++) {
            const ShapeStep& step = StepOf(shape, move);
            if (step.Next >= 0 &&
                reach(step.Next * LayerChoices +
                      SolverTables.ChoiceRank[MoveMask(mask, corners ? step.CornerTo : step.EdgeTo)]))
                return;
        }
    });
}

// ---- arrangements of one type's looks ----
static int PermutationRank(const uint8_t ids[])
{
    int rank = 0;
    for (int i = 0; i < PiecesOfAType; i++) {
        int smaller = 0;
        for (int j = i + 1; j < PiecesOfAType; j++)
            smaller += ids[j] < ids[i] ? 1 : 0;
        rank = rank * (PiecesOfAType - i) + smaller;
    }
    return rank;
}

static void PermutationOfRank(int rank, uint8_t ids[])
{
    int digits[PiecesOfAType];
    for (int i = PiecesOfAType - 1; i >= 0; i--) {
        digits[i] = rank % (PiecesOfAType - i);
        rank /= PiecesOfAType - i;
    }
    bool used[PiecesOfAType] = {};
    for (int i = 0; i < PiecesOfAType; i++) {
        int id = 0;
        for (int left = digits[i]; used[id] || left > 0; id++)
            left -= used[id] ? 0 : 1;
        used[id] = true;
        ids[i] = static_cast<uint8_t>(id);
    }
}

// Alike looks get their copies' ids in slot order, so each arrangement has one rank.
static int ArrangementRank(const ArrangementRanks& ranks, const uint8_t looks[])
{
    uint8_t ids[PiecesOfAType];
    int seen[PieceCount] = {};
    for (int i = 0; i < PiecesOfAType; i++)
        ids[i] = static_cast<uint8_t>(ranks.FirstOf[looks[i]] + seen[looks[i]]++);
    return ranks.Compact[PermutationRank(ids)];
}

static void ArrangementOfRank(const ArrangementRanks& ranks, int rank, uint8_t looks[])
{
    uint8_t ids[PiecesOfAType];
    PermutationOfRank(ranks.Full[rank], ids);
    for (int i = 0; i < PiecesOfAType; i++)
        looks[i] = ranks.Sorted[ids[i]];
}

static void RankArrangements(ArrangementRanks& ranks, const uint8_t looks[])
{
    std::copy(looks, looks + PiecesOfAType, ranks.Sorted);
    std::sort(ranks.Sorted, ranks.Sorted + PiecesOfAType);
    for (int i = PiecesOfAType - 1; i >= 0; i--)
        ranks.FirstOf[ranks.Sorted[i]] = i;
    ranks.Compact.assign(Permutations, -1);
    for (int rank = 0; rank < Permutations; rank++) {
        uint8_t ids[PiecesOfAType];
        PermutationOfRank(rank, ids);
        // Canonical: the copies of each look in increasing id order.
        bool canonical = true;
        for (int i = 0; i < PiecesOfAType; i++)
            for (int j = i + 1; j < PiecesOfAType; j++)
                canonical = canonical && !(ranks.Sorted[ids[i]] == ranks.Sorted[ids[j]] && ids[i] > ids[j]);
        if (canonical) {
            ranks.Compact[rank] = static_cast<int>(ranks.Full.size());
            ranks.Full.push_back(rank);
        }
    }
}

// Within the square shapes, by the moves that keep them: the corners (or
// edges) alone, as a coordinate (square shape * arrangements + arrangement),
// what every move does to it, and its distance from solved. A move's table
// keeps only the arrangement after it; the shape after it is the shape table's.
static void SquareMoves(std::vector<uint16_t>& moves, bool corners)
{
    const ArrangementRanks& ranks = corners ? SolverTables.CornerRanks : SolverTables.EdgeRanks;
    const int count = static_cast<int>(ranks.Full.size());
    moves.assign(static_cast<size_t>(SquareShapes) * count * SolverMoves, NoArrangement);
    // Each position writes its own row: the threads share nothing else.
    const long positions = static_cast<long>(SquareShapes) * count;
    OnThreads(positions, SweepRun / 16, [&moves, &ranks, count, corners](long first, long end) {
        for (long index = first; index < end; index++) {
            const int shape = SolverTables.SquareShapeOf[index / count];
            uint8_t looks[PiecesOfAType], moved[PiecesOfAType];
            ArrangementOfRank(ranks, static_cast<int>(index % count), looks);
            for (int move = 0; move < SolverMoves; move++) {
                const ShapeStep& step = StepOf(shape, move);
                if (step.Next < 0 || SolverTables.SquareIndexOf[step.Next] < 0)
                    continue;
                for (int i = 0; i < PiecesOfAType; i++)
                    moved[(corners ? step.CornerTo : step.EdgeTo)[i]] = looks[i];
                moves[static_cast<size_t>(index) * SolverMoves + move] =
                    static_cast<uint16_t>(ArrangementRank(ranks, moved));
            }
        }
        return 0L;
    });
}

// The coordinate after the move, or -1.
static int SquareMoveOf(const std::vector<uint16_t>& moves, int count, int coord, int move)
{
    const uint16_t arrangement = moves[static_cast<size_t>(coord) * SolverMoves + move];
    if (arrangement == NoArrangement)
        return -1;
    const int next = StepOf(SolverTables.SquareShapeOf[coord / count], move).Next;
    return SolverTables.SquareIndexOf[next] * count + arrangement;
}

int ArrangementCount(bool corners)
{
    return static_cast<int>((corners ? SolverTables.CornerRanks : SolverTables.EdgeRanks).Full.size());
}

static void SquareSweep(std::vector<uint8_t>& dist, const std::vector<uint16_t>& moves, bool corners)
{
    const int count = ArrangementCount(corners);
    dist.assign(moves.size() / SolverMoves, Unknown);
    for (const SearchState& s : SolverTables.Solved)
        dist[corners ? SquareCornerCoord(s) : SquareEdgeCoord(s)] = 0;
    Sweep(dist, [&moves, count](int index, auto reach) {
        for (int move = 0; move < SolverMoves; move++) {
            const int next = SquareMoveOf(moves, count, index, move);
            if (next >= 0 && reach(next))
                return;
        }
    });
}

// Two distances to a byte, each at most 15: still never more than the moves needed.
static void PackDistances(std::vector<uint8_t>& dist)
{
    std::vector<uint8_t> packed((dist.size() + 1) / 2, 0);
    for (size_t i = 0; i < dist.size(); i++)
        packed[i / 2] |= static_cast<uint8_t>(std::min<int>(dist[i], PackedLargest) << (i % 2 * 4));
    dist.swap(packed);
}

static int PackedDistance(const std::vector<uint8_t>& packed, size_t i)
{
    return packed[i / 2] >> (i % 2 * 4) & PackedLargest;
}

// Within the square shapes: which pieces of a type belong below, as square
// shape * 70 + choice, and what every move does to it.
static void ChoiceMoves(std::vector<int>& moves, bool corners)
{
    moves.assign(static_cast<size_t>(SquareShapes) * LayerChoices * SolverMoves, -1);
    for (int index = 0; index < SquareShapes * LayerChoices; index++) {
        const int shape = SolverTables.SquareShapeOf[index / LayerChoices];
        for (int move = 0; move < SolverMoves; move++) {
            const ShapeStep& step = StepOf(shape, move);
            if (step.Next < 0 || SolverTables.SquareIndexOf[step.Next] < 0)
                continue;
            const uint8_t* to = corners ? step.CornerTo : step.EdgeTo;
            const int mask = MoveMask(SolverTables.ChoiceMask[index % LayerChoices], to);
            moves[static_cast<size_t>(index) * SolverMoves + move] =
                SolverTables.SquareIndexOf[step.Next] * LayerChoices + SolverTables.ChoiceRank[mask];
        }
    }
}

// One type's coordinate with the other type's choice.
static void SquareLayerSweep(std::vector<uint8_t>& dist, bool corners)
{
    const std::vector<uint16_t>& moves = corners ? SolverTables.SquareCornerMoves : SolverTables.SquareEdgeMoves;
    const std::vector<int>& choiceMoves = corners ? SolverTables.EdgeChoiceMoves : SolverTables.CornerChoiceMoves;
    const int count = ArrangementCount(corners);
    dist.assign(moves.size() / SolverMoves * LayerChoices, Unknown);
    for (const SearchState& s : SolverTables.Solved) {
        const int coord = corners ? SquareCornerCoord(s) : SquareEdgeCoord(s);
        const int choice = SolverTables.ChoiceRank[MaskOf(corners ? s.Edge : s.Corner, 4)];
        dist[static_cast<size_t>(coord) * LayerChoices + choice] = 0;
    }
    // Each thread of the sweep takes the 70 choices of one coordinate in a
    // row: its moves are found once for them, in that thread's copy of the
    // lambda; the choices' moves as the choice alone.
    std::vector<uint8_t> choiceAfter(choiceMoves.size());
    for (size_t i = 0; i < choiceMoves.size(); i++)
        choiceAfter[i] = static_cast<uint8_t>(choiceMoves[i] < 0 ? 0 : choiceMoves[i] % LayerChoices);
    Sweep(dist, [&moves, &choiceAfter, count, movedCoord = -1,
                 nextCoord = std::array<int, SolverMoves>()](int index, auto reach) mutable {
        const int coord = index / LayerChoices;
        if (coord != movedCoord) {
            for (int move = 0; move < SolverMoves; move++)
                nextCoord[move] = SquareMoveOf(moves, count, coord, move);
            movedCoord = coord;
        }
        const int choice = coord / count * LayerChoices + index % LayerChoices;
        const uint8_t* choiceNext = &choiceAfter[static_cast<size_t>(choice) * SolverMoves];
        for (int move = 0; move < SolverMoves; move++)
            if (nextCoord[move] >= 0 && reach(nextCoord[move] * LayerChoices + choiceNext[move]))
                return;
    });
    PackDistances(dist);
}

// A layer is square when its pieces go edge, corner, edge, corner all round.
static bool IsSquareLayer(int mask)
{
    for (int align = 0; align < 3; align++) {
        int square = 0;
        for (int slot = 0; slot < LayerSlots; slot++)
            square |= ((slot - align + 3) % 3 < 2 ? 1 : 0) << (LayerSlots - 1 - slot);
        if (mask == square)
            return true;
    }
    return false;
}

static void FindSquareShapes()
{
    SolverTables.SquareIndexOf.assign(SolverTables.ShapeKeys.size(), -1);
    for (size_t shape = 0; shape < SolverTables.ShapeKeys.size(); shape++) {
        const uint32_t key = SolverTables.ShapeKeys[shape];
        if (IsSquareLayer(key >> LayerSlots) && IsSquareLayer(key & LayerMask)) {
            SolverTables.SquareIndexOf[shape] = static_cast<int>(SolverTables.SquareShapeOf.size());
            SolverTables.SquareShapeOf.push_back(static_cast<int>(shape));
        }
    }
}

static void RankChoices()
{
    int count = 0;
    for (int mask = 0; mask < 256; mask++) {
        int bits = 0;
        for (int i = 0; i < PiecesOfAType; i++)
            bits += mask >> i & 1;
        SolverTables.ChoiceRank[mask] = bits == 4 ? count : 0;
        if (bits == 4)
            SolverTables.ChoiceMask[count++] = mask;
    }
}

void BuildSolverTables()
{
    if (SolverTables.Built)
        return;
    SolverTables.Built = true;
    FindShapes();
    for (int turn = 0; turn < LayerSlots; turn++) {
        SearchState state;
        StateOfLayout(StartLayout(turn), state);
        SolverTables.Solved.push_back(state);
    }
    SolverTables.ShapeDist.assign(SolverTables.ShapeKeys.size(), Unknown);
    for (const SearchState& s : SolverTables.Solved)
        SolverTables.ShapeDist[s.Shape] = 0;
    ShapeSweep(SolverTables.ShapeDist);
    FindSquareShapes();
    SolverTables.SquareDist.assign(SolverTables.ShapeKeys.size(), Unknown);
    for (int shape : SolverTables.SquareShapeOf)
        SolverTables.SquareDist[shape] = 0;
    ShapeSweep(SolverTables.SquareDist);
    RankChoices();
    LayerSweep(SolverTables.CornerLayerDist, true);
    LayerSweep(SolverTables.EdgeLayerDist, false);
    RankArrangements(SolverTables.CornerRanks, SolverTables.Solved[0].Corner);
    RankArrangements(SolverTables.EdgeRanks, SolverTables.Solved[0].Edge);
    SquareMoves(SolverTables.SquareCornerMoves, true);
    SquareMoves(SolverTables.SquareEdgeMoves, false);
    SquareSweep(SolverTables.SquareCornerDist, SolverTables.SquareCornerMoves, true);
    SquareSweep(SolverTables.SquareEdgeDist, SolverTables.SquareEdgeMoves, false);
    ChoiceMoves(SolverTables.CornerChoiceMoves, true);
    ChoiceMoves(SolverTables.EdgeChoiceMoves, false);
    SquareLayerSweep(SolverTables.CornerEdgeLayerDist, true);
    SquareLayerSweep(SolverTables.EdgeCornerLayerDist, false);
}

// What the tables hold, the hash map's nodes reckoned at two pointers each.
size_t SolverTableBytes()
{
    const SolverTableSet& t = SolverTables;
    const size_t shapes = t.ShapeKeys.size() * (sizeof(uint32_t) + 2 + sizeof(int)) +
                          t.ShapeOfKey.size() * 2 * sizeof(void*) + t.Steps.size() * sizeof(ShapeStep);
    const size_t bounds = t.CornerLayerDist.size() + t.EdgeLayerDist.size() + t.SquareCornerDist.size() +
                          t.SquareEdgeDist.size() + t.CornerEdgeLayerDist.size() + t.EdgeCornerLayerDist.size();
    const size_t moves = (t.SquareCornerMoves.size() + t.SquareEdgeMoves.size()) * sizeof(uint16_t) +
                         (t.CornerChoiceMoves.size() + t.EdgeChoiceMoves.size()) * sizeof(int);
    const size_t ranks = (t.CornerRanks.Compact.size() + t.CornerRanks.Full.size() + t.EdgeRanks.Compact.size() +
                          t.EdgeRanks.Full.size()) * sizeof(int);
    return shapes + bounds + moves + ranks;
}

int ShapeCount() { return static_cast<int>(SolverTables.ShapeKeys.size()); }
const ShapeStep& StepOf(int shape, int move)
{
    return SolverTables.Steps[static_cast<size_t>(shape) * SolverMoves + move];
}
const std::vector<SearchState>& SolvedStates() { return SolverTables.Solved; }

SearchState ApplyMove(const SearchState& state, int move)
{
    const ShapeStep& step = StepOf(state.Shape, move);
    SearchState next;
    next.Shape = step.Next;
    for (int i = 0; i < PiecesOfAType; i++) {
        next.Corner[step.CornerTo[i]] = state.Corner[i];
        next.Edge[step.EdgeTo[i]] = state.Edge[i];
    }
    return next;
}

bool StateFromSlots(const PuzzleSlots& slots, SearchState& state)
{
    BuildSolverTables();
    if (!slots.Whole)
        return false;
    Layout layout = {};
    for (int layer = 0; layer < PuzzleLayers; layer++)
        for (int slot = 0; slot < LayerSlots; slot++) {
            const int code = slots.Holder[layer][slot];
            const bool second = slots.Where[code].Slot != slot;
            layout.Slot[layer * LayerSlots + slot] = static_cast<uint8_t>(LookOf(code) | (second ? SecondHalf : 0));
        }
    return StateOfLayout(layout, state);
}

static bool SameState(const SearchState& a, const SearchState& b)
{
    return a.Shape == b.Shape && std::equal(a.Corner, a.Corner + PiecesOfAType, b.Corner) &&
           std::equal(a.Edge, a.Edge + PiecesOfAType, b.Edge);
}

int SolvedTurn(const SearchState& state)
{
    if (SolverTables.ShapeDist[state.Shape] != 0)
        return -1;
    for (size_t turn = 0; turn < SolverTables.Solved.size(); turn++)
        if (SameState(state, SolverTables.Solved[turn]))
            return static_cast<int>(turn);
    return -1;
}

bool IsSolvedState(const SearchState& state)
{
    return SolvedTurn(state) >= 0;
}

void ShapeMasks(int shape, int masks[PuzzleLayers])
{
    masks[UpperLayer] = static_cast<int>(SolverTables.ShapeKeys[shape] >> LayerSlots);
    masks[BottomLayer] = static_cast<int>(SolverTables.ShapeKeys[shape] & LayerMask);
}

int ShapeDistance(int shape) { return SolverTables.ShapeDist[shape]; }
int SquareDistance(int shape) { return SolverTables.SquareDist[shape]; }
bool IsSquareShape(int shape) { return SolverTables.SquareIndexOf[shape] >= 0; }

int LayerBound(const SearchState& state)
{
    const size_t base = static_cast<size_t>(state.Shape) * LayerChoices;
    const int corners = SolverTables.CornerLayerDist[base + SolverTables.ChoiceRank[MaskOf(state.Corner, 4)]];
    const int edges = SolverTables.EdgeLayerDist[base + SolverTables.ChoiceRank[MaskOf(state.Edge, 4)]];
    return std::max({static_cast<int>(SolverTables.ShapeDist[state.Shape]), corners, edges});
}

int ArrangementOf(const uint8_t looks[], bool corners)
{
    return ArrangementRank(corners ? SolverTables.CornerRanks : SolverTables.EdgeRanks, looks);
}

void LooksOfArrangement(int arrangement, bool corners, uint8_t looks[])
{
    ArrangementOfRank(corners ? SolverTables.CornerRanks : SolverTables.EdgeRanks, arrangement, looks);
}

int SquareCornerCoord(const SearchState& state)
{
    return SolverTables.SquareIndexOf[state.Shape] * static_cast<int>(SolverTables.CornerRanks.Full.size()) +
           ArrangementRank(SolverTables.CornerRanks, state.Corner);
}

int SquareEdgeCoord(const SearchState& state)
{
    return SolverTables.SquareIndexOf[state.Shape] * ArrangementCount(false) +
           ArrangementRank(SolverTables.EdgeRanks, state.Edge);
}

int SquareCornerMove(int coord, int move)
{
    return SquareMoveOf(SolverTables.SquareCornerMoves, ArrangementCount(true), coord, move);
}

int SquareEdgeMove(int coord, int move)
{
    return SquareMoveOf(SolverTables.SquareEdgeMoves, ArrangementCount(false), coord, move);
}
int SquareCornerDistance(int coord) { return SolverTables.SquareCornerDist[coord]; }
int SquareEdgeDistance(int coord) { return SolverTables.SquareEdgeDist[coord]; }

int SquareChoices(const SearchState& state, bool corners)
{
    const int mask = MaskOf(corners ? state.Corner : state.Edge, 4);
    return SolverTables.SquareIndexOf[state.Shape] * LayerChoices + SolverTables.ChoiceRank[mask];
}

int SquareChoiceMove(int choices, int move, bool corners)
{
    const std::vector<int>& moves = corners ? SolverTables.CornerChoiceMoves : SolverTables.EdgeChoiceMoves;
    return moves[static_cast<size_t>(choices) * SolverMoves + move];
}

int SquareLayerBound(int corner, int edge, int cornerChoices, int edgeChoices)
{
    const int a = PackedDistance(SolverTables.CornerEdgeLayerDist,
                                 static_cast<size_t>(corner) * LayerChoices + edgeChoices % LayerChoices);
    const int b = PackedDistance(SolverTables.EdgeCornerLayerDist,
                                 static_cast<size_t>(edge) * LayerChoices + cornerChoices % LayerChoices);
    return std::max(a, b);
}

bool IsSolvedSquare(int corner, int edge)
{
    if (SolverTables.SquareCornerDist[corner] != 0 || SolverTables.SquareEdgeDist[edge] != 0)
        return false;
    for (const SearchState& s : SolverTables.Solved)
        if (SquareCornerCoord(s) == corner && SquareEdgeCoord(s) == edge)
            return true;
    return false;
}
