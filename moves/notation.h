// notation.h -- move sequences as people write them: (x,y) turns and / revolves
//
// (x,y) turns the upper layer x steps of 30 degrees clockwise seen from
// above and the bottom layer y steps clockwise seen from below, each step
// from -5 to 6; / is the revolve. Each step is one move key, the upper
// layer's first: a clockwise upper step is '2', a clockwise bottom step '4'
// (seen from above, '1' turns the upper layer counter-clockwise). Blanks may
// stand anywhere but among a number's digits; the brackets may be left out
// ("1,0/-1,-1").
// Reads and writes plain strings, prints nothing, touches no program state.
#pragma once

#include <cstddef>  // size_t
#include <string>
#include <vector>

constexpr int NotationStepMin = -5;     // a layer's turn in steps of 30 degrees, as written
constexpr int NotationStepMax = 6;

struct NotationMoves {
    std::string         Keys;       // the move keys '1' to '5', in the order they are played
    std::vector<size_t> Columns;    // for each key, the column (from 1) of the turn or '/' it came from
};

// Reads a whole sequence. On a fault returns false with moves empty and one
// line, "column N: expected ...", naming the first character that does not
// fit. Columns count characters from 1. Blank or empty text is a sequence
// of no moves.
bool ReadNotation(const std::string& text, NotationMoves& moves, std::string& error);

// Writes move keys back in the notation: the steps of each layer between two
// revolves merged into one turn, normalised to -5..6, a turn of no steps
// left out; "(x,y)" with '/' for each revolve, no blanks. Characters other
// than the move keys are skipped. Reading the text gives keys that turn each
// layer as far between the same revolves.
std::string WriteNotation(const std::string& keys);
