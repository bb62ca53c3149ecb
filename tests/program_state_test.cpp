// program_state_test.cpp -- the program's state as one value: save, restore, restart
#include <gtest/gtest.h>

#include <algorithm>    // min
#include <cstdio>       // popen: the core library's symbol table
#include <set>
#include <sstream>
#include <string>

#include "control/frame.h"
#include "control/program_state.h"
#include "scripted_run.h"
#include "support.h"

using ProgramStateTest = ProgramTest;

static void NoCheck(long) {}

// Save after frame A, run to B, restore, run to B again: the same console
// bytes from A on, and the same state at B.
TEST_F(ProgramStateTest, ARestoredStateRunsOnAsTheSavedOne)
{
    const struct {
        const Script* script;
        long          saveAfter;
    } cases[] = {
        {&EveryKeyScript, 1000},
        {&EqualityScripts[0], 4150},    // the demo, just before its phase at 4200
        {&EqualityScripts[1], 777},     // auto play at speed 30, in the middle of a move
    };
    for (const auto& c : cases) {
        const Script& script = *c.script;
        ResetProgramState();
        DemoOn = script.demoOn;
        ProgramState saved;
        CaptureOutput([&] {
            SimulateStartUp();
            RunScriptFrames(script, 1, c.saveAfter, [](long) { SimulateFrame(); }, NoCheck);
        });
        SaveProgramState(saved);
        const long end = std::min(script.frames, c.saveAfter + 1500);
        ProgramState first, second;
        const std::string firstBytes = CaptureOutput(
            [&] { RunScriptFrames(script, c.saveAfter + 1, end, [](long) { SimulateFrame(); }, NoCheck); });
        SaveProgramState(first);
        ASSERT_NE("", DifferentStateRows(saved, first)) << script.name << ": nothing changed";
        RestoreProgramState(saved);
        const std::string secondBytes = CaptureOutput(
            [&] { RunScriptFrames(script, c.saveAfter + 1, end, [](long) { SimulateFrame(); }, NoCheck); });
        SaveProgramState(second);
        EXPECT_GT(firstBytes.size(), 100u) << script.name << ": the traces were on";
        EXPECT_TRUE(firstBytes == secondBytes) << script.name;
        EXPECT_EQ("", DifferentStateRows(first, second)) << script.name;
    }
}

// A few kilobytes: the 16 records and a few hundred bytes more.
TEST(ProgramStateSize, IsThePiecesAndAFewHundredBytes)
{
    EXPECT_GE(sizeof(ProgramState), sizeof Cubes + sizeof AutoRandom);
    EXPECT_LT(sizeof(ProgramState), sizeof Cubes + 512);
}

// After a restart the state is the one a fresh start-up leaves, whatever ran before.
TEST_F(ProgramStateTest, RestartGivesTheStateOfStartUp)
{
    ProgramState atStart, afterRestart;
    CaptureOutput(SimulateStartUp);
    SaveProgramState(atStart);
    CaptureOutput([] { RunScript(EveryKeyScript, [](long) { SimulateFrame(); }, NoCheck); });
    ASSERT_NE("", DifferentStateRows(atStart, [] {
        ProgramState now;
        SaveProgramState(now);
        return now;
    }()));
    RestartProgram();
    SaveProgramState(afterRestart);
    EXPECT_EQ("", DifferentStateRows(atStart, afterRestart));
    for (const auto& row : Cubes)
        for (const Cube& cube : row)
            EXPECT_EQ(1, cube.Frame) << "start-up counts one drawing";
}

// Every writable object that the core library defines, as its symbol table
// names it: sections .data and .bss (and their per-object forms), not the
// read-only data after relocation.
static std::set<std::string> WritableCoreObjects()
{
    std::set<std::string> names;
    FILE* table = popen("objdump -t -C '" VANTOR_CORE_LIBRARY "'", "r");
    EXPECT_NE(nullptr, table);
    if (table == nullptr)
        return names;
    char line[4096];
    while (fgets(line, sizeof line, table) != nullptr) {
        std::istringstream in(line);
        std::string value, section;
        in >> value;
        const std::string rest = std::string(line).substr(value.size() + 1);
        if (rest.size() < 8 || rest[6] != 'O')
            continue;
        std::istringstream fields(rest.substr(7));
        std::string size, name;
        fields >> section >> size;
        std::getline(fields >> std::ws, name);
        if (name.rfind(".hidden ", 0) == 0)
            name = name.substr(8);
        const bool writable = (section.rfind(".data", 0) == 0 || section.rfind(".bss", 0) == 0) &&
                              section.rfind(".data.rel.ro", 0) != 0;
        if (writable)
            names.insert(name);
    }
    EXPECT_EQ(0, pclose(table)) << "objdump failed";
    return names;
}

