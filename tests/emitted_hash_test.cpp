// emitted_hash_test.cpp -- the drawing's output over long sessions, bit for bit
//
// Every colour and vertex argument that the frames emit goes into one hash;
// each session's hash was recorded from the drawing as it first stood, so any
// change in the emitted floats, their order or their number shows here. The
// frames run against the counting stand-in for GL.
#include <gtest/gtest.h>

#include <ostream>

#include "app/viewer.h"
#include "bench/gl_stand_in.h"
#include "scripted_run.h"
#include "support.h"

struct HashedSession {
    Script             script;
    unsigned long long hash;    // of every colour and vertex argument, start-up included
};

static const HashedSession HashedSessions[] = {
    {{"AutoPlaySpeed30", false, 200000, {{0, 'm'}, {0, 'a'}}}, 0x09b2d2b97435d5ebull},
    {{"AutoPlaySpeed1", false, 100000, {{0, 'w'}, {0, 'a'}}}, 0x6667fb18bba67750ull},
    {{"TwoDemoCycles", true, 16900, {}}, 0xdd28702ae476227bull},
    {EveryKeyScript, 0xfca473a251e782cdull},
};

// gtest names a failing case by its session.
void PrintTo(const HashedSession& session, std::ostream* out)
{
    *out << session.script.name;
}

class EmittedHash : public ProgramTest, public testing::WithParamInterface<HashedSession> {};

TEST_P(EmittedHash, EveryColourAndVertexArgumentAsRecorded)
{
    const HashedSession& session = GetParam();
    ClearGlCounts();
    GlHashing = true;
    CaptureOutput([&] {
        int argc = 1;
        char name[] = "vantor";
        char* argv[] = {name, nullptr};
        DemoOn = session.script.demoOn;
        StartViewer(&argc, argv);
        RunScript(session.script, [](long) { Display(); }, [](long) {});
    });
    GlHashing = false;
    EXPECT_EQ(session.script.frames + 1, GlColorCalls / 88) << "start-up and every frame drew once";
    EXPECT_EQ(session.hash, GlEmittedHash) << session.script.name << ": 0x" << std::hex << GlEmittedHash;
}

INSTANTIATE_TEST_SUITE_P(LongSessions, EmittedHash, testing::ValuesIn(HashedSessions),
                         [](const testing::TestParamInfo<HashedSession>& info) { return info.param.script.name; });
