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

// 'm' during the first turn: at its end the second waits one frame at rest,
// in which speed 30 is taken over, and then runs in 2 frames, not 16.
TEST_F(MoveSequenceTest, ASpeedChosenDuringAMoveHoldsTheNextOneAFrame)
{
    MoveSequence moves{"14"};
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    StepFrames(5);
    Keyboard('m', 0, 0);
    EXPECT_EQ(11, FramesUntilRest());
    EXPECT_EQ(MoveSent::None, SendNextMove(moves));
    StepFrames(1);
    EXPECT_EQ(30, MoveSpeed);
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    EXPECT_EQ(2, FramesUntilRest());
}

// A speed key that picks the speed in effect leaves nothing pending.
TEST_F(MoveSequenceTest, TheSpeedInEffectChosenAgainHoldsNothing)
{
    MoveSequence moves{"14"};
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
    Keyboard('n', 0, 0);
    FramesUntilRest();
    EXPECT_EQ(MoveSent::Started, SendNextMove(moves));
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
