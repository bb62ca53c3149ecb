// solver_test.cpp -- solutions played through the real pieces, the shortest mode against a plain search, scrambles
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control/auto_play.h"
#include "control/keyboard.h"
#include "model/slots.h"
#include "moves/animation.h"
#include "moves/notation.h"
#include "solver/shortest.h"
#include "solver/shortest_tables.h"
#include "solver/solver.h"
#include "support.h"

// Plays move keys as a person would, each when no piece moves.
static void PlayKeys(const std::string& keys)
{
    for (char key : keys) {
        Keyboard(static_cast<unsigned char>(key), 0, 0);
        FramesUntilRest();
    }
}

static SearchState StateNow()
{
    SearchState state = {};
    EXPECT_TRUE(StateFromSlots(ReadPuzzleSlots(), state));
    return state;
}

static bool SameState(const SearchState& a, const SearchState& b)
{
    return a.Shape == b.Shape && std::equal(a.Corner, a.Corner + 8, b.Corner) && std::equal(a.Edge, a.Edge + 8, b.Edge);
}

// The move of the solver's own model that a key makes.
static int MoveOfKey(char key)
{
    switch (key) {
    case '1': return UpperMove(1);
    case '2': return UpperMove(11);
    case '4': return BottomMove(1);
    case '5': return BottomMove(11);
    default:  return RevolveMove;
    }
}

// A small generator of the test's own.
static unsigned NextValue(unsigned& state)
{
    state = state * 1103515245u + 12345u;
    return state >> 16;
}

// Auto play at the fastest speed until the puzzle rests after the given frame.
static void AutoPlayFor(int frames)
{
    SetMoveSpeed(30);
    AutoOn = true;
    for (int i = 0; i < frames; i++) {
        DoAutoCube();
        UpdateCubes();
    }
    AutoOn = false;
    FramesUntilRest();
}

// The tables, built once for the whole program before its first case, from
// the pieces' looks, which only a reset gives them.
class SolverTablesOnce : public testing::Environment {
public:
    void SetUp() override
    {
        ResetProgramState();
        BuildSolverTables();
        PrepareShortestTables();
    }
};
static testing::Environment* const TablesOnce = testing::AddGlobalTestEnvironment(new SolverTablesOnce);

using Solver = ProgramTest;

TEST_F(Solver, ItsModelMovesAsTheRealPiecesDo)
{
    SetMoveSpeed(30);
    SearchState model = StateNow();
    unsigned seed = 11;
    for (int i = 0; i < 250; i++) {
        const char key = "12453"[NextValue(seed) % 5];
        const bool possible = key != '3' || StepOf(model.Shape, RevolveMove).Next >= 0;
        Keyboard(static_cast<unsigned char>(key), 0, 0);
        ASSERT_EQ(possible, AnyCubeMoving()) << "move " << i << " key " << key;
        FramesUntilRest();
        if (possible)
            model = ApplyMove(model, MoveOfKey(key));
        ASSERT_TRUE(SameState(model, StateNow())) << "move " << i << " key " << key;
    }
}

TEST_F(Solver, TheSolvedPuzzleNeedsNoMoves)
{
    for (SolveMode mode : {SolveMode::Fast, SolveMode::Shortest}) {
        const Solution solution = SolvePuzzle(mode);
        EXPECT_TRUE(solution.Found);
        EXPECT_EQ("", solution.Keys);
        EXPECT_EQ(0, solution.Length);
    }
    EXPECT_TRUE(SolvePuzzle(SolveMode::Shortest).Proven);
    PlayKeys("111444");     // the whole puzzle turned is solved too
    EXPECT_EQ("", SolvePuzzle(SolveMode::Fast).Keys);
}

TEST_F(Solver, APuzzleStoppedPartOfTheWayHasNoSolution)
{
    Keyboard('1', 0, 0);
    StepFrames(4);
    Keyboard('s', 0, 0);
    EXPECT_FALSE(SolvePuzzle(SolveMode::Fast).Found);
}

// Plays the solution through the keys and the real pieces; the puzzle must end solved.
static void ExpectSolvedBy(SolveMode mode, const std::string& what)
{
    const Solution solution = SolvePuzzle(mode, 5);
    ASSERT_TRUE(solution.Found) << what;
    EXPECT_EQ(FaceLength(solution.Keys), solution.Length) << what;
    PlayKeys(solution.Keys);
    EXPECT_TRUE(IsPuzzleSolved()) << what << ": " << solution.Keys;
}

TEST_F(Solver, EverySolutionPlayedThroughThePiecesEndsSolved)
{
    for (int frames : {40, 300, 2000, 7000}) {
        ResetProgramState();
        AutoPlayFor(frames);
        ASSERT_FALSE(IsPuzzleSolved()) << frames;
        ExpectSolvedBy(SolveMode::Fast, "auto play " + std::to_string(frames));
    }
    for (uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        ResetProgramState();
        SetMoveSpeed(30);
        PlayKeys(ScrambleKeys(seed));
        ExpectSolvedBy(SolveMode::Fast, "scramble " + std::to_string(seed));
    }
}

