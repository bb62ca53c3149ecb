// replay.cpp -- vantor-replay: the viewer's frame cycle, run frame-exactly
//
// The same start-up, Reshape, Keyboard and frame as vantor and vantor-manual,
// driven from here rather than from the GLUT main loop: keys and moves go in
// between frames exactly where the command line says, and no window event can
// slip an extra frame in. DemoOn is set from --demo before the first frame.
// A failed write of the console text ends the run at the end of its frame;
// the GIF goes into place only when the run ends well (last frame or esc).
//
// Only the frames whose picture a snapshot or the GIF takes are drawn; every
// other frame runs as SimulateFrame, which leaves the same state and prints
// the same bytes. A run that takes no picture opens no window and needs no
// display at all. A GIF's frames are added on a thread of their own while
// the next frame draws (replay/gif_encoder.cpp).
#include <GL/freeglut.h>    // glutSwapBuffers; GL: glReadPixels

#include <algorithm>        // copy_n: the picture's rows top-down
#include <cstdio>           // fprintf: errors; fflush
#include <cstdlib>          // exit
#include <string>
#include <vector>

#include "app/frame_end.h"
#include "app/standard_descriptors.h"
#include "app/viewer.h"
#include "app/window_wait.h"
#include "control/demo.h"
#include "control/frame.h"
#include "control/keyboard.h"
#include "moves/animation.h"
#include "replay/console_output.h"
#include "replay/display_guard.h"
#include "replay/error_line.h"
#include "replay/gif_encoder.h"
#include "replay/gif_writer.h"
#include "replay/move_sequence.h"
#include "replay/progress.h"
#include "replay/replay_options.h"
#include "replay/run_cleanup.h"
#include "replay/snapshot.h"
#include "replay/solve_moves.h"
#include "replay/virtual_display.h"

constexpr int WindowWaitSeconds = 30;

static size_t                     NextKey = 0;    // index in the sorted keys of the next to deliver
static long                       NextPicture = 0;    // the next frame whose picture an output takes; 0: none
static MoveSequence               Moves;          // the moves of --moves and how far they have gone
static bool                       SolveDone = false;  // --solve has worked out its solution
static GifWriter                  Gif;            // open from the GIF's first frame to the end of the run
static std::vector<unsigned char> FramePixels;    // the frame's picture when one is written, bottom-up
static std::vector<unsigned char> TopDown;        // the same, rows top-down, for the GIF
static std::vector<unsigned char> GifPixels;      // the same, scaled to the GIF's size

// A failed run leaves the GIF's target as it was; snapshots already written stay.
[[noreturn]] static void Fail(const std::string& message, int status)
{
    ClearProgress();
    fprintf(stderr, "vantor-replay: %s\n", EscapeControlBytes(message).c_str());
    std::string ignored;
    WaitForGifFrames(ignored);      // no frame is being added while the GIF goes
    AbandonGif(Gif);
    exit(status);
}

// One line on stderr; the run goes on.
static void Warn(const std::string& message)
{
    ClearProgress();
    fprintf(stderr, "vantor-replay: %s\n", EscapeControlBytes(message).c_str());
}

// GLUT gets no options of its own: the command line is the replay's.
static void StartReplayWindow(char* programName)
{
    int glutArgc = 1;
    char* glutArgv[] = {programName, nullptr};
    GuardDisplay();
    StartViewer(&glutArgc, glutArgv);
    if (!WaitForWindow(Reshape, WindowWaitSeconds))
        Fail("the window did not appear", 1);
    DisplayAnswered();
}

static void CheckConsoleOutput()
{
    std::string reason;
    if (ConsoleOutputFailed(reason))
        Fail("standard output: " + reason, 1);
}

// An output's file at the end of a run that went well: the GIF goes into
// place with the frames drawn so far; a snapshot is written already.
static void FinishOutput(const ReplayOutput& output)
{
    std::string error;
    switch (output.Kind) {
    case OutputKind::Snapshot: break;
    case OutputKind::Gif:
        if (!WaitForGifFrames(error) || !CloseGif(Gif, error))
            Fail(OutputName(output) + ": " + error, 1);
        break;
    }
}

// The end of a run that went well: the console text out, then the outputs.
static void EndOutput(const ReplayOptions& options)
{
    std::string reason;
    if (FlushConsoleOutputFailed(reason))
        Fail("standard output: " + reason, 1);
    for (const ReplayOutput& output : options.Outputs)
        FinishOutput(output);
}

