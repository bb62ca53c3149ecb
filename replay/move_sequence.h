// move_sequence.h -- the moves of --moves, each sent when the puzzle is at rest
//
// A move is due whenever no piece moves between two frames and no new speed
// waits (SequenceMoveDue); one that another source started first (a key,
// auto play) is waited out. No GL here.
#pragma once

#include <cstddef>  // size_t
#include <string>
#include <vector>

struct MoveSequence {
    std::string         Keys;           // the move keys, '1' to '5', in order
    size_t              Next = 0;       // index in Keys of the next move to send
    std::vector<size_t> Columns = {};   // given in the notation: each key's column there; else empty
    std::string         Option = "--moves"; // the option the moves came from, for messages
};

enum class MoveSent {
    None,       // nothing sent: the sequence is done, a piece moves or a new speed waits
    Started,    // the move runs
    Refused,    // nothing moves after it: a revolve while the cut plane is blocked
};

// Sends the next key through Keyboard if it is due, and says what came of it.
MoveSent SendNextMove(MoveSequence& moves);

bool MovesDone(const MoveSequence& moves);  // every move has been sent

// The line about the move just sent, a revolve that came out refused before
// the frame given: its place in the sequence, and its column in the notation.
std::string RefusedMoveText(const MoveSequence& moves, long frame);
