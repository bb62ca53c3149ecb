// frame_ratio.cpp -- vantor-frame-ratio: in one run and one window, auto play
// at speed 30 as drawn frames, as GIF frames at scale 1 and 0.5 and as
// simulated frames, timed in alternating blocks, and what going back to
// frame 100,000 costs
//
// Usage: vantor-frame-ratio [ROUNDS], or vantor-frame-ratio --drawn FRAMES,
// which only runs that many drawn frames (frame and swap) of auto play at
// speed 30, as the viewers run them, for timing from outside beside the
// floor programs. Each round times a block of each kind;
// the figures are the medians over the rounds (with their range), and the
// ratios are taken within each round, so the machine's load changes them
// less than the absolute times. A drawn frame is the viewers' frame and the
// swap, finished (glFinish); a GIF frame is the frame, the picture read back
// and handed to the GIF's thread, and the swap, as vantor-replay takes it
// (the block ends when the GIF's thread has added its last frame); a
// simulated frame is
// SimulateFrame. Going back is RestartProgram, the keys 'm' and 'a', and
// 100,000 simulated frames, as the page does to reach an earlier frame.
#include <GL/freeglut.h>    // glutSwapBuffers; GL: glFinish, glReadPixels

#include <algorithm>        // sort, minmax_element
#include <chrono>           // steady_clock: wall time
#include <cstdio>           // printf
#include <cstdlib>          // mkdtemp, strtol
#include <ctime>            // clock_gettime: CPU time
#include <string>
#include <unistd.h>         // rmdir, unlink
#include <vector>

#include "app/viewer.h"
#include "app/window_wait.h"
#include "bench/frame_count_arg.h"
#include "control/frame.h"
#include "control/keyboard.h"
#include "control/program_state.h"
#include "replay/gif_encoder.h"
#include "replay/gif_writer.h"

constexpr int  WindowWaitSeconds = 30;
constexpr long DrawnBlock = 200;        // frames a block of drawn frames and of GIF frames
constexpr long SimulatedBlock = 200000;
constexpr long BackFrames = 100000;     // frames run again after a restart

static std::vector<unsigned char> Picture;  // bottom-up BGRA, as the replay reads a GIF's frame

constexpr double GifScales[] = {1.0, 0.5};
constexpr int    GifScaleCount = static_cast<int>(sizeof GifScales / sizeof GifScales[0]);

struct Seconds {
    double wall, cpu;
};

static double CpuNow()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

template <typename F>
static Seconds Time(F f)
{
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = CpuNow();
    f();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count(), CpuNow() - cpu};
}

static void StartAutoPlay()
{
    Keyboard('m', 0, 0);
    Keyboard('a', 0, 0);
}

static void DrawnFrame()
{
    Display();
    glFinish();
}

static void GifFrame(GifWriter& gif)
{
    RunFrame();
    Picture.resize(static_cast<size_t>(WindowWidth) * WindowHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WindowWidth, WindowHeight, GL_BGRA, GL_UNSIGNED_BYTE, Picture.data());
    std::string error;
    if (!HandGifPicture(gif, Picture, WindowWidth, WindowHeight, true, error))
        fprintf(stderr, "vantor-frame-ratio: %s\n", error.c_str());
    glutSwapBuffers();
}

static double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

static void Report(const char* what, const std::vector<double>& values, const char* unit, double scale)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    printf("  %-52s %10.3f %s (%.3f..%.3f)\n", what, Median(values) * scale, unit, *low * scale, *high * scale);
}

struct Rounds {
    std::vector<double> drawn, simulated, back;             // wall seconds a frame (back: a whole jump)
    std::vector<double> drawnCpu, simulatedCpu;
    std::vector<double> gif[GifScaleCount], gifCpu[GifScaleCount];  // by GifScales
    std::vector<double> simulatedRatio, gifRatio[GifScaleCount];    // within the round
};

static Seconds TimeGifBlock(GifWriter& gif)
{
    return Time([&gif] {
        for (long i = 0; i < DrawnBlock; i++)
            GifFrame(gif);
        std::string error;
        WaitForGifFrames(error);    // the block's last frame added too
    });
}