// What the run was asked for and did not do by the end of that frame: moves
// never sent (those of --solve too), a --solve that never came due.
static void CheckAllDone(const ReplayOptions& options, long frames)
{
    if (!MovesDone(Moves))
        Fail(Moves.Option + ": " + std::to_string(Moves.Keys.size() - Moves.Next) + " of " +
                 std::to_string(Moves.Keys.size()) + " moves not sent: the run ended with frame " +
                 std::to_string(frames),
             1);
    if (SolvePending(options, SolveDone))
        Fail("--solve '" + std::to_string(options.SolveFrom) + "': the puzzle was not at rest from frame " +
                 std::to_string(options.SolveFrom) + " on before the run ended with frame " + std::to_string(frames) +
                 ": no solution",
             1);
}

// Keys come sorted by frame, so the ones due are the next in the list. Esc
// ends the process inside Keyboard: the run's output is finished first.
static void DeliverKeys(const ReplayOptions& options, long afterFrames)
{
    const std::vector<ReplayKey>& keys = options.Keys;
    for (; NextKey < keys.size() && keys[NextKey].AfterFrames == afterFrames; NextKey++) {
        if (keys[NextKey].Code == EscKeyCode) {
            CheckAllDone(options, afterFrames);
            EndOutput(options);
        }
        Keyboard(keys[NextKey].Code, 0, 0);
    }
}

// After the frame's keys: every move that is due, each reported if refused.
static void SendDueMoves(long frame)
{
    MoveSent sent;
    while ((sent = SendNextMove(Moves)) != MoveSent::None)
        if (sent == MoveSent::Refused)
            Warn(RefusedMoveText(Moves, frame));
}

// An output that holds the run (a snapshot) and takes a frame after this one.
static bool OutputsHoldRun(const ReplayOptions& options, long frame)
{
    for (const ReplayOutput& output : options.Outputs)
        if (KindOf(output).HoldsRun && output.First > frame)
            return true;
    return false;
}

// Without --frames, the frame about to run is the last when every move has
// been sent and has ended, every key has gone in and no snapshot comes later.
static bool IsLastFrame(const ReplayOptions& options, long frame)
{
    return options.Frames < 0 && MovesDone(Moves) && !SolvePending(options, SolveDone) && !AnyCubeMoving() &&
           NextKey == options.Keys.size() && !OutputsHoldRun(options, frame);
}

// The first frame after that one whose picture any output takes.
static void FindNextPicture(const ReplayOptions& options, long after)
{
    NextPicture = 0;
    for (const ReplayOutput& output : options.Outputs) {
        const long next = NextFrameTaken(output, after);
        if (next > 0 && (NextPicture == 0 || next < NextPicture))
            NextPicture = next;
    }
}

// The frame just drawn, before the swap; rows come bottom-up.
static void ReadColourBuffer()
{
    FramePixels.resize(static_cast<size_t>(WindowWidth) * WindowHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WindowWidth, WindowHeight, GL_RGB, GL_UNSIGNED_BYTE, FramePixels.data());
}

static void WriteSnapshot(const ReplayOutput& shot)
{
    std::string reason;
    if (!WriteSnapshotPng(shot.Path, FramePixels.data(), WindowWidth, WindowHeight, reason))
        Fail(OutputName(shot) + ": cannot write '" + shot.Path + "': " + reason, 1);
}

static void OpenGifFile(const ReplayOptions& options, const ReplayOutput& gif)
{
    std::string error;
    if (!OpenGif(Gif, gif.Path.c_str(), ScaledSize(WindowWidth, options.Scale), ScaledSize(WindowHeight, options.Scale),
                 error))
        Fail(OutputName(gif) + ": " + error, 1);
}

// The picture's rows top-down into out, as a GIF has them.
static void FlipRows(std::vector<unsigned char>& out)
{
    const size_t row = static_cast<size_t>(WindowWidth) * 3;
    out.resize(FramePixels.size());
    for (int y = 0; y < WindowHeight; y++)
        std::copy_n(&FramePixels[(WindowHeight - 1 - y) * row], row, &out[y * row]);
}

// The picture top-down, scaled to the GIF's size; at the window's own size
// the scaler would only copy it.
static void ScaleForGif()
{
    if (Gif.Width == WindowWidth && Gif.Height == WindowHeight) {
        FlipRows(GifPixels);
        return;
    }
    FlipRows(TopDown);
    ScalePicture(TopDown.data(), WindowWidth, WindowHeight, Gif.Width, Gif.Height, GifPixels);
}

