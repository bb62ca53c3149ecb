// keyboard_test.cpp -- every key command, and the codes that do nothing
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control/auto_play.h"
#include "control/demo.h"
#include "control/keyboard.h"
#include "control/view.h"
#include "diag/dump.h"
#include "diag/help.h"
#include "diag/trace.h"
#include "model/reset.h"
#include "moves/animation.h"
#include "moves/requests.h"
#include "support.h"

// Everything a key can change, as one comparable value.
struct Observed {
    bool autoOn, demoOn, debugPrint, demoPrint;
    int speedIndex, selectedSpeed, demoCounter;
    // Spins and angles are both held in the order XYZ, X, Y, Z, the order in which Observe fills
    // them.
    std::vector<bool> spins;
    std::vector<float> angles;
    float upperTurn, bottomTurn;    // target of a running turn of that layer, else 0
    bool revolving, solved;
    std::string output;

    // Floats compare exactly, since an expected value is either copied from an earlier observation
    // or assigned as a constant such as 30. A new field has to be added here as well, or a change
    // in it passes unnoticed.
    bool operator==(const Observed& o) const
    {
        return autoOn == o.autoOn && demoOn == o.demoOn && debugPrint == o.debugPrint &&
               demoPrint == o.demoPrint && speedIndex == o.speedIndex &&
               selectedSpeed == o.selectedSpeed && demoCounter == o.demoCounter &&
               spins == o.spins && angles == o.angles && upperTurn == o.upperTurn &&
               bottomTurn == o.bottomTurn && revolving == o.revolving && solved == o.solved &&
               output == o.output;
    }
};

// GoogleTest finds this overload by argument-dependent lookup and prints both sides of a failed
// comparison with it. It indexes four spins and four angles, so both vectors must hold that many.
// The output appears as its size only, so two different texts of equal length print alike.
static void PrintTo(const Observed& o, std::ostream* os)
{
    *os << "auto " << o.autoOn << " demo " << o.demoOn << " debug " << o.debugPrint
        << " demoPrint " << o.demoPrint << " index " << o.speedIndex << " speed " << o.selectedSpeed
        << " counter " << o.demoCounter << " spins " << o.spins[0] << o.spins[1] << o.spins[2]
        << o.spins[3] << " angles " << o.angles[0] << "," << o.angles[1] << "," << o.angles[2] << ","
        << o.angles[3] << " turns " << o.upperTurn << "/" << o.bottomTurn << " revolving "
        << o.revolving << " solved " << o.solved << " output " << o.output.size() << " bytes";
}

static float TurnTarget(const Cube& cube)
{
    // The target counts only while the turn runs, so whatever the field holds at rest reads as 0.
    return cube.State.DoRotate ? cube.State.TargetRotateAngle : 0.0f;
}

// The reference has to be a snapshot taken while the puzzle is solved, before anything turns.
static bool IsSolved(const PuzzleSnapshot& solved)
{
    for (int t = 0; t < CubeTypes; t++)
        for (int s = 0; s < CubeSlots; s++)
            if (!SameVertices(solved.cubes[t][s], Cubes[t][s]))
                return false;
    return true;
}

static Observed Observe(const PuzzleSnapshot& solved, const std::string& output)
{
    // The values go into Observed by position, so their order must follow the fields. One piece
    // stands for each motion: corner slot 0 for the upper layer, corner slot 4 for the bottom
    // layer, edge slot 0 for the revolve.
    return {AutoOn, DemoOn, DebugPrint, DemoPrint, SpeedIndex, SelectedSpeed, DemoCounter,
            {CamRotXYZ, CamRotX, CamRotY, CamRotZ}, {CamAngleXYZ, CamAngleX, CamAngleY, CamAngleZ},
            TurnTarget(Cubes[CornerType][0]), TurnTarget(Cubes[CornerType][4]), Cubes[EdgeType][0].State.DoRevolve == 1,
            IsSolved(solved), output};
}

