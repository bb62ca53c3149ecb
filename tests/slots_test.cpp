// slots_test.cpp -- the puzzle read as pieces in 30-degree slots
#include <gtest/gtest.h>

#include <string>

#include "control/keyboard.h"
#include "diag/trace.h"
#include "model/reset.h"
#include "model/slots.h"
#include "moves/animation.h"
#include "moves/requests.h"
#include "support.h"

// Checks the puzzle read as whole numbers: ReadPuzzleSlots turns the vertices in Cubes into twelve
// 30-degree slots a layer, where an edge fills one slot and a corner two. The tests for a possible
// revolve and for a solved puzzle work on that reading. Cases reach a position by keys or by
// exchanging vertices, then compare the reading with a table or with the requests' own legality
// test. A reading does not follow later moves, so it is taken again after them, and one that is
// not Whole counts as neither solved nor free to revolve.
constexpr int E0 = PieceCode(EdgeType, 0), E1 = PieceCode(EdgeType, 1), E2 = PieceCode(EdgeType, 2),
              E3 = PieceCode(EdgeType, 3);
// These are the upper pieces; adding 4 to a code gives the piece of the same kind in the matching
// bottom slot.
constexpr int C0 = PieceCode(CornerType, 0), C1 = PieceCode(CornerType, 1),
              C2 = PieceCode(CornerType, 2), C3 = PieceCode(CornerType, 3);

using Slots = ProgramTest;

TEST_F(Slots, TheStartPositionHoldsTheKnownLayout)
{
    // Counter-clockwise from +x: edge 0, corner 0, edge 3, corner 2, edge 2,
    // corner 3, edge 1, corner 1; the bottom layer the same pieces' slot + 4.
    const int upper[LayerSlots] = {E0, C0, C0, E3, C2, C2, E2, C3, C3, E1, C1, C1};
    const PuzzleSlots slots = ReadPuzzleSlots();
    ASSERT_TRUE(slots.Whole);
    for (int slot = 0; slot < LayerSlots; slot++) {
        EXPECT_EQ(upper[slot], slots.Holder[UpperLayer][slot]) << slot;
        EXPECT_EQ(upper[slot] + 4, slots.Holder[BottomLayer][slot]) << slot;
    }
    // A corner's Where gives the lower of its two slots, so corner 0, which fills 1 and 2, is at
    // 1. FaceUp begins true for the upper pieces and false for the bottom ones.
    for (int code = 0; code < PieceCount; code++) {
        const PieceSlot start = StartSlot(code);
        EXPECT_EQ(start.Layer, slots.Where[code].Layer) << code;
        EXPECT_EQ(start.Slot, slots.Where[code].Slot) << code;
        EXPECT_EQ(PieceNo(code) < 4, slots.Where[code].FaceUp) << code;
    }
}

TEST_F(Slots, TurnsAndTheRevolveMovePiecesAsTheSlotsSay)
{
    PlayMoveKeys("1");      // +30 about +z: every upper piece one slot counter-clockwise
    PuzzleSlots slots = ReadPuzzleSlots();
    ASSERT_TRUE(slots.Whole);
    EXPECT_EQ(1, slots.Where[E0].Slot);
    EXPECT_EQ(2, slots.Where[C0].Slot);
    EXPECT_EQ(1, slots.Where[PieceCode(CornerType, 4)].Slot) << "the bottom layer stays";
    // Key 2 undoes the 1 above, and 5 and 4 cancel each other, so the revolve below begins from
    // the start layout.
    PlayMoveKeys("254");    // back, then the bottom layer -30 and +30
    PlayMoveKeys("3");      // revolve: slot k of one layer to slot 11 - k of the other
    slots = ReadPuzzleSlots();
    ASSERT_TRUE(slots.Whole);
    EXPECT_EQ(BottomLayer, slots.Where[E0].Layer);
    EXPECT_EQ(11, slots.Where[E0].Slot);
    EXPECT_FALSE(slots.Where[E0].FaceUp);
    EXPECT_EQ(9, slots.Where[C0].Slot) << "slots 1 and 2 go to 10 and 9";
    // Corner 5 began in bottom slots 10 and 11 with its face down; the half turn takes it to upper
    // slots 1 and 0 and turns its face up.
    EXPECT_EQ(UpperLayer, slots.Where[PieceCode(CornerType, 5)].Layer);
    EXPECT_TRUE(slots.Where[PieceCode(CornerType, 5)].FaceUp);
    EXPECT_EQ(UpperLayer, slots.Where[E3].Layer) << "the left half stays";
    EXPECT_EQ(3, slots.Where[E3].Slot);
}