TEST_F(Solver, ShortSolutionsPlayedThroughThePiecesEndSolved)
{
    ResetProgramState();
    SetMoveSpeed(30);
    PlayKeys("2311135");
    ExpectSolvedBy(SolveMode::Shortest, "2311135");
}

// Every position within 6 moves of solved, by a plain breadth-first search
// over all moves, against the shortest mode's length.
TEST_F(Solver, TheShortestModeFindsThePlainSearchsDepth)
{
    BuildSolverTables();
    std::set<std::string> seen;
    auto key = [](const SearchState& s) {
        return std::to_string(s.Shape) + std::string(reinterpret_cast<const char*>(s.Corner), 8) +
               std::string(reinterpret_cast<const char*>(s.Edge), 8);
    };
    std::vector<SearchState> frontier = SolvedStates();
    for (const SearchState& s : frontier)
        seen.insert(key(s));
    for (int depth = 1; depth <= 6; depth++) {
        std::vector<SearchState> next;
        for (const SearchState& s : frontier)
            for (int move = 0; move < SolverMoves; move++)
                if (StepOf(s.Shape, move).Next >= 0) {
                    const SearchState after = ApplyMove(s, move);
                    if (seen.insert(key(after)).second)
                        next.push_back(after);
                }
        ASSERT_FALSE(next.empty()) << depth;
        for (const SearchState& s : next) {
            const Solution solution = SolveState(s, SolveMode::Shortest, 20);
            ASSERT_EQ(depth, solution.Length) << "depth " << depth;
            ASSERT_TRUE(solution.Proven) << "depth " << depth;
        }
        frontier = next;
    }
}

TEST_F(Solver, ASequenceOfKMovesIsUndoneInAtMostK)
{
    SetMoveSpeed(30);
    unsigned seed = 5;
    for (int trial = 0; trial < 30; trial++) {
        ResetProgramState();
        SetMoveSpeed(30);
        std::string keys;
        for (int i = 0; i < 1 + trial % 9; i++)
            keys += "12453"[NextValue(seed) % 5];
        PlayKeys(keys);
        const Solution solution = SolvePuzzle(SolveMode::Shortest, 20);
        ASSERT_TRUE(solution.Proven) << keys;
        EXPECT_LE(solution.Length, FaceLength(keys)) << keys;
        PlayKeys(solution.Keys);
        EXPECT_TRUE(IsPuzzleSolved()) << keys << " then " << solution.Keys;
    }
}

