// solver_tables.h -- the puzzle as the solver sees it: shapes, moves, distance tables
//
// A position is its shape (which slots each layer's pieces start in) and the
// looks of the corners and of the edges in slot order: the upper layer's
// slots 0..11, then the bottom layer's. Moves are the turns of a layer by
// 1..11 slots counter-clockwise seen from above and the revolve. Every table
// is built once, at first use, by breadth-first search from the solved
// positions, from nothing but the model's own start position and looks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/slots.h"

// ---- moves ----
constexpr int TurnAmounts = LayerSlots - 1;        // a layer turns by 1..11 slots
constexpr int SolverMoves = 2 * TurnAmounts + 1;    // upper turns, bottom turns, the revolve
constexpr int RevolveMove = SolverMoves - 1;
constexpr int UpperMove(int slots) { return slots - 1; }                // slots 1..11
constexpr int BottomMove(int slots) { return TurnAmounts + slots - 1; } // slots 1..11

enum MoveKind { NoKind, UpperKind, BottomKind, RevolveKind };
constexpr MoveKind KindOf(int move)
{
    return move == RevolveMove ? RevolveKind : move < TurnAmounts ? UpperKind : BottomKind;
}
constexpr int SlotsOf(int move) { return move % TurnAmounts + 1; }       // of a turn

constexpr int PiecesOfAType = 8;

struct SearchState {
    int     Shape;                      // index into the shapes
    uint8_t Corner[PiecesOfAType];      // LookOf codes of the corners in slot order
    uint8_t Edge[PiecesOfAType];        // LookOf codes of the edges in slot order
};

// What one move does to the positions of one shape.
struct ShapeStep {
    int     Next;                       // the shape after it; -1 when the revolve is blocked
    uint8_t CornerTo[PiecesOfAType];    // the place in slot order that each corner moves to
    uint8_t EdgeTo[PiecesOfAType];
};

void BuildSolverTables();               // once; later calls return at once
size_t SolverTableBytes();              // memory the tables hold

int  ShapeCount();
const ShapeStep& StepOf(int shape, int move);
SearchState ApplyMove(const SearchState& state, int move);     // the move must be possible
bool StateFromSlots(const PuzzleSlots& slots, SearchState& state);
bool IsSolvedState(const SearchState& state);
int  SolvedTurn(const SearchState& state);     // slots the solved puzzle is turned by as a whole, or -1
void ShapeMasks(int shape, int masks[PuzzleLayers]);    // bit k: a piece starts in slot k

// ---- one type's looks in slot order as one number: its arrangement ----
int  ArrangementCount(bool corners);                            // 8! over the look-alike pairs' swaps
int  ArrangementOf(const uint8_t looks[], bool corners);        // 0..ArrangementCount - 1
void LooksOfArrangement(int arrangement, bool corners, uint8_t looks[]);

// Turns of one layer merge and the two layers' turns commute, so a search
// takes them in one order: the upper layer's turn, then the bottom layer's,
// then the revolve, which never follows itself.
constexpr bool FollowsInOrder(MoveKind last, MoveKind next)
{
    return last == UpperKind     ? next != UpperKind
           : last == BottomKind  ? next == RevolveKind
           : last == RevolveKind ? next != RevolveKind
                                 : true;
}

// ---- lower bounds: each never more than the moves still needed ----
int ShapeDistance(int shape);           // moves to the solved shape
int SquareDistance(int shape);          // moves to a shape with both layers square (edge, corner, ...)
int LayerBound(const SearchState& state);   // the shape with each piece's home layer known
bool IsSquareShape(int shape);

// ---- within the square shapes, by the moves that keep both layers square ----
// The corners alone and the edges alone as coordinates, with their moves
// (-1 for a move that leaves the square shapes) and distances.
int  SquareCornerCoord(const SearchState& state);   // the shape must be square
int  SquareEdgeCoord(const SearchState& state);
int  SquareCornerMove(int coord, int move);
int  SquareEdgeMove(int coord, int move);
int  SquareCornerDistance(int coord);
int  SquareEdgeDistance(int coord);
bool IsSolvedSquare(int corner, int edge);
// Which pieces of a type belong below, as square shape * 70 + choice, and its moves.
int  SquareChoices(const SearchState& state, bool corners);
int  SquareChoiceMove(int choices, int move, bool corners);
// The larger of: the corners with the edges' home layers, the edges with the corners'.
int  SquareLayerBound(int corner, int edge, int cornerChoices, int edgeChoices);

// The solved positions, one for each turn of the whole puzzle by 0..11 slots.
const std::vector<SearchState>& SolvedStates();
