// frame_cost.cpp -- vantor-frame-cost: the viewers' start-up and frame cycle
// against the counting stand-in for GL, for counting Vantor's own instructions
// per frame (tools/frame-instructions.sh runs it under callgrind)
//
// Usage: vantor-frame-cost SCENARIO FRAMES. The scenario says which keys go in
// before the first frame and between frames; nothing paces the frames.
#include <cstdio>       // printf, fprintf
#include <cstring>      // strcmp

#include "app/viewer.h"
#include "bench/gl_stand_in.h"
#include "bench/frame_count_arg.h"
#include "control/keyboard.h"
#include "moves/animation.h"

struct Scenario {
    const char* name;
    const char* startKeys;      // typed before the first frame
    bool        revolveAtRest;  // '3' typed between frames whenever nothing moves
    const char* meaning;
};

constexpr Scenario Scenarios[] = {
    {"auto",    "ma", false, "auto play at speed 30"},
    {"revolve", "",   true,  "revolves at speed 2, one after another"},
    {"rest",    "",   false, "nothing moves: the view spin and the drawing only"},
};

static const Scenario* FindScenario(const char* name)
{
    for (const Scenario& s : Scenarios)
        if (strcmp(s.name, name) == 0)
            return &s;
    return nullptr;
}

static int Usage()
{
    fprintf(stderr, "usage: vantor-frame-cost SCENARIO FRAMES (FRAMES 0..%ld)\n", MaxBenchFrames);
    for (const Scenario& s : Scenarios)
        fprintf(stderr, "  %-8s %s\n", s.name, s.meaning);
    return 2;
}

int main(int argc, char** argv)
{
    const Scenario* scenario = argc == 3 ? FindScenario(argv[1]) : nullptr;
    const long frames = argc == 3 ? ParseFrameCount(argv[2]) : -1;
    if (scenario == nullptr || frames < 0)
        return Usage();
    int glutArgc = 1;
    StartViewer(&glutArgc, argv);
    for (const char* key = scenario->startKeys; *key != '\0'; key++)
        Keyboard(static_cast<unsigned char>(*key), 0, 0);
    for (long frame = 0; frame < frames; frame++) {
        if (scenario->revolveAtRest && !AnyCubeMoving())
            Keyboard('3', 0, 0);
        Display();
    }
    printf("%s: %ld frames, %ld colour and %ld vertex calls\n", scenario->name, GlSwapCalls, GlColorCalls,
           GlVertexCalls);
    return 0;
}