// A state in which every command shows: the upper layer turned twice (the
// cut clear for a revolve), the demo and auto play on, odd speeds and spins.
static void MakeBusyState()
{
    // A turn needs 16 frames at speed 2, 15 steps of 2 degrees and an end frame, so the second one
    // starts from rest. Together they give 60 degrees; after 30 alone the cut would be blocked and
    // key '3' refused.
    for (int i = 0; i < 2; i++) {
        DoActionCubeRotateUp(30);
        StepFrames(16);
    }
    AutoOn = true;
    DemoOn = true;
    DemoPrint = true;
    DemoCounter = 100;
    // An index in the middle of the table lets each speed key show: 'q' goes up to 4, 'w' down to
    // 2, 'm' to 6 and 'n' to 1.
    SpeedIndex = 3;
    SelectedSpeed = 5;
    // Three spins are on and one is off, so the toggle keys are seen switching in both directions.
    SetSpins(true, true, false, true);
    CamAngleXYZ = 10.0f;
    CamAngleX = 20.0f;
    CamAngleY = 30.0f;
    CamAngleZ = 40.0f;
}

// The function changes only what the key should change; comparing the whole Observed then also
// catches side effects on the rest.
struct KeyCase {
    unsigned char key;
    void (*expect)(Observed& want);     // turns the state before into the state after
};

// A named function and not a lambda, because its address marks the codes without a command when
// the key table is checked against KeyCases.
static void Nothing(Observed&) {}
static void SolvedSpinsOff(Observed& w)
{
    w.solved = true;
    w.spins = {false, false, false, false};
}

// The expectations hold only from the state that MakeBusyState builds. 'd' stops the demo because
// it was on, 'q' moves index 3 with speed 5 to index 4 with speed 10, and 'p' shows only in
// debugPrint because demoPrint is already true.
const KeyCase KeyCases[] = {
    {'1', [](Observed& w) { w.upperTurn = 30; }},
    {'2', [](Observed& w) { w.upperTurn = -30; }},
    {'3', [](Observed& w) { w.revolving = true; }},
    {'4', [](Observed& w) { w.bottomTurn = 30; }},
    {'5', [](Observed& w) { w.bottomTurn = -30; }},
    {'a', [](Observed& w) { w.autoOn = false; }},
    {'c', [](Observed& w) { w.angles = {0, 0, 0, 0}; w.speedIndex = 1; w.selectedSpeed = 2; w.demoPrint = false; }},
    {'d', [](Observed& w) { w.demoOn = false; w.demoCounter = 0; w.autoOn = false; w.spins = {true, false, false, false}; }},
    {'h', [](Observed& w) { w.output = CaptureOutput(PrintHelp); }},
    {'i', SolvedSpinsOff},
    {'m', [](Observed& w) { w.speedIndex = 6; w.selectedSpeed = 30; }},
    {'n', [](Observed& w) { w.speedIndex = 1; w.selectedSpeed = 2; }},
    {'o', [](Observed& w) { w.output = CaptureOutput(DumpCubeInfo); }},
    {'p', [](Observed& w) { w.debugPrint = true; }},
    {'q', [](Observed& w) { w.speedIndex = 4; w.selectedSpeed = 10; }},
    {'r', SolvedSpinsOff},
    {'s', [](Observed& w) {
         // The demo counter stays at 100 here, while 'd' sets it to 0, and the view angles stay
         // too, while 'c' clears them.
         w.autoOn = false; w.demoOn = false; w.spins = {false, false, false, false};
         w.speedIndex = 1; w.selectedSpeed = 2; w.demoPrint = false; }},
    {'t', [](Observed& w) { w.spins[0] = false; }},
    {'w', [](Observed& w) { w.speedIndex = 2; w.selectedSpeed = 3; }},
    {'x', [](Observed& w) { w.spins[1] = false; }},
    {'y', [](Observed& w) { w.spins[2] = true; }},
    {'z', [](Observed& w) { w.spins[3] = false; }},
    // Codes without a command: upper case, other digits, blanks, controls, above 127.
    {'A', Nothing}, {'D', Nothing}, {'S', Nothing}, {'0', Nothing}, {'6', Nothing},
    {'9', Nothing}, {'b', Nothing}, {'e', Nothing}, {'u', Nothing}, {' ', Nothing},
    {'\t', Nothing}, {'\r', Nothing}, {0, Nothing}, {26, Nothing}, {28, Nothing},
    {127, Nothing}, {128, Nothing}, {155, Nothing}, {225, Nothing}, {255, Nothing},
};