TEST_F(Slots, RevolvePossibleOrBlockedByTheCornersAcrossTheCut)
{
    // The cut runs between slots 2 and 3 and between 8 and 9. One +30 turn moves corner 0 from
    // slots 1 and 2 to 2 and 3, across it, and a second moves it on to 3 and 4. Blockers are
    // expected with the upper layer first and, within a layer, the one at 90 degrees before the
    // one at 270.
    struct Case {
        const char* keys;
        int blockers[4];
        int count;
    } cases[] = {
        {"", {}, 0},
        {"1", {C0, C3}, 2},         // corner 0 across 90 degrees, corner 3 across 270
        {"4", {C0 + 4, C3 + 4}, 2},
        {"14", {C0, C3, C0 + 4, C3 + 4}, 4},
        {"11", {}, 0},
        {"2", {}, 0},
        {"5", {}, 0},
        {"23", {}, 0},
    };
    for (const Case& c : cases) {
        ResetProgramState();
        PlayMoveKeys(c.keys);
        const PuzzleSlots slots = ReadPuzzleSlots();
        // Four places are enough, as each of the two layers can have one piece across each end of
        // the cut.
        int blockers[4] = {};
        ASSERT_EQ(c.count, RevolveBlockers(slots, blockers)) << c.keys;
        for (int i = 0; i < c.count; i++)
            EXPECT_EQ(c.blockers[i], blockers[i]) << c.keys << " " << i;
        EXPECT_EQ(c.count == 0, IsRevolvePossible(slots)) << c.keys;
    }
}

// A small generator of its own, so that the sequence is the same everywhere.
static unsigned NextValue(unsigned& state)
{
    // Unsigned arithmetic wraps round on overflow, which the generator relies on.
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the upper ones are used.
    return state >> 16;
}

TEST_F(Slots, AfterManyMovesTheSlotsStayWholeAndAgreeWithTheLegalityTest)
{
    SetMoveSpeed(30);
    unsigned state = 7;
    for (int move = 0; move < 1500; move++) {
        const char key = "12453"[NextValue(state) % 5];
        if (key == '3') {
            // The slots must be read before the request, which starts the move if it is allowed.
            // The request decides from the vertices, so the assertion sets two independent answers
            // against each other.
            const bool possible = IsRevolvePossible(ReadPuzzleSlots());
            DoActionCubeRevolve();
            ASSERT_EQ(possible, AnyCubeMoving()) << "move " << move;
        } else {
            Keyboard(static_cast<unsigned char>(key), 0, 0);
        }
        FramesUntilRest();
        // Rounding adds up over the 1500 moves, and this shows that it stays too small to push a
        // piece out of its slot.
        ASSERT_TRUE(ReadPuzzleSlots().Whole) << "move " << move;
    }
}

TEST_F(Slots, SolvedAfterResetAndAfterASequenceAndItsInverse)
{
    EXPECT_TRUE(IsPuzzleSolved());
    ASSERT_TRUE(PlayMoveKeys("2311135"));
    EXPECT_FALSE(IsPuzzleSolved());
    // Keys 1 and 2 undo each other, as do 4 and 5, and 3 undoes itself, so the final 35 of the
    // first sequence is answered by the 43 that opens this one.
    ASSERT_TRUE(PlayMoveKeys("4322231"));   // the inverse: each key undone in the reverse order
    EXPECT_TRUE(IsPuzzleSolved());
    PlayMoveKeys("r");
    EXPECT_TRUE(IsPuzzleSolved());
}