// The writable globals of the core that are not program state, and why.
constexpr const char* NotProgramState[] = {
    "StartValues",      // the table's own start values, copied once
    "Turns",            // sines and cosines of whole degrees, filled once at start
    "VertexFloats",     // the floats of Cubes' vertices: derived, converted again on restore
    "LooseFloats",      // the same for a piece outside Cubes, made afresh at each use
    "SolverTables",     // the solver's tables, made from the start position alone and never changed after
    "ShortestTables",   // the shortest mode's tables, the same, or loaded from the cache
    "ShownDepth",       // the caller's hook for the shortest search's progress, set by the solver's worker: not the program's
};

static bool IsNotProgramState(const std::string& name)
{
    for (const char* listed : NotProgramState)
        if (name == listed)
            return true;
    return false;
}

// A global that the program may change but the table leaves out would keep
// its value through a restart and a restore.
TEST(ProgramStateTable, ListsEveryWritableGlobalOfTheCore)
{
    const std::set<std::string> objects = WritableCoreObjects();
    ASSERT_GT(objects.size(), 20u) << "the symbol table was not read";
    std::set<std::string> listed;
    for (const StateGlobal& global : ProgramStateTable)
        listed.insert(global.name);
    for (const std::string& name : objects) {
        if (IsNotProgramState(name))
            continue;
        if (name.rfind("guard variable for ", 0) == 0 || name.rfind("DW.ref.", 0) == 0 || name.rfind("__", 0) == 0)
            continue;       // the compiler's and the sanitizers' bookkeeping
        EXPECT_EQ(1u, listed.count(name)) << name << " is missing from ProgramStateTable";
    }
    for (const std::string& name : listed) {
        if (name == "DemoOn")   // defined by each program, outside the core
            continue;
        EXPECT_EQ(1u, objects.count(name)) << "ProgramStateTable names " << name << ", which the core lacks";
    }
}

// The drawing's floats are the nearest floats of the vertices they stand for.
static std::string StaleFloats()
{
    std::string stale;
    for (int row = 0; row < CubeTypes; row++)
        for (int slot = 0; slot < CubeSlots; slot++)
            for (int i = 0; i < MaxVertices; i++) {
                const Point3& v = Cubes[row][slot].Vertex[i];
                const float* f = VertexFloats[row][slot][i];
                if (f[0] != static_cast<float>(v.x) || f[1] != static_cast<float>(v.y) ||
                    f[2] != static_cast<float>(v.z))
                    stale += " [" + std::to_string(row) + "][" + std::to_string(slot) + "] vertex " +
                             std::to_string(i);
            }
    return stale;
}

// Turns, revolves with their snaps onto the cut plane, resets, the demo and a
// restore of an older state: after each frame the floats follow the vertices.
TEST_F(ProgramStateTest, TheDrawingsFloatsFollowTheVerticesThroughEveryChange)
{
    ProgramState early;
    CaptureOutput([&] {
        SimulateStartUp();
        ASSERT_EQ("", StaleFloats()) << "after start-up";
        for (const Script& script : EqualityScripts) {
            RunScriptFrames(script, 1, std::min(script.frames, 3000L), [](long) { SimulateFrame(); }, [](long n) {
                ASSERT_EQ("", StaleFloats()) << "after frame " << n;
            });
            if (script.name == std::string("DemoCycle"))
                SaveProgramState(early);
        }
    });
    RestoreProgramState(early);
    EXPECT_EQ("", StaleFloats()) << "after a restore";
    RestartProgram();
    EXPECT_EQ("", StaleFloats()) << "after a restart";
}