TEST_F(Solver, FaceLengthMergesTurnsAndCancelsRevolves)
{
    struct Case {
        const char* keys;
        int length;
    } cases[] = {
        {"", 0}, {"1", 1}, {"111", 1}, {"12", 0}, {"14", 2}, {"1414", 2}, {"3", 1},
        {"33", 0}, {"1331", 1}, {"131", 3}, {"111111111111", 0}, {"2343", 4}, {"41335", 1}, {"413352", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.length, FaceLength(c.keys)) << c.keys;
    EXPECT_EQ("31245", InverseKeys("45123"));
    EXPECT_EQ("1", SimplifiedKeys("41335"));
    EXPECT_EQ("223", SimplifiedKeys("11111111113"));
}

TEST_F(Solver, ScramblesAreReproducibleAndLeadWhereTheySay)
{
    EXPECT_EQ(ScrambleKeys(42), ScrambleKeys(42));
    EXPECT_NE(ScrambleKeys(42), ScrambleKeys(43));
    for (uint64_t seed = 0; seed < 12; seed++) {
        ResetProgramState();
        SetMoveSpeed(30);
        PlayKeys(ScrambleKeys(seed));
        EXPECT_TRUE(SameState(ScrambleState(seed), StateNow())) << seed;
    }
}

// Uniform positions have uniform shapes, every shape holding every
// arrangement: the number of corners in the upper layer comes out in the
// shapes' proportions.
TEST_F(Solver, ScrambledShapesComeInTheProportionsOfAUniformChoice)
{
    BuildSolverTables();
    auto upperCorners = [](int shape) {
        int masks[PuzzleLayers];
        ShapeMasks(shape, masks);
        int starts = 0;
        for (int slot = 0; slot < LayerSlots; slot++)
            starts += masks[UpperLayer] >> slot & 1;
        return LayerSlots - starts;     // each corner takes two slots and starts one
    };
    std::map<int, double> expected;
    for (int shape = 0; shape < ShapeCount(); shape++)
        expected[upperCorners(shape)] += 1.0 / ShapeCount();
    constexpr int Draws = 4000;
    std::map<int, int> seen;
    for (int seed = 0; seed < Draws; seed++)
        seen[upperCorners(ScrambleState(static_cast<uint64_t>(seed)).Shape)]++;
    ASSERT_GE(expected.size(), 3u);
    for (const auto& [corners, share] : expected) {
        const double sigma = std::sqrt(Draws * share * (1 - share));
        EXPECT_NEAR(Draws * share, seen[corners], 5 * sigma + 1) << corners << " corners above";
    }
}

// The recorded shortest solutions of the scrambles of seeds 1 to 20.
struct RecordedScramble {
    uint64_t seed;
    int length;
    std::string notation;
};

static std::vector<RecordedScramble> RecordedScrambles()
{
    std::vector<RecordedScramble> recorded;
    std::istringstream in(ReadTestData("scramble_shortest.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        RecordedScramble r;
        fields >> r.seed >> r.length >> r.notation;
        recorded.push_back(r);
    }
    EXPECT_EQ(20u, recorded.size());
    return recorded;
}

// Each is the first shortest solution in the search's order of moves, whatever the threads.
TEST_F(Solver, TheShortestModeGivesTheRecordedSolutionsOfTwentyScrambles)
{
    for (const RecordedScramble& r : RecordedScrambles()) {
        const SearchState scrambled = ScrambleState(r.seed);
        const Solution solution = SolveState(scrambled, SolveMode::Shortest, 600);
        EXPECT_TRUE(solution.Proven) << r.seed;
        EXPECT_EQ(r.length, solution.Length) << r.seed;
        EXPECT_EQ(r.length, solution.LowerBound) << r.seed;
        EXPECT_EQ(r.notation, WriteNotation(solution.Keys)) << r.seed;
        EXPECT_TRUE(IsSolvedState(ApplyKeys(scrambled, solution.Keys))) << r.seed;
    }
}

TEST_F(Solver, OneThreadAndSeveralFindTheSameFirstSolution)
{
    for (const RecordedScramble& r : RecordedScrambles()) {
        if (r.length > 21)
            continue;   // the quicker ones are enough
        const SearchState scrambled = ScrambleState(r.seed);
        const ShortestSearch one = SearchShortest(scrambled, 0, r.length, 600, 1);
        const ShortestSearch three = SearchShortest(scrambled, 0, r.length, 600, 3);
        ASSERT_TRUE(one.Found && three.Found) << r.seed;
        EXPECT_EQ(one.Moves, three.Moves) << r.seed;
        EXPECT_EQ(r.length, one.LowerBound) << r.seed;
    }
}

// Below the shortest length a search finds nothing and says how far it came.
TEST_F(Solver, ASearchStoppedShortOfTheShortestFindsNothing)
{
    const RecordedScramble r = RecordedScrambles()[0];
    const ShortestSearch search = SearchShortest(ScrambleState(r.seed), 0, r.length - 1, 600, 2);
    EXPECT_FALSE(search.Found);
    EXPECT_EQ(r.length, search.LowerBound);
}

// A search without time gives the fast solution, not proven, with the tables' bound.
TEST_F(Solver, AShortestSearchOutOfTimeGivesTheFastSolutionAndItsBounds)
{
    const RecordedScramble r = RecordedScrambles()[7];
    const SearchState scrambled = ScrambleState(r.seed);
    const Solution solution = SolveState(scrambled, SolveMode::Shortest, 0);
    const Solution fast = SolveState(scrambled, SolveMode::Fast);
    EXPECT_FALSE(solution.Proven);
    EXPECT_EQ(fast.Keys, solution.Keys);
    EXPECT_LE(solution.LowerBound, r.length);
    EXPECT_GT(solution.LowerBound, 0);
    EXPECT_LT(r.length, solution.Length);
}

// The fast mode: every solution solves, none shorter than the shortest, and
// the median at most 4 moves over it.
TEST_F(Solver, TheFastModeComesNearTheShortest)
{
    std::vector<int> over;
    for (const RecordedScramble& r : RecordedScrambles()) {
        const SearchState scrambled = ScrambleState(r.seed);
        const Solution fast = SolveState(scrambled, SolveMode::Fast);
        EXPECT_TRUE(IsSolvedState(ApplyKeys(scrambled, fast.Keys))) << r.seed;
        EXPECT_EQ(FaceLength(fast.Keys), fast.Length) << r.seed;
        EXPECT_LE(r.length, fast.Length) << r.seed;
        EXPECT_LE(fast.LowerBound, r.length) << r.seed;
        EXPECT_EQ(fast.Length == fast.LowerBound, fast.Proven) << r.seed;
        over.push_back(fast.Length - r.length);
    }
    std::sort(over.begin(), over.end());
    EXPECT_LE(over[over.size() / 2], 4);
}
