// core_bench.cpp -- vantor-core-bench: the core's per-frame work timed without
// GL, with Google Benchmark
//
// Every benchmark starts from the solved puzzle. A move that ends is started
// again inside the timed loop, as auto play would: one frame in 31 of a turn
// at speed 1, one in 181 of a revolve, is its end frame. The drawing goes to a
// stand-in for GL that only counts the calls.
#include <benchmark/benchmark.h>

#include "app/viewer.h"
#include "bench/gl_stand_in.h"
#include "control/auto_play.h"
#include "control/keyboard.h"
#include "model/draw.h"
#include "model/palette.h"
#include "model/reset.h"
#include "moves/animation.h"
#include "moves/requests.h"

constexpr int SlowestSpeedIndex = 0;                // speed 1
constexpr int FastestSpeedIndex = SpeedCount - 1;   // speed 30

// The solved puzzle at rest, auto play off, the given speed in effect.
static void StartAtSpeed(int speedIndex)
{
    ResetCubes();
    AutoOn = false;
    SelectSpeedIndex(speedIndex);
    UpdateCubes();      // at rest: the latch takes the speed over
}

// Turns of the upper layer at speed 1, +30 and -30 in turn.
static void BM_UpdateCubesTurn(benchmark::State& state)
{
    StartAtSpeed(SlowestSpeedIndex);
    int angle = 30;
    for (auto _ : state) {
        if (!AnyCubeMoving()) {
            DoActionCubeRotateUp(angle);
            angle = -angle;
        }
        UpdateCubes();
    }
}
BENCHMARK(BM_UpdateCubesTurn);

// Revolves at speed 1, one after another.
static void BM_UpdateCubesRevolve(benchmark::State& state)
{
    StartAtSpeed(SlowestSpeedIndex);
    for (auto _ : state) {
        if (!AnyCubeMoving())
            DoActionCubeRevolve();
        UpdateCubes();
    }
}
BENCHMARK(BM_UpdateCubesRevolve);

// The 88 quads of the solved puzzle; the counters confirm 88 colours and 352 vertices a call.
static void BM_DrawCubes(benchmark::State& state)
{
    StartAtSpeed(SlowestSpeedIndex);
    ClearGlCounts();
    for (auto _ : state)
        DrawCubes();
    const double calls = static_cast<double>(state.iterations());
    state.counters["colours"] = static_cast<double>(GlColorCalls) / calls;
    state.counters["vertices"] = static_cast<double>(GlVertexCalls) / calls;
}
BENCHMARK(BM_DrawCubes);

// The same quads in the distinct palette, each colour looked up as it goes out.
static void BM_DrawCubesDistinct(benchmark::State& state)
{
    StartAtSpeed(SlowestSpeedIndex);
    DrawPalette = DistinctPalette;
    for (auto _ : state)
        DrawCubes();
    DrawPalette = DescribedPalette;
}
BENCHMARK(BM_DrawCubesDistinct);

static void BM_ResetCubes(benchmark::State& state)
{
    for (auto _ : state)
        ResetCubes();
}
BENCHMARK(BM_ResetCubes);

// The cut runs clean in the solved puzzle: every piece is looked at.
static void BM_CanRevolveCube(benchmark::State& state)
{
    StartAtSpeed(SlowestSpeedIndex);
    for (auto _ : state)
        benchmark::DoNotOptimize(CanRevolveCube());
}
BENCHMARK(BM_CanRevolveCube);

// One auto-play step and the moves' step of the same frame, at speed 30.
static void BM_AutoPlayStep(benchmark::State& state)
{
    StartAtSpeed(FastestSpeedIndex);
    for (auto _ : state) {
        DoAutoCube();
        UpdateCubes();
    }
}
BENCHMARK(BM_AutoPlayStep);

// The whole frame cycle, all but the buffer swap, with auto play at speed 30.
static void BM_RunFrameAutoPlay(benchmark::State& state)
{
    StartAtSpeed(FastestSpeedIndex);
    AutoOn = true;
    CompileCubeList();
    for (auto _ : state)
        RunFrame();
    AutoOn = false;
}
BENCHMARK(BM_RunFrameAutoPlay);

BENCHMARK_MAIN();
