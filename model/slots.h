// slots.h -- the puzzle at rest read as pieces in 30-degree slots
//
// Each layer has 12 slots of 30 degrees, numbered counter-clockwise seen from
// above (+z) from the +x axis, in both layers: slot k spans k * 30 to
// k * 30 + 30 degrees. An edge piece fills one slot, a corner piece two, and a
// piece's slot is its first one counter-clockwise. The cut plane x = 0 runs
// along the slot boundaries at 90 and 270 degrees (between slots 2 and 3 and
// between slots 8 and 9); the revolve takes the right half, slots 9, 10, 11,
// 0, 1 and 2, and puts slot k of one layer in slot 11 - k of the other.
//
// Everything here only reads the 16 records: it prints nothing and changes
// nothing (unlike the revolve's own legality test, which snaps vertices).
#pragma once

#include "model/cube.h"

constexpr int LayerSlots  = 12;     // 30-degree slots in a layer
constexpr int UpperLayer  = 0;
constexpr int BottomLayer = 1;
constexpr int PuzzleLayers = 2;
constexpr int PieceCount  = CubeTypes * CubeSlots;
constexpr int NoPiece     = -1;     // a slot that no piece holds

// A piece as one number: Type * 8 + No, so edges are 0..7 and corners 8..15.
constexpr int PieceCode(int type, int no) { return type * CubeSlots + no; }
constexpr int PieceType(int code) { return code / CubeSlots; }
constexpr int PieceNo(int code) { return code % CubeSlots; }
constexpr int PieceWidth(int code) { return PieceType(code) == CornerType ? 2 : 1; }  // in slots

// Where one piece sits.
struct PieceSlot {
    int  Layer;     // UpperLayer or BottomLayer
    int  Slot;      // first slot counter-clockwise, 0..11
    bool FaceUp;    // its outer face (face 0) looks up (+z); the outer face always faces
                    // away from the middle plane, so this is true exactly in the upper layer
};

struct PuzzleSlots {
    bool      Whole;        // every piece sits whole in its slots and no two overlap
    PieceSlot Where[PieceCount];                // by PieceCode; meaningful only when Whole
    int       Holder[PuzzleLayers][LayerSlots]; // PieceCode in each slot, NoPiece where none
};

// Classification tolerance: a piece whose centre is more than this many
// degrees from the centre of whole slots, or whose vertices are out of the
// layer's planes, is not whole (a move stopped part of the way).
constexpr double SlotToleranceDegrees = 5.0;

// What a piece shows: the colour of its outer face, then the colours of its
// outer sides in counter-clockwise order seen from outside (from above in the
// upper layer, from below in the bottom layer).
struct PieceLook {
    Rgb outer;
    Rgb sides[2];
    int sideCount;      // 1 for an edge, whose sides[1] repeats sides[0]; 2 for a corner
};

PuzzleSlots ReadPuzzleSlots();                          // the 16 records as slots
PieceSlot   StartSlot(int code);                        // where ResetCubes puts the piece
bool        IsRevolvePossible(const PuzzleSlots& slots);    // whole, and no piece lies across the cut
int         RevolveBlockers(const PuzzleSlots& slots, int blockers[4]); // the corners across the cut: codes, count
bool        IsPuzzleSolved(const PuzzleSlots& slots);   // as after a reset, up to a turn of the whole puzzle
                                                        // about its vertical axis and pieces that look alike
PieceLook   LookOfPiece(int code);                      // of the piece as it stands
int         LookOf(int code);                           // pieces with the same look are interchangeable; 0..15
bool        IsPuzzleSolved();                           // of the puzzle as it stands
