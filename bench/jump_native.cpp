// jump_native.cpp -- vantor-jump-native: what the page's cold jump costs
// natively, the yardstick of bench/web_page.mjs
//
//   vantor-jump-native [FRAMES [ROUNDS]]
//
// Each round is what the page does to reach frame FRAMES (100,000 unless
// given) from a session's start: RestartProgram, the keys 'm' and 'a' before
// the first frame, then FRAMES frames without GL; and then FRAMES frames more,
// as the page runs them from its newest saved state to twice FRAMES. One line
// per round with both wall times; the program's own output (the banner) goes
// first.
#include <chrono>           // steady_clock: wall time
#include <cstdio>           // printf: the report
#include <cstdlib>          // atoi

#include "bench/frame_count_arg.h"
#include "control/frame.h"
#include "control/keyboard.h"
#include "control/program_state.h"

using BenchClock = std::chrono::steady_clock;

static double FramesMs(long frames)
{
    const BenchClock::time_point start = BenchClock::now();
    for (long i = 0; i < frames; i++)
        SimulateFrame();
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

static double JumpMs(long frames)
{
    const BenchClock::time_point start = BenchClock::now();
    RestartProgram();
    Keyboard(FastestKey, 0, 0);
    Keyboard(AutoPlayKey, 0, 0);
    FramesMs(frames);
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

int main(int argc, char** argv)
{
    const long frames = argc > 1 ? ParseFrameCount(argv[1]) : 100000;
    const int rounds = argc > 2 ? atoi(argv[2]) : 5;
    if (argc > 3 || frames < 1 || frames > MaxBenchFrames / 2 || rounds < 1 || rounds > 100) {
        fprintf(stderr, "usage: vantor-jump-native [FRAMES [ROUNDS]] (FRAMES 1..%ld, ROUNDS 1..100)\n", MaxBenchFrames / 2);
        return 2;
    }
    SimulateStartUp();
    for (int i = 0; i < rounds; i++) {
        const double to = JumpMs(frames);
        const double on = FramesMs(frames);
        printf("jump native: %.3f ms to frame %ld, %.3f ms on to frame %ld\n", to, frames, on, 2 * frames);
    }
    return 0;
}
