// support.h -- shared test fixtures: a fresh program state and console capture
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cube.h"

// Puts every global back to its start value and the puzzle in its solved
// position, as right after start-up.
void ResetProgramState();

// Runs UpdateCubes n times: the moves' part of n frames.
void StepFrames(int n);

// Runs frames until no piece moves and returns how many it took, the frame
// that finds the lock open included.
int FramesUntilRest();

// Plays move keys through Keyboard one by one, each to its end; false if a
// revolve was refused.
bool PlayMoveKeys(const std::string& keys);

// The lines of a text, each with its newline; a last line without one is kept.
std::vector<std::string> SplitLines(const std::string& text);

// Number of lines of text that begin with prefix.
int CountLinesStartingWith(const std::string& text, const std::string& prefix);

// Number of times what occurs in text.
int CountOccurrences(const std::string& text, const std::string& what);

// The text of a file under tests/data.
std::string ReadTestData(const std::string& name);

// Runs f with standard output captured and returns what it printed.
template <typename F>
std::string CaptureOutput(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Every test starts from the state right after start-up.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
};

// A copy of the 16 records, for comparing before and after.
struct PuzzleSnapshot {
    Cube cubes[CubeTypes][CubeSlots] = {
        {Cube(0), Cube(1), Cube(2), Cube(3), Cube(4), Cube(5), Cube(6), Cube(7)},
        {Cube(0), Cube(1), Cube(2), Cube(3), Cube(4), Cube(5), Cube(6), Cube(7)},
    };
    PuzzleSnapshot();
};

// The two records' vertices are bit for bit the same.
bool SameVertices(const Cube& a, const Cube& b);

// Lets the latch take the speed over in a frame that moves nothing.
void SetMoveSpeed(int speed);

// Vertices and colours bit for bit, and the animation state, of two records.
void ExpectSameRecord(const Cube& a, const Cube& b);

// The names of the program's state globals whose bytes differ between two
// saved states, separated by blanks; empty when the two are the same.
struct ProgramState;
std::string DifferentStateRows(const ProgramState& a, const ProgramState& b);
