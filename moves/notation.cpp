// notation.cpp -- reading and writing the (x,y) and / notation
//
// The reader is strict: the first character that does not fit ends it with
// one line naming its column and what should have stood there. Nothing is
// kept from a sequence that fails.
#include "moves/notation.h"

#include <algorithm>    // min: a long run of digits stays a small number

#include "model/keys.h"         // the move keys

// The move keys of the keyboard (model/keys.h): seen from above, the
// upper layer's minus key turns it clockwise; seen from below, the bottom
// layer's plus key turns it clockwise.
constexpr char UpperClockwiseKey         = UpperMinusKey;
constexpr char UpperCounterClockwiseKey  = UpperPlusKey;
constexpr char BottomClockwiseKey        = BottomPlusKey;
constexpr char BottomCounterClockwiseKey = BottomMinusKey;

constexpr int StepsPerWholeTurn = 12;   // 12 steps of 30 degrees
constexpr int DigitsCap         = 100;  // beyond every step; keeps a long number from overflowing
constexpr size_t EchoedDigitsMax = 80;  // the most of a number that a message repeats; "..." for the rest

struct NotationReader {
    const std::string& Text;
    size_t             At;      // byte index of the next character
    std::string        Error;   // the line of the first fault
};

// Characters from 1. Every character before a fault is one byte, since
// only ASCII characters belong to the notation.
static size_t ColumnAt(size_t at)
{
    return at + 1;
}

static std::string ColumnText(size_t at)
{
    return std::to_string(ColumnAt(at));
}

static bool Fail(NotationReader& reader, size_t at, const std::string& expected)
{
    reader.Error = "column " + ColumnText(at) + ": expected " + expected;
    return false;
}

// The next character, or 0 at the end.
static char Peek(const NotationReader& reader)
{
    return reader.At < reader.Text.size() ? reader.Text[reader.At] : '\0';
}

static bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

static void SkipBlanks(NotationReader& reader)
{
    while (Peek(reader) == ' ' || Peek(reader) == '\t')
        reader.At++;
}

// A whole number with an optional '-' before its digits (blanks may stand
// between them, not among the digits).
static bool ReadStep(NotationReader& reader, const std::string& layer, int& steps)
{
    SkipBlanks(reader);
    const size_t start = reader.At;
    const bool negative = Peek(reader) == '-';
    if (negative) {
        reader.At++;
        SkipBlanks(reader);
    }
    const size_t digits = reader.At;
    if (!IsDigit(Peek(reader))) {
        if (negative)
            return Fail(reader, reader.At, "a digit after '-'");
        return Fail(reader, start, "the " + layer + " layer's turn, a whole number from -5 to 6");
    }
    int value = 0;
    for (; IsDigit(Peek(reader)); reader.At++)
        value = std::min(value * 10 + (Peek(reader) - '0'), DigitsCap);
    steps = negative ? -value : value;
    const size_t length = reader.At - digits;
    if (steps < NotationStepMin || steps > NotationStepMax)
        return Fail(reader, start, "the " + layer + " layer's turn from -5 to 6, not " + (negative ? "-" : "") +
                                       reader.Text.substr(digits, std::min(length, EchoedDigitsMax)) +
                                       (length > EchoedDigitsMax ? "..." : ""));
    return true;
}

// Clockwise steps as one key each, counter-clockwise ones as the other key.
static void AddSteps(NotationMoves& moves, int steps, char clockwise, char counterClockwise, size_t column)
{
    for (int i = 0; i < (steps < 0 ? -steps : steps); i++) {
        moves.Keys += steps > 0 ? clockwise : counterClockwise;
        moves.Columns.push_back(column);
    }
}

// "(x,y)" or "x,y"; the keys' column is that of the turn's first character.
static bool ReadTurn(NotationReader& reader, NotationMoves& moves)
{
    const size_t start = reader.At;
    const bool bracketed = Peek(reader) == '(';
    if (bracketed)
        reader.At++;
    int upper = 0, bottom = 0;
    if (!ReadStep(reader, "upper", upper))
        return false;
    SkipBlanks(reader);
    if (Peek(reader) != ',')
        return Fail(reader, reader.At, "',' between the two turns");
    reader.At++;
    if (!ReadStep(reader, "bottom", bottom))
        return false;
    if (bracketed) {
        SkipBlanks(reader);
        if (Peek(reader) != ')')
            return Fail(reader, reader.At, "')' to close the '(' of column " + ColumnText(start));
        reader.At++;
    }
    const size_t column = ColumnAt(start);
    AddSteps(moves, upper, UpperClockwiseKey, UpperCounterClockwiseKey, column);
    AddSteps(moves, bottom, BottomClockwiseKey, BottomCounterClockwiseKey, column);
    return true;
}

// One turn or one revolve, at a character that is no blank.
static bool ReadMove(NotationReader& reader, NotationMoves& moves)
{
    const char c = Peek(reader);
    if (c == '/') {
        moves.Keys += RevolveKey;
        moves.Columns.push_back(ColumnAt(reader.At));
        reader.At++;
        return true;
    }
    if (c == '(' || c == '-' || IsDigit(c))
        return ReadTurn(reader, moves);
    if (c == ')')
        return Fail(reader, reader.At, "a turn (x,y) or '/', not a ')' that closes no '('");
    return Fail(reader, reader.At, "a turn (x,y) or '/'");
}

bool ReadNotation(const std::string& text, NotationMoves& moves, std::string& error)
{
    NotationReader reader{text, 0, ""};
    NotationMoves read;
    for (SkipBlanks(reader); reader.At < text.size(); SkipBlanks(reader)) {
        if (!ReadMove(reader, read)) {
            moves = NotationMoves();
            error = reader.Error;
            return false;
        }
    }
    moves = read;
    return true;
}

// -5 to 6 steps: a whole turn is no turn, and 7 steps one way are 5 the other.
static int NormalisedSteps(int steps)
{
    const int positive = (steps % StepsPerWholeTurn + StepsPerWholeTurn) % StepsPerWholeTurn;
    return positive > NotationStepMax ? positive - StepsPerWholeTurn : positive;
}

static void WriteTurn(std::string& text, int upper, int bottom)
{
    if (upper == 0 && bottom == 0)
        return;
    text += "(" + std::to_string(upper) + "," + std::to_string(bottom) + ")";
}

std::string WriteNotation(const std::string& keys)
{
    std::string text;
    int upper = 0, bottom = 0;     // clockwise steps since the last revolve, kept normalised
    for (char key : keys) {
        if (key == UpperClockwiseKey || key == UpperCounterClockwiseKey)
            upper = NormalisedSteps(upper + (key == UpperClockwiseKey ? 1 : -1));
        else if (key == BottomClockwiseKey || key == BottomCounterClockwiseKey)
            bottom = NormalisedSteps(bottom + (key == BottomClockwiseKey ? 1 : -1));
        else if (key == RevolveKey) {
            WriteTurn(text, upper, bottom);
            text += '/';
            upper = bottom = 0;
        }
    }
    WriteTurn(text, upper, bottom);
    return text;
}