using KeyCommands = ProgramTest;

TEST_F(KeyCommands, EachKeyHasExactlyItsEffect)
{
    // Taken before the first MakeBusyState, while nothing has been turned; it serves as the
    // reference for all cases.
    const PuzzleSnapshot solved;
    for (const KeyCase& c : KeyCases) {
        ResetProgramState();
        MakeBusyState();
        Observed want = Observe(solved, "");
        // This has to run before the key: for 'h' and 'o' it captures the expected text by calling
        // the printing function itself, and the dump must describe the state that the key will
        // find.
        c.expect(want);
        const std::string output = CaptureOutput([&] { Keyboard(c.key, 17, 23); });
        EXPECT_EQ(want, Observe(solved, output)) << "key code " << int(c.key);
    }
}

TEST_F(KeyCommands, EscEndsTheProcessWithStatusZero)
{
    // GoogleTest runs the call in a child process, so the exit does not end the test run.
    EXPECT_EXIT(Keyboard(27, 0, 0), testing::ExitedWithCode(0), "");
}

TEST_F(KeyCommands, SpeedKeysStepThroughTheTable)
{
    // After a reset the index is 0 beside speed 2, although index 0 of the table has speed 1. So
    // 'q' goes to index 1, whose speed is the 2 already chosen.
    Keyboard('q', 0, 0);
    EXPECT_EQ(1, SpeedIndex);
    EXPECT_EQ(2, SelectedSpeed) << "the first q after start keeps speed 2";

    ResetProgramState();
    Keyboard('w', 0, 0);
    EXPECT_EQ(0, SpeedIndex);
    EXPECT_EQ(1, SelectedSpeed) << "the first w after start gives speed 1";
    Keyboard('w', 0, 0);
    EXPECT_EQ(0, SpeedIndex) << "w stops at the slowest";

    // 'm' goes to the last index, 6, so the next 'q' comes round to 0.
    Keyboard('m', 0, 0);
    Keyboard('q', 0, 0);
    EXPECT_EQ(0, SpeedIndex) << "q wraps from the fastest";
    EXPECT_EQ(1, SelectedSpeed);
    // No frame has run since the reset, so the chosen speed has not been taken over yet.
    EXPECT_EQ(2, MoveSpeed) << "keys only choose; the latch applies";
}

TEST_F(KeyCommands, TracesKeyTogglesDebugPrintAndAlwaysSwitchesDemoPrintOn)
{
    Keyboard('p', 0, 0);
    EXPECT_TRUE(DebugPrint);
    EXPECT_TRUE(DemoPrint);
    Keyboard('p', 0, 0);
    EXPECT_FALSE(DebugPrint);
    EXPECT_TRUE(DemoPrint);
}

TEST_F(KeyCommands, DemoKeyStartsOrStopsByTheStartValue)
{
    DemoOn = true;                      // vantor
    DoActionCubeRotateUp(30);
    // Three frames of a 16-frame turn leave the layer in motion when the key comes.
    StepFrames(3);
    Keyboard('d', 0, 0);
    EXPECT_FALSE(DemoOn);
    EXPECT_TRUE(AnyCubeMoving()) << "stopping the demo lets a move complete";

    ResetProgramState();                // vantor-manual
    DoActionCubeRotateUp(30);
    StepFrames(3);
    // A counter other than 0, so that the start is seen to clear it.
    DemoCounter = 77;
    Keyboard('d', 0, 0);
    EXPECT_TRUE(DemoOn);
    EXPECT_EQ(0, DemoCounter);
    EXPECT_FALSE(AnyCubeMoving()) << "starting the demo drops the move";
    EXPECT_EQ(0.0f, Cubes[CornerType][0].State.CurrentRotateAngle);
}

