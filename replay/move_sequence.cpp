// move_sequence.cpp -- sending a sequence of move keys between frames
//
// A turn always starts at rest, so only a revolve can come out refused.
#include "replay/move_sequence.h"

#include "control/keyboard.h"
#include "moves/animation.h"

bool MovesDone(const MoveSequence& moves)
{
    return moves.Next >= moves.Keys.size();
}

MoveSent SendNextMove(MoveSequence& moves)
{
    if (MovesDone(moves) || !SequenceMoveDue())
        return MoveSent::None;
    Keyboard(static_cast<unsigned char>(moves.Keys[moves.Next++]), 0, 0);
    return AnyCubeMoving() ? MoveSent::Started : MoveSent::Refused;
}

std::string RefusedMoveText(const MoveSequence& moves, long frame)
{
    const size_t sent = moves.Next - 1;
    const std::string name = moves.Columns.empty() ? "'" + std::string(1, static_cast<char>(RevolveKey)) + "'" : "'/' at column " + std::to_string(moves.Columns[sent]);
    return moves.Option + ": move " + std::to_string(moves.Next) + " of " + std::to_string(moves.Keys.size()) + " (" + name +
           ", a revolve) refused before frame " + std::to_string(frame) + ": the cut plane is blocked";
}
