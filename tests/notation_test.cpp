// notation_test.cpp -- the (x,y) and / notation read into move keys and written back
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "control/keyboard.h"
#include "moves/notation.h"
#include "support.h"

// Seen from above, '2' turns the upper layer clockwise; seen from below, '4'
// the bottom layer; the upper layer's steps come first.
TEST(Notation, TurnsBecomeOneKeyPerStepAndRevolvesTheKey3)
{
    // A turn (x,y) gives one key for each step of x, '2' if positive and '1' if negative, then one
    // for each step of y, '4' or '5'. So (-3,-3) becomes 111555, and a zero, even "-0", gives no
    // key. Parentheses may be left out, and blanks may stand between the parts.
    const struct {
        const char* text;
        const char* keys;
    } cases[] = {
        {"(1,0)", "2"},
        {"(0,1)", "4"},
        {"(-1,0)", "1"},
        {"(0,-1)", "5"},
        {"(1,0)/(-1,-1)/", "23153"},
        {"(1,0)/(-1,-1)/(0,1)", "231534"},
        {"/(3,0)/(-3,-3)/(0,3)/", "3222311155534443"},
        {"(6,-5)", "22222255555"},
        {"(-5,6)", "11111444444"},
        {" ( 1 , 0 ) / ", "23"},
        {"\t(1,\t-1)\t", "25"},
        {"( - 1 , - 2 )", "1" "55"},
        {"1,0/-1,-1/", "23153"},
        {"1,0 0,1", "24"},
        {"(1,0)(0,1)", "24"},
        {"(2,1)/3,0", "2243222"},
        {"(-0,00)", ""},
        {"(0,0)/", "3"},
        {"//", "33"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        NotationMoves moves;
        std::string error;
        EXPECT_TRUE(ReadNotation(c.text, moves, error)) << c.text << ": " << error;
        EXPECT_EQ(c.keys, moves.Keys) << c.text;
        // Columns runs parallel to Keys, one entry for each key.
        EXPECT_EQ(moves.Keys.size(), moves.Columns.size()) << c.text;
    }
}

// Each key knows the turn or revolve it came from, for messages about it.
TEST(Notation, EachKeyCarriesTheColumnOfItsTurnOrRevolve)
{
    NotationMoves moves;
    std::string error;
    ASSERT_TRUE(ReadNotation("(1,0)/ (-1,-1)/ 0,2", moves, error)) << error;
    EXPECT_EQ("23153" "44", moves.Keys);
    // Columns count from 1, blanks included: the first '/' is at 6, the second turn at 8. Both of
    // its keys carry 8, and the two steps of "0,2" carry 17, where its first digit stands.
    EXPECT_EQ((std::vector<size_t>{1, 6, 8, 8, 15, 17, 17}), moves.Columns);
}

TEST(Notation, AFaultNamesItsColumnAndWhatWasExpected)
{
    // The column is where the expected part is missing: in "(1,0)/(-1 -1)" the second minus, at
    // 11, stands where the comma should. When the text ends early it is one past the last
    // character, so "(1" gives 3. A number out of range is blamed at its start, minus included,
    // and quoted in full however long it is.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"(1,0)/(-1 -1)", "column 11: expected ',' between the two turns"},
        {"(1 2,0)", "column 4: expected ',' between the two turns"},
        {"(1.5,0)", "column 3: expected ',' between the two turns"},
        {"(1", "column 3: expected ',' between the two turns"},
        {"1", "column 2: expected ',' between the two turns"},
        {"(7,0)", "column 2: expected the upper layer's turn from -5 to 6, not 7"},
        {"(-6,0)", "column 2: expected the upper layer's turn from -5 to 6, not -6"},
        {"(0, -6)", "column 5: expected the bottom layer's turn from -5 to 6, not -6"},
        {"/12,0", "column 2: expected the upper layer's turn from -5 to 6, not 12"},
        {"(0,123456789012345678901234567890)",
         "column 4: expected the bottom layer's turn from -5 to 6, not 123456789012345678901234567890"},
        {"(", "column 2: expected the upper layer's turn, a whole number from -5 to 6"},
        {"(a,0)", "column 2: expected the upper layer's turn, a whole number from -5 to 6"},
        {"(+1,0)", "column 2: expected the upper layer's turn, a whole number from -5 to 6"},
        {"((1,0))", "column 2: expected the upper layer's turn, a whole number from -5 to 6"},
        {"(1,)", "column 4: expected the bottom layer's turn, a whole number from -5 to 6"},
        {"1,/", "column 3: expected the bottom layer's turn, a whole number from -5 to 6"},
        {"(- ,0)", "column 4: expected a digit after '-'"},
        {"(0,- -6)", "column 6: expected a digit after '-'"},
        {"(0,- 6)", "column 4: expected the bottom layer's turn from -5 to 6, not -6"},
        {"(1,--1)", "column 5: expected a digit after '-'"},
        {"(1,0", "column 5: expected ')' to close the '(' of column 1"},
        {"/ (1,0 /", "column 8: expected ')' to close the '(' of column 3"},
        {"(1,0,0)", "column 5: expected ')' to close the '(' of column 1"},
        {"(1,0))", "column 6: expected a turn (x,y) or '/', not a ')' that closes no '('"},
        {"1,0)", "column 4: expected a turn (x,y) or '/', not a ')' that closes no '('"},
        {"(1,0)x", "column 6: expected a turn (x,y) or '/'"},
        {"(1,0)\n/", "column 6: expected a turn (x,y) or '/'"},
        {"(1,0)/\xc3\xa9", "column 7: expected a turn (x,y) or '/'"},
        {"[1,0]", "column 1: expected a turn (x,y) or '/'"},
        {"\\", "column 1: expected a turn (x,y) or '/'"},
    };
    for (const auto& c : cases) {
        NotationMoves moves{"12", {1, 2}};     // left from before: must not survive a fault
        std::string error;
        EXPECT_FALSE(ReadNotation(c.text, moves, error)) << c.text;
        EXPECT_EQ(c.message, error) << c.text;
        EXPECT_TRUE(moves.Keys.empty()) << c.text;
        EXPECT_TRUE(moves.Columns.empty()) << c.text;
    }
}

