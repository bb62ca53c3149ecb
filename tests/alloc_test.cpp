// alloc_test.cpp -- the frame cycle allocates nothing on the heap after start-up
//
// This executable replaces the C library's allocator with one that counts
// while a run of frames is watched; operator new allocates through it. The
// frames run against the counting stand-in for GL, which allocates nothing
// itself, so every allocation counted is the frame cycle's own.
#include <gtest/gtest.h>

#include <cerrno>       // ENOMEM
#include <cstdlib>      // malloc, calloc, realloc, free
#include <new>          // operator new
#include <ostream>
#include <string>

#include "app/viewer.h"
#include "bench/gl_stand_in.h"
#include "control/demo.h"
#include "control/frame.h"
#include "control/keyboard.h"
#include "control/program_state.h"
#include "moves/animation.h"
#include "support.h"

// glibc's own allocator, under the names it exports for replacements like this.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* p, size_t size);
extern "C" void* __libc_memalign(size_t alignment, size_t size);
extern "C" void  __libc_free(void* p);

static bool Watching    = false;    // a watched stretch is running
static long Allocations = 0;        // allocations counted in it

static void Count()
{
    if (Watching)
        Allocations++;
}

extern "C" {

void* malloc(size_t size) { Count(); return __libc_malloc(size); }
void* calloc(size_t count, size_t size) { Count(); return __libc_calloc(count, size); }
void* realloc(void* p, size_t size) { Count(); return __libc_realloc(p, size); }
void* memalign(size_t alignment, size_t size) { Count(); return __libc_memalign(alignment, size); }
void* aligned_alloc(size_t alignment, size_t size) { Count(); return __libc_memalign(alignment, size); }
int posix_memalign(void** p, size_t alignment, size_t size)
{
    Count();
    *p = __libc_memalign(alignment, size);
    return *p == nullptr ? ENOMEM : 0;
}
void free(void* p) { __libc_free(p); }

}

// The allocations that f makes.
template <typename F>
static long CountAllocations(F f)
{
    Allocations = 0;
    Watching = true;
    f();
    Watching = false;
    return Allocations;
}

static void* volatile Kept = nullptr;   // keeps the compiler from dropping a test allocation

TEST(AllocationCounter, CountsOperatorNewAndTheCLibraryAllocator)
{
    EXPECT_EQ(1, CountAllocations([] { Kept = ::operator new(24); }));
    ::operator delete(Kept);
    EXPECT_EQ(1, CountAllocations([] { Kept = malloc(24); }));
    EXPECT_EQ(1, CountAllocations([] { Kept = realloc(Kept, 4096); }));
    free(Kept);
    EXPECT_EQ(1, CountAllocations([] { Kept = calloc(3, 8); }));
    free(Kept);
    EXPECT_EQ(0, CountAllocations([] {})) << "nothing outside the watched stretch";
}

struct AllocationScenario {
    const char* name;
    bool        demo;       // DemoOn from the start, as vantor starts
    const char* keys;       // typed after start-up, before the first frame
    long        frames;
    bool        turns;      // some frames turn a layer
    bool        revolves;   // some frames revolve
};

const AllocationScenario AllocationScenarios[] = {
    {"AutoPlayAtSpeed30", false, "ma", 100000, true, true},
    {"OneRevolveAtSpeed2", false, "3", 91, false, true},
    {"OneTurnAtSpeed2", false, "4", 16, true, false},
    {"DemoCycle", true, "", 8401, true, true},
    {"AutoPlayWithTraces", false, "pma", 2000, true, true},
};

// Test names and messages show the scenario's name.
static void PrintTo(const AllocationScenario& s, std::ostream* os)
{
    *os << s.name;
}

class FrameAllocations : public ProgramTest, public testing::WithParamInterface<AllocationScenario> {
protected:
    // The real start-up against the stand-in, banner and all.
    void SetUp() override
    {
        ProgramTest::SetUp();
        DemoOn = GetParam().demo;
        CaptureOutput([] {
            int argc = 1;
            char name[] = "vantor";
            char* argv[] = {name, nullptr};
            StartViewer(&argc, argv);
        });
        for (const char* key = GetParam().keys; *key != '\0'; key++)
            Keyboard(static_cast<unsigned char>(*key), 0, 0);
        ClearGlCounts();
    }
};

static bool AnyPiece(unsigned char CubeState::*flag)
{
    for (const auto& row : Cubes)
        for (const Cube& cube : row)
            if (cube.State.*flag)
                return true;
    return false;
}

TEST_P(FrameAllocations, NoneInAnyFrame)
{
    const AllocationScenario& s = GetParam();
    long allocations = 0;
    long turnFrames = 0;
    long revolveFrames = 0;
    testing::internal::CaptureStdout();     // the traces, when on
    for (long frame = 0; frame < s.frames; frame++) {
        allocations += CountAllocations(Display);
        turnFrames += AnyPiece(&CubeState::DoRotate) ? 1 : 0;
        revolveFrames += AnyPiece(&CubeState::DoRevolve) ? 1 : 0;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(s.frames, GlSwapCalls);
    EXPECT_EQ(88 * s.frames, GlColorCalls) << "every frame drew the puzzle";
    EXPECT_EQ(s.turns, turnFrames > 0);
    EXPECT_EQ(s.revolves, revolveFrames > 0);
    EXPECT_FALSE(!s.demo && s.keys == std::string("3") && AnyCubeMoving()) << "the revolve ran to its end";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FrameAllocations, testing::ValuesIn(AllocationScenarios),
                         [](const testing::TestParamInfo<AllocationScenario>& info) { return info.param.name; });

// The frame without GL, and a save and a restore of the whole state in every
// frame, as a page going back and forth would: nothing on the heap either.
TEST_P(FrameAllocations, NoneInSimulatedFramesNorInSaveAndRestore)
{
    const AllocationScenario& s = GetParam();
    static ProgramState saved;
    long allocations = 0;
    long revolveFrames = 0;
    testing::internal::CaptureStdout();
    for (long frame = 0; frame < s.frames; frame++) {
        allocations += CountAllocations([] {
            SaveProgramState(saved);
            RestoreProgramState(saved);
            SimulateFrame();
        });
        revolveFrames += AnyPiece(&CubeState::DoRevolve) ? 1 : 0;
    }
    allocations += CountAllocations(RestartProgram);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(0, GlColorCalls) << "nothing was drawn";
    EXPECT_EQ(s.revolves, revolveFrames > 0);
}
