// solve_moves.h -- --solve and --scramble: the solver's moves, named on stderr and played as --moves plays
//
// The moves go in as the notation reads them back, so that the columns of the
// printed line are those of the moves. No GL here.
#pragma once

#include "replay/move_sequence.h"
#include "replay/replay_options.h"

// --scramble: prints "scramble SEED: ... (n moves)"; its moves become the sequence.
void StartScramble(const ReplayOptions& options, MoveSequence& moves);
void ScrambleMoves(const ReplayOptions& options, MoveSequence& moves);  // the same moves, printing nothing

// --solve: once afterFrames frames have run, F or more, with no piece moving
// and every move sent, prints "solution from frame N: ... (n moves)", makes
// the solution the sequence and sets done. Nothing once done is set.
void SolveWhenDue(const ReplayOptions& options, long afterFrames, MoveSequence& moves, bool& done);

bool SolvePending(const ReplayOptions& options, bool done);     // --solve given and not yet done