TEST(Notation, KeysAreWrittenAsOneNormalisedTurnBetweenRevolves)
{
    // Steps are summed for each layer between revolves and brought into the range -5 to 6 by whole
    // turns of 12 steps. Seven '1' keys make -7, which becomes 5; six make -6, which becomes 6;
    // thirteen '2' keys make 13, which becomes 1. A sum of 0 in both layers writes no turn.
    const struct {
        const char* keys;
        const char* text;
    } cases[] = {
        {"2", "(1,0)"},
        {"4", "(0,1)"},
        {"23153", "(1,0)/(-1,-1)/"},
        {"3222311155534443", "/(3,0)/(-3,-3)/(0,3)/"},
        {"1415", "(-2,0)"},                 // the layers' steps merged, whatever their order
        {"5225", "(2,-2)"},
        {"12", ""},                         // no turn left
        {"1212" "3" "4545", "/"},
        {"222222", "(6,0)"},
        {"111111", "(6,0)"},                // half a turn either way
        {"1111111", "(5,0)"},               // 7 steps one way are 5 the other
        {"2222222", "(-5,0)"},
        {"222222222222", ""},               // a whole turn
        {"2222222222222" "5", "(1,-1)"},
        {"33", "//"},
        {"", ""},
        {"3a2p 4", "/(1,1)"},               // keys without a move skipped
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, WriteNotation(c.keys)) << c.keys;
}

TEST(Notation, AWrittenSequenceReadsBackAsTheSameText)
{
    // These texts must already be in the form that WriteNotation gives: parentheses, no blanks, at
    // most one turn between revolves. "1,0" would read well but come back as "(1,0)".
    const char* texts[] = {
        "(1,0)/(-1,-1)/", "/(3,0)/(-3,-3)/(0,3)/", "(6,6)/(-5,-5)", "//(0,1)//", "(2,-1)",
    };
    for (const char* text : texts) {
        NotationMoves moves;
        std::string error;
        ASSERT_TRUE(ReadNotation(text, moves, error)) << text << ": " << error;
        EXPECT_EQ(text, WriteNotation(moves.Keys));
    }
}

using NotationPlayTest = ProgramTest;

// Every key played through the keyboard, each once nothing moves.
static void PlayKeys(const std::string& keys)
{
    // Waiting for rest keeps a key from arriving during the move before it. A refused revolve
    // starts nothing, so the next key follows from the same position.
    for (char key : keys) {
        Keyboard(static_cast<unsigned char>(key), 0, 0);
        FramesUntilRest();
    }
}

// Allows for rounding, since the two plays may reach the same place through different numbers of
// turns. ASSERT leaves only this function at the first vertex that differs, and the caller goes
// on; keys serves just the message.
static void ExpectSamePlaces(const PuzzleSnapshot& a, const PuzzleSnapshot& b, const std::string& keys)
{
    for (int type = 0; type < CubeTypes; type++)
        for (int slot = 0; slot < CubeSlots; slot++)
            for (int v = 0; v < a.cubes[type][slot].VertexCount(); v++) {
                const Point3& p = a.cubes[type][slot].Vertex[v];
                const Point3& q = b.cubes[type][slot].Vertex[v];
                ASSERT_LT(std::fabs(p.x - q.x) + std::fabs(p.y - q.y) + std::fabs(p.z - q.z), 1e-9)
                    << keys << ": piece " << type << "." << slot << " vertex " << v;
            }
}

// Random key sequences, refused revolves among them: played as they are and
// played from their written notation, they leave every piece in one place.
TEST_F(NotationPlayTest, KeysAndTheirNotationLeaveThePuzzleAlike)
{
    // The fixed seed makes a failing round repeat on the next run with the same standard library.
    std::mt19937 random(17);
    // The distribution works on int because the standard does not allow char as its type; the
    // codes '1' to '5' are consecutive.
    std::uniform_int_distribution<int> key('1', '5');
    for (int round = 0; round < 12; round++) {
        std::string keys;
        for (int i = 0; i < 24; i++)
            keys += static_cast<char>(key(random));
        ResetProgramState();
        PlayKeys(keys);
        // The snapshot must be taken here, before the reset below wipes out the result of the
        // first play.
        const PuzzleSnapshot played;
        NotationMoves moves;
        std::string error;
        ASSERT_TRUE(ReadNotation(WriteNotation(keys), moves, error)) << keys << ": " << error;
        // Writing the keys that were read back must change nothing more, since the first writing
        // has already normalised them.
        EXPECT_EQ(WriteNotation(keys), WriteNotation(moves.Keys));
        ResetProgramState();
        // The notation keeps a '/' even for a revolve that was refused. Merged turns bring the
        // layers to the same angles before each revolve, up to whole turns, so the same revolves
        // should be refused in both plays.
        PlayKeys(moves.Keys);
        // The unnamed snapshot captures the puzzle as the second play left it.
        ExpectSamePlaces(played, PuzzleSnapshot(), keys);
    }
}