static void AddGifPicture(const ReplayOptions& options, const ReplayOutput& gif, long frame)
{
    if (frame == gif.First)
        OpenGifFile(options, gif);
    ScaleForGif();
    std::string error;
    const long kept = (frame - gif.First) / gif.Every;
    if (!HandGifFrame(Gif, GifPixels, GifFrameDelay(kept, gif.Every), error))
        Fail(OutputName(gif) + ": " + error, 1);
}

// The frame's picture, just read back, into an output that takes it.
static void TakePicture(const ReplayOptions& options, const ReplayOutput& output, long frame)
{
    switch (output.Kind) {
    case OutputKind::Snapshot: WriteSnapshot(output); break;
    case OutputKind::Gif: AddGifPicture(options, output, frame); break;
    }
}

static bool TakesPictures(const ReplayOptions& options)
{
    return !options.Outputs.empty();
}

static bool PictureDue(long frame)
{
    return frame == NextPicture;
}

// A drawn frame, its picture taken before the swap by every output that
// takes it, in the order of the list: the snapshots, then the GIF.
static void DrawOneFrame(const ReplayOptions& options, long frame)
{
    RunFrame();
    ReadColourBuffer();
    for (const ReplayOutput& output : options.Outputs)
        if (OutputTakes(output, frame))
            TakePicture(options, output, frame);
    glutSwapBuffers();
    FindNextPicture(options, frame);
}

// A frame's picture shows the faces compiled at the end of the frame before,
// ahead of the keys between the two: a simulated frame followed by a drawn
// one compiles them, without counting, where the drawn frame would have.
static void RunOneFrame(const ReplayOptions& options, long frame)
{
    if (PictureDue(frame)) {
        DrawOneFrame(options, frame);
    } else {
        SimulateFrame();
        if (PictureDue(frame + 1))
            RefreshCubeList();
    }
    DisplayAnswered();
    ShowProgress(frame);
    FlushFrameOutput();
    CheckConsoleOutput();
}

// Frame f follows the keys due after f - 1 frames, then the moves due; the
// keys due after the last frame still go in before the end.
static long RunFrames(const ReplayOptions& options)
{
    const long limit = options.Frames >= 0 ? options.Frames : MaxReplayFrames;
    Moves.Keys = options.Moves;
    Moves.Columns = options.MoveColumns;
    FindNextPicture(options, 0);
    StartScramble(options, Moves);
    StartProgress(options.Frames);
    long frame = 0;
    for (bool last = false; !last && frame < limit;) {
        DeliverKeys(options, frame);
        SolveWhenDue(options, frame, Moves, SolveDone);
        SendDueMoves(frame + 1);
        last = IsLastFrame(options, frame + 1);
        RunOneFrame(options, ++frame);
    }
    DeliverKeys(options, frame);
    ClearProgress();
    return frame;
}

// What the run could not do ends it with 1: moves never sent and a solve
// never due before the output is finished, an output whose first frame
// never ran (a GIF; a snapshot holds the run) after it.
static void FinishRun(const ReplayOptions& options, long frames)
{
    CheckAllDone(options, frames);
    EndOutput(options);
    for (const ReplayOutput& output : options.Outputs)
        if (output.First > frames)
            Fail(OutputName(output) + ": the run ended with frame " + std::to_string(frames) + ", before " +
                     KindOf(output).Before,
                 1);
}

int main(int argc, char** argv)
{
    OpenStandardDescriptors();
    CatchEndingSignals();
    ReplayOptions options;
    std::string error;
    if (!ParseReplayOptions(argc, argv, options, error))
        Fail(error, 2);
    WatchConsoleOutput();
    if (options.Help || options.Version) {
        if (options.Help)
            PrintReplayUsage();
        else
            PrintReplayVersion();
        EndOutput(options);
        return 0;
    }
    DemoOn = options.Demo;
    if (TakesPictures(options)) {
        if (!EnsureDisplay(error))
            Fail(error, 1);
        StartReplayWindow(argv[0]);
    } else {
        SimulateStartUp();
    }
    FlushFrameOutput();     // the banner: a run ended before its first frame still shows it
    FinishRun(options, RunFrames(options));
    return 0;
}