TEST_F(Slots, SolvedWhenTheWholePuzzleIsTurned)
{
    // Both layers must have turned by the same angle: 14 gives 30 and 30 degrees and is solved,
    // while 11114445 gives 120 for the upper layer and 90 - 30 = 60 for the bottom one and is not.
    struct Case {
        const char* keys;
        bool solved;
    } cases[] = {
        {"1", false},
        {"4", false},
        {"3", false},               // the revolve from the start changes the shape
        {"111", false},             // the upper layer alone
        {"14", true},               // the whole puzzle 30 degrees
        {"111444", true},           // a quarter turn
        {"222222555555", true},     // a half turn the other way
        {"1111", false},
        {"11114445", false},
    };
    for (const Case& c : cases) {
        ResetProgramState();
        PlayMoveKeys(c.keys);
        EXPECT_EQ(c.solved, IsPuzzleSolved()) << c.keys;
    }
}

// Exchanges the places of two pieces of one kind by exchanging their vertices.
static void ExchangePlaces(int a, int b)
{
    Cube& first = Cubes[PieceType(a)][PieceNo(a)];
    Cube& second = Cubes[PieceType(b)][PieceNo(b)];
    // All eight vertices change places even for edges, which use six. Colours, numbers and states
    // stay with their records, so each piece keeps its look and takes the other's place.
    for (int i = 0; i < 8; i++) {
        const Point3 v = first.Vertex[i];
        first.Vertex[i] = second.Vertex[i];
        second.Vertex[i] = v;
    }
}

TEST_F(Slots, PiecesThatLookAlikeAreInterchangeable)
{
    // Same outer colours: edges 1 and 3, corners 0 and 2, in each layer.
    for (int code = 0; code < PieceCount; code++) {
        const int no = PieceNo(code);
        // A look is named by the lower code of the pair: edge 3 gives edge 1, edge 7 gives edge 5,
        // corner 6 gives corner 4.
        const int alike = (no % 4 == 3 && PieceType(code) == EdgeType) || (no % 4 == 2 && PieceType(code) == CornerType)
                              ? code - 2
                              : code;
        EXPECT_EQ(alike, LookOf(code)) << code;
    }
    ExchangePlaces(E1, E3);
    ExchangePlaces(C0 + 4, C2 + 4);
    EXPECT_TRUE(IsPuzzleSolved());
    // Edges 0 and 2 have different looks, so exchanging them spoils a puzzle that the two
    // exchanges above left solved.
    ExchangePlaces(E0, E2);
    EXPECT_FALSE(IsPuzzleSolved());
}

TEST_F(Slots, LooksGoWithThePiecesThroughMoves)
{
    int before[PieceCount];
    for (int code = 0; code < PieceCount; code++)
        before[code] = LookOf(code);
    // The sequence mixes turns of both layers with revolves, so a look that depended on a piece's
    // place would change.
    PlayMoveKeys("2314531325");
    for (int code = 0; code < PieceCount; code++)
        EXPECT_EQ(before[code], LookOf(code)) << code;
}

TEST_F(Slots, AMoveStoppedPartOfTheWayIsNotWhole)
{
    struct Case {
        char key;
        int frames;
    } cases[] = {{'1', 3}, {'5', 12}, {'3', 1}, {'3', 45}};
    for (const Case& c : cases) {
        ResetProgramState();
        Keyboard(static_cast<unsigned char>(c.key), 0, 0);
        StepFrames(c.frames);
        // Clearing the states leaves the vertices where they are, so the reading has to find out
        // from the positions alone that the move was not completed.
        ClearCubeStates();
        EXPECT_FALSE(ReadPuzzleSlots().Whole) << c.key << " " << c.frames;
        EXPECT_FALSE(IsPuzzleSolved()) << c.key << " " << c.frames;
        EXPECT_FALSE(IsRevolvePossible(ReadPuzzleSlots())) << c.key << " " << c.frames;
    }
}

TEST_F(Slots, ReadingPrintsNothingAndChangesNothing)
{
    // One turn puts two corners across the cut, so RevolveBlockers has something to report. It is
    // played before DebugPrint goes on, which keeps its own trace out of the way.
    PlayMoveKeys("1");
    DebugPrint = true;
    const PuzzleSnapshot before;
    const std::string output = CaptureOutput([] {
        int blockers[4];
        const PuzzleSlots slots = ReadPuzzleSlots();
        RevolveBlockers(slots, blockers);
        IsRevolvePossible(slots);
        IsPuzzleSolved(slots);
        IsPuzzleSolved();
        LookOf(C2);
    });
    DebugPrint = false;
    EXPECT_EQ("", output);
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++)
            ExpectSameRecord(before.cubes[t][s], Cubes[t][s]);
}