TEST_F(KeyCommands, StopDuringAMoveLeavesThePiecesPartTurned)
{
    DoActionCubeRevolve();
    StepFrames(10);
    DemoCounter = 300;
    const PuzzleSnapshot partway;
    Keyboard('s', 0, 0);
    EXPECT_EQ(300, DemoCounter) << "stopped without DemoStop";
    for (int t = 0; t < CubeTypes; t++) {
        for (int s = 0; s < CubeSlots; s++) {
            const CubeState& state = Cubes[t][s].State;
            EXPECT_EQ(0, state.bMove + state.bAnim + state.DoRotate + state.DoRevolve);
        }
    }
    // The remaining 160 degrees would take 80 frames at speed 2, so 100 frames are enough to show
    // that the revolve does not resume.
    StepFrames(100);
    EXPECT_TRUE(SameVertices(partway.cubes[EdgeType][0], Cubes[EdgeType][0]));
    EXPECT_NEAR(-std::sin(20 * DegToRad), Cubes[EdgeType][0].Vertex[0].y, 1e-12) << "20 of 180 degrees";
}

// ---- the key table: one place for the keys, which the docs list ----

static std::multiset<std::string> TypedKeys()
{
    // A multiset keeps duplicates, so a key that a document lists twice differs from the single
    // entry in the table.
    std::multiset<std::string> keys;
    for (const KeyCommand& command : KeyTable)
        keys.insert(command.Typed);
    return keys;
}

TEST(KeyTable, EachKeyOnceAsTypedWithItsWords)
{
    std::set<int> codes;
    for (const KeyCommand& command : KeyTable) {
        const std::string typed = command.Typed;
        EXPECT_TRUE(codes.insert(command.Code).second) << "code " << int(command.Code) << " twice";
        EXPECT_EQ(command.Code == EscKey ? "Esc" : std::string(1, static_cast<char>(command.Code)), typed);
        EXPECT_GT(std::strlen(command.Words), 0u) << typed;
        EXPECT_NE(nullptr, command.Run) << typed;
    }
    // Five digits, 17 letters and Esc; a new command changes this number.
    EXPECT_EQ(23u, codes.size());
}

// The table's keys are the keys whose effect KeyCases expects, and Esc.
TEST(KeyTable, HoldsExactlyTheKeysThatHaveACommand)
{
    // Esc is added by hand: KeyCases cannot hold it, because pressing it would end the test
    // process.
    std::set<int> withCommand = {EscKey};
    for (const KeyCase& c : KeyCases)
        if (c.expect != Nothing)
            withCommand.insert(c.key);
    std::set<int> inTable;
    for (const KeyCommand& command : KeyTable)
        inTable.insert(command.Code);
    EXPECT_EQ(withCommand, inTable);
}

// Each role names a key of the table, and the keys that others name by their
// role do what the role says.
TEST(KeyRoles, EachRoleIsAKeyOfTheTableWithItsCommand)
{
    // A role may have several keys, kept in the order of KeyRoles, so "reset" must give 'r' before
    // 'i'.
    std::map<std::string, std::vector<int>> roles;
    for (const KeyRole& role : KeyRoles) {
        const bool inTable = std::any_of(std::begin(KeyTable), std::end(KeyTable),
                                         [&](const KeyCommand& command) { return command.Code == role.Code; });
        EXPECT_TRUE(inTable) << role.Name;
        roles[role.Name].push_back(role.Code);
    }
    const std::map<std::string, std::vector<int>> expected = {
        {"upper+", {'1'}}, {"upper-", {'2'}}, {"revolve", {'3'}}, {"bottom+", {'4'}}, {"bottom-", {'5'}},
        {"auto-play", {'a'}}, {"demo", {'d'}}, {"fastest", {'m'}}, {"default-speed", {'n'}},
        {"faster", {'q'}}, {"slower", {'w'}}, {"reset-view", {'c'}}, {"reset", {'r', 'i'}},
        {"stop", {'s'}}, {"esc", {27}},
    };
    EXPECT_EQ(expected, roles);
}

