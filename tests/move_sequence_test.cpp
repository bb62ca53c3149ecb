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