static void RunRound(GifWriter (&gifs)[GifScaleCount], Rounds& r)
{
    const Seconds drawn = Time([] { for (long i = 0; i < DrawnBlock; i++) DrawnFrame(); });
    for (int s = 0; s < GifScaleCount; s++) {
        const Seconds block = TimeGifBlock(gifs[s]);
        r.gif[s].push_back(block.wall / DrawnBlock);
        r.gifCpu[s].push_back(block.cpu / DrawnBlock);
        r.gifRatio[s].push_back(r.gif[s].back() / (drawn.wall / DrawnBlock));
    }
    const Seconds simulated = Time([] { for (long i = 0; i < SimulatedBlock; i++) SimulateFrame(); });
    RefreshCubeList();      // the display list after frames that compiled none
    const Seconds back = Time([] {
        RestartProgram();
        StartAutoPlay();
        for (long i = 0; i < BackFrames; i++)
            SimulateFrame();
    });
    RefreshCubeList();
    r.drawn.push_back(drawn.wall / DrawnBlock);
    r.simulated.push_back(simulated.wall / SimulatedBlock);
    r.back.push_back(back.wall);
    r.drawnCpu.push_back(drawn.cpu / DrawnBlock);
    r.simulatedCpu.push_back(simulated.cpu / SimulatedBlock);
    r.simulatedRatio.push_back(r.drawn.back() / r.simulated.back());
}

static int Usage()
{
    fprintf(stderr, "usage: vantor-frame-ratio [ROUNDS] (1..100, 5 when left out)\n"
                    "       vantor-frame-ratio --drawn FRAMES (0..%ld)\n", MaxBenchFrames);
    return 2;
}

int main(int argc, char** argv)
{
    const bool drawnOnly = argc == 3 && std::string(argv[1]) == "--drawn";
    const long frames = drawnOnly ? ParseFrameCount(argv[2]) : 0;
    const long rounds = argc == 2 ? strtol(argv[1], nullptr, 10) : 5;
    if (drawnOnly ? frames < 0 : argc > 2 || rounds < 1 || rounds > 100)
        return Usage();
    int glutArgc = 1;
    StartViewer(&glutArgc, argv);
    if (!WaitForWindow(Reshape, WindowWaitSeconds)) {
        fprintf(stderr, "vantor-frame-ratio: the window did not appear\n");
        return 1;
    }
    StartAutoPlay();
    if (drawnOnly) {
        for (long i = 0; i < frames; i++)
            Display();
        return 0;
    }
    char folder[] = "/tmp/vantor-frame-ratio-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        perror("vantor-frame-ratio: mkdtemp");
        return 1;
    }
    GifWriter gifs[GifScaleCount];
    std::string error;
    for (int s = 0; s < GifScaleCount; s++) {
        const std::string path = std::string(folder) + "/frames-" + std::to_string(s) + ".gif";
        if (!OpenGif(gifs[s], path.c_str(), ScaledSize(WindowWidth, GifScales[s]),
                     ScaledSize(WindowHeight, GifScales[s]), 1, error)) {
            fprintf(stderr, "vantor-frame-ratio: %s\n", error.c_str());
            return 1;
        }
    }
    Rounds r;
    for (long i = 0; i < rounds; i++)
        RunRound(gifs, r);
    WaitForGifFrames(error);
    for (GifWriter& gif : gifs)
        AbandonGif(gif);
    rmdir(folder);
    printf("Auto play at speed 30, %ld rounds; per frame: median (min..max)\n", rounds);
    Report("drawn frame (frame, swap, glFinish), wall", r.drawn, "ms", 1e3);
    Report("drawn frame, CPU", r.drawnCpu, "ms", 1e3);
    for (int s = 0; s < GifScaleCount; s++) {
        printf("  GIF frames at scale %g:\n", GifScales[s]);
        Report("GIF frame (drawn, read back, added), wall", r.gif[s], "ms", 1e3);
        Report("GIF frame, CPU", r.gifCpu[s], "ms", 1e3);
    }
    Report("simulated frame (SimulateFrame), wall", r.simulated, "us", 1e6);
    Report("simulated frame, CPU", r.simulatedCpu, "us", 1e6);
    Report("drawn frame / simulated frame, within a round", r.simulatedRatio, "x", 1);
    for (int s = 0; s < GifScaleCount; s++)
        Report(("GIF frame at scale " + std::to_string(GifScales[s]).substr(0, 3) + " / drawn frame, within a round").c_str(),
               r.gifRatio[s], "x", 1);
    Report("RestartProgram and 100,000 simulated frames, wall", r.back, "ms", 1e3);
    return 0;
}
