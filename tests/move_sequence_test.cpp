// move_sequence_test.cpp -- when the moves of --moves go in, and which come out refused
#include <gtest/gtest.h>

#include "control/keyboard.h"
#include "moves/animation.h"
#include "replay/move_sequence.h"
#include "support.h"

using MoveSequenceTest = ProgramTest;

// At speed 2 a turn steps in 15 frames and ends in the 16th.
TEST_F(MoveSequenceTest, EachMoveGoesInAtTheFirstRestAfterTheOneBefore)
{
    MoveSequence moves{"14"};
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    EXPECT_EQ(MoveSent::None, SendNextMove(moves));
    StepFrames(15);
    EXPECT_EQ(MoveSent::None, SendNextMove(moves));     // the end frame is still to run
    StepFrames(1);
    EXPECT_FALSE(MovesDone(moves));
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    EXPECT_TRUE(MovesDone(moves));
    FramesUntilRest();
    EXPECT_EQ(MoveSent::None, SendNextMove(moves));
}

// After a +30 turn the cut is blocked: the revolve moves nothing, and the
// next move is due at once.
TEST_F(MoveSequenceTest, ARevolveAcrossABlockedCutIsRefusedAndTheSequenceGoesOn)
{
    MoveSequence moves{"131"};
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    FramesUntilRest();
    EXPECT_EQ(MoveSent::Refused, SendNextMove(moves));
    EXPECT_FALSE(AnyCubeMoving());
    EXPECT_EQ(2u, moves.Next);
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    EXPECT_TRUE(MovesDone(moves));
}

TEST_F(MoveSequenceTest, AMoveThatAKeyStartedFirstIsWaitedOut)
{
    Keyboard('4', 0, 0);
    MoveSequence moves{"3"};
    EXPECT_EQ(MoveSent::None, SendNextMove(moves));
    EXPECT_EQ(0u, moves.Next);
    EXPECT_EQ(16, FramesUntilRest());
    EXPECT_EQ(MoveSent::Refused, SendNextMove(moves));  // a bottom +30 turn blocks the cut too
}

// A speed key during the first turn: at its end the second waits one frame
// at rest, in which the new speed is taken over, and then runs at it. A key
// that picks the speed in effect ('n', and 'q' from the start, whose index
// is 0 beside speed 2) leaves nothing pending, and nothing waits.
TEST_F(MoveSequenceTest, ASpeedKeyDuringAMoveHoldsTheNextOneAFrame)
{
    const struct {
        unsigned char key;
        bool held;          // the second move waits a frame at rest
        int frames;         // the second move's frames, its end frame included
    } cases[] = {
        {'m', true, 2},
        {'w', true, 31},
        {'n', false, 16},
        {'q', false, 16},
    };
    for (const auto& c : cases) {
        ResetProgramState();
        MoveSequence moves{"14"};
        EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
        StepFrames(5);
        Keyboard(c.key, 0, 0);
        EXPECT_EQ(11, FramesUntilRest());
        if (c.held) {
            EXPECT_EQ(MoveSent::None, SendNextMove(moves)) << c.key;
            StepFrames(1);
        }
        EXPECT_EQ(MoveSent::Started, SendNextMove(moves)) << c.key;
        EXPECT_EQ(c.frames, FramesUntilRest()) << c.key;
    }
}

// The frame held at rest comes before the revolve; refused, it holds nothing
// more, and the last turn goes in at once.
TEST_F(MoveSequenceTest, AHeldFrameComesOnceBeforeARefusedRevolve)
{
    MoveSequence moves{"131"};
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    Keyboard('w', 0, 0);
    FramesUntilRest();
    EXPECT_EQ(MoveSent::None, SendNextMove(moves));
    StepFrames(1);
    EXPECT_EQ(1, MoveSpeed);
    EXPECT_EQ(MoveSent::Refused, SendNextMove(moves));
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    EXPECT_EQ(31, FramesUntilRest());
}

// The place of a refused revolve: its key among the keys, and its column when
// the sequence came in the notation.
TEST_F(MoveSequenceTest, ARefusedRevolveIsNamedByItsPlaceAndColumn)
{
    const struct {
        MoveSequence moves;
        const char* line;
    } cases[] = {
        {{"131", 2}, "--moves: move 2 of 3 ('3', a revolve) refused before frame 17: the cut plane is blocked"},
        {{"131", 2, {1, 7, 8}},
         "--moves: move 2 of 3 ('/' at column 7, a revolve) refused before frame 17: the cut plane is blocked"},
        {{"23153", 5, {1, 6, 7, 7, 14}},
         "--moves: move 5 of 5 ('/' at column 14, a revolve) refused before frame 17: the cut plane is blocked"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.line, RefusedMoveText(c.moves, 17));
}
