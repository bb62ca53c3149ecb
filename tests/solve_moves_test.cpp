// solve_moves_test.cpp -- --solve and --scramble: their lines on stderr, and their moves played through the pieces
#include <gtest/gtest.h>

#include <string>

#include "control/keyboard.h"
#include "model/slots.h"
#include "moves/animation.h"
#include "moves/notation.h"
#include "replay/solve_moves.h"
#include "solver/solver.h"
#include "support.h"

// Sends the sequence as the replay does, a move whenever nothing moves, one
// frame at a time; the number of frames it took.
static long PlaySequence(MoveSequence& moves)
{
    long frames = 0;
    // Both conditions are needed: the last move sent is still turning pieces after the sequence
    // runs out, and an empty sequence at rest takes 0 frames.
    while (!MovesDone(moves) || AnyCubeMoving()) {
        EXPECT_NE(MoveSent::Refused, SendNextMove(moves));
        UpdateCubes();
        frames++;
    }
    return frames;
}

// f runs between the start and end of the capture, so the string holds just what f wrote to
// stderr; f must not start a capture itself, as gtest allows one at a time.
template <typename F>
static std::string CaptureErrors(F f)
{
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

// "HEAD: SEQ (n moves)\n": the notation between, and n as the solver counts it.
static std::string NotationIn(const std::string& line, const std::string& head)
{
    EXPECT_EQ(0u, line.rfind(head, 0)) << line;
    // The last " (" opens the count, since the notation has brackets of its own: "solution from
    // frame 40: (3,0) (1 move, the shortest)" gives "(3,0)".
    const size_t open = line.rfind(" (");
    EXPECT_NE(std::string::npos, open) << line;
    EXPECT_EQ('\n', line.back()) << line;
    return line.substr(head.size(), open - head.size());
}

using SolveMoves = ProgramTest;

TEST_F(SolveMoves, AScrambleAndItsSolutionPlayedThroughThePieces)
{
    SetMoveSpeed(30);
    ReplayOptions options;
    options.Scramble = true;
    options.ScrambleSeed = 7;
    options.SolveFrom = 10;
    MoveSequence moves;
    const std::string scrambleLine = CaptureErrors([&] { StartScramble(options, moves); });
    const std::string scramble = NotationIn(scrambleLine, "scramble 7: ");
    NotationMoves read;
    std::string error;
    ASSERT_TRUE(ReadNotation(scramble, read, error)) << error;
    // The printed notation, read back, must give the very keys queued for playing.
    EXPECT_EQ(read.Keys, moves.Keys);
    const long frames = PlaySequence(moves);
    // Fatal, because a solved puzzle gets a line without a move count and the checks below would
    // mean nothing.
    ASSERT_FALSE(IsPuzzleSolved());
    bool done = false;
    EXPECT_TRUE(SolvePending(options, done));
    const std::string solutionLine = CaptureErrors([&] { SolveWhenDue(options, frames, moves, done); });
    NotationIn(solutionLine, "solution from frame " + std::to_string(frames) + ": ");
    // By now moves holds the solution in place of the scramble, so its face length is the number
    // the line must show.
    const std::string length = std::to_string(FaceLength(moves.Keys));
    EXPECT_NE(std::string::npos, solutionLine.find(" (" + length + " moves; the shortest is at most " + length +
                                                   " and at least "))
        << "the fast mode's solution of this scramble is not the shortest: " << solutionLine;
    EXPECT_TRUE(done);
    EXPECT_FALSE(SolvePending(options, done));
    PlaySequence(moves);
    EXPECT_TRUE(IsPuzzleSolved()) << solutionLine;
    EXPECT_EQ("", CaptureErrors([&] { SolveWhenDue(options, frames + 100, moves, done); })) << "once only";
}

// Each reason to wait is tried alone: frame 4 comes before 5, then a piece is turning, then two
// keys are unsent.
TEST_F(SolveMoves, WaitsForItsFrameForRestAndForTheMovesBefore)
{
    ReplayOptions options;
    options.SolveFrom = 5;
    MoveSequence moves;
    bool done = false;
    EXPECT_EQ("", CaptureErrors([&] { SolveWhenDue(options, 4, moves, done); }));
    Keyboard('1', 0, 0);
    EXPECT_EQ("", CaptureErrors([&] { SolveWhenDue(options, 5, moves, done); })) << "a piece moves";
    FramesUntilRest();
    moves.Keys = "11";
    EXPECT_EQ("", CaptureErrors([&] { SolveWhenDue(options, 6, moves, done); })) << "moves not sent";
    PlaySequence(moves);
    // A call that has to wait leaves done false, so the request stays open for a later frame.
    EXPECT_FALSE(done);
    const std::string line = CaptureErrors([&] { SolveWhenDue(options, 40, moves, done); });
    // The key played by hand and the two queued ones turn the same layer, so their three steps are
    // undone as one move.
    EXPECT_EQ("solution from frame 40: (3,0) (1 move, the shortest)\n", line)
        << "three steps counter-clockwise undone clockwise";
    PlaySequence(moves);
    EXPECT_TRUE(IsPuzzleSolved());
}

TEST_F(SolveMoves, TheShortestModeSaysSo)
{
    ReplayOptions options;
    options.SolveFrom = 0;
    options.Optimal = true;
    SetMoveSpeed(30);
    // These keys make 5 moves, as 111 counts once, so the shortest solution has at most 5.
    for (char key : std::string("2311135")) {
        Keyboard(static_cast<unsigned char>(key), 0, 0);
        FramesUntilRest();
    }
    MoveSequence moves;
    bool done = false;
    const std::string line = CaptureErrors([&] { SolveWhenDue(options, 0, moves, done); });
    EXPECT_NE(std::string::npos, line.find(" moves, the shortest)\n")) << line;
    PlaySequence(moves);
    EXPECT_TRUE(IsPuzzleSolved()) << line;
}

TEST_F(SolveMoves, ASolvedOrAStoppedPuzzleGetsItsOwnLine)
{
    ReplayOptions options;
    options.SolveFrom = 0;
    MoveSequence moves;
    bool done = false;
    EXPECT_EQ("solution from frame 0: none needed, the puzzle is solved\n",
              CaptureErrors([&] { SolveWhenDue(options, 0, moves, done); }));
    EXPECT_TRUE(MovesDone(moves));
    ResetProgramState();
    Keyboard('3', 0, 0);
    StepFrames(10);
    Keyboard('s', 0, 0);
    // A done still true from the first half would keep the next call silent.
    done = false;
    EXPECT_EQ("vantor-replay: --solve: after frame 10 a piece stands part of the way through a move: no solution\n",
              CaptureErrors([&] { SolveWhenDue(options, 10, moves, done); }));
    EXPECT_TRUE(MovesDone(moves));
}