TEST_F(KeyCommands, EveryCodeOutsideTheTableDoesNothing)
{
    const PuzzleSnapshot solved;
    MakeBusyState();
    const Observed before = Observe(solved, "");
    for (int code = 0; code < 256; code++) {
        bool inTable = false;
        for (const KeyCommand& command : KeyTable)
            inTable = inTable || command.Code == code;
        // Esc is among the codes skipped here, which keeps the process alive.
        if (inTable)
            continue;
        const std::string output = CaptureOutput([&] { Keyboard(static_cast<unsigned char>(code), 0, 0); });
        // The state is not rebuilt between codes, so the loop stops at the first one that changes
        // something; the later comparisons would fail with it.
        ASSERT_EQ(before, Observe(solved, output)) << "key code " << code;
    }
}

static std::string ReadSource(const std::string& path)
{
    // Binary mode leaves the line ends as they are in the file. A file that cannot be opened
    // records a failure and yields an empty text; ASSERT is not possible in a function that
    // returns a value.
    std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of text from the one that is heading up to the next one that
// begins with nextHeading.
static std::vector<std::string> Section(const std::string& text, const std::string& heading,
                                        const std::string& nextHeading)
{
    std::vector<std::string> lines;
    bool in = false;
    for (std::string line : SplitLines(text)) {
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        // The heading must be the whole line, while the next one is matched by its beginning. With
        // "## " a "### " line does not end the section, as its third character is not a blank.
        if (line == heading)
            in = true;
        else if (in && line.compare(0, nextHeading.size(), nextHeading) == 0)
            break;
        else if (in)
            lines.push_back(line);
    }
    EXPECT_FALSE(lines.empty()) << "no section " << heading;
    return lines;
}

// Every match of pattern's first group in text.
static std::vector<std::string> Matches(const std::string& text, const std::regex& pattern)
{
    // The iterator refers to the pattern without copying it, so the regex must live until the loop
    // ends.
    std::vector<std::string> found;
    for (std::sregex_iterator at(text.begin(), text.end(), pattern), end; at != end; ++at)
        found.push_back((*at)[1]);
    return found;
}

// README.md, "## Keys": a table whose first column names the keys, each in
// backticks, or Esc.
TEST(KeyTable, TheReadmeListsEveryKeyOnce)
{
    std::multiset<std::string> keys;
    for (const std::string& line : Section(ReadSource("README.md"), "## Keys", "## ")) {
        if (line.compare(0, 2, "| ") != 0 || line == "| Key | Command |")
            continue;
        // The text between the leading "| " and the next " |": "| `r`, `i` | Reset |" has that bar
        // at 10, so 8 characters from 2 give "`r`, `i`".
        const std::string first = line.substr(2, line.find(" |", 2) - 2);
        const std::vector<std::string> named = Matches(first, std::regex("`([^`]+)`"));
        // A cell without backticks, as for Esc, counts whole as one key.
        if (named.empty())
            keys.insert(first);
        keys.insert(named.begin(), named.end());
    }
    EXPECT_EQ(TypedKeys(), keys);
}

// The manual page, "# KEYS": each item's line names its keys in asterisks.
TEST(KeyTable, TheManualPageListsEveryKeyOnce)
{
    std::multiset<std::string> keys;
    for (const std::string& line : Section(ReadSource("docs/man/vantor.6.scd"), "# KEYS", "# ")) {
        if (line.empty() || line[0] != '*')
            continue;
        // A line such as "*r*, *i*" gives two keys, r and i.
        const std::vector<std::string> named = Matches(line, std::regex("\\*([^*]+)\\*"));
        keys.insert(named.begin(), named.end());
    }
    EXPECT_EQ(TypedKeys(), keys);
}
