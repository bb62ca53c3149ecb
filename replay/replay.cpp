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
// the same bytes. The drawn frames go into an EGL pbuffer (replay/offscreen.h):
// no window and no X server, whatever the run. A GIF's frames are added on a
// thread of their own while the next frame draws (replay/gif_encoder.cpp).
#include <GL/gl.h>          // glReadPixels

#include <cstdio>           // fprintf: errors; fflush
#include <cstdlib>          // exit
#include <string>
#include <vector>

#include "app/frame_end.h"
#include "app/standard_descriptors.h"
#include "app/viewer.h"
#include "control/demo.h"
#include "control/frame.h"
#include "control/keyboard.h"
#include "model/draw.h"             // DrawPalette: --palette
#include "model/slots.h"
#include "moves/animation.h"
#include "replay/console_output.h"
#include "replay/diagram_output.h"
#include "replay/error_line.h"
#include "replay/gif_encoder.h"
#include "replay/gif_writer.h"
#include "replay/move_sequence.h"
#include "replay/offscreen.h"
#include "replay/progress.h"
#include "replay/replay_options.h"
#include "replay/run_cleanup.h"
#include "replay/snapshot.h"
#include "replay/solve_moves.h"
#include "replay/video_writer.h"

static size_t                     NextKey = 0;    // index in the sorted keys of the next to deliver
static long                       NextPicture = 0;    // the next frame whose picture an output takes; 0: none
static MoveSequence               Moves;          // the moves of --moves and how far they have gone
static bool                       SolveDone = false;  // --solve has worked out its solution
static GifWriter                  Gif;            // open from the GIF's first frame to the end of the run
static std::vector<unsigned char> FramePixels;    // the frame's picture when one is written, bottom-up
static std::vector<unsigned char> GifPixels;      // the frame's picture for the GIF, bottom-up BGRA
static VideoWriter                Video;          // open from the video's first frame to the end of the run

// A failed run leaves the GIF's target as it was; snapshots already written stay.
[[noreturn]] static void Fail(const std::string& message, int status)
{
    ClearProgress();
    fprintf(stderr, "vantor-replay: %s\n", EscapeControlBytes(message).c_str());
    std::string ignored;
    WaitForGifFrames(ignored);      // no frame is being added while the GIF goes
    AbandonGif(Gif);
    AbandonVideo(Video);
    exit(status);
}

// One line on stderr; the run goes on.
static void Warn(const std::string& message)
{
    ClearProgress();
    fprintf(stderr, "vantor-replay: %s\n", EscapeControlBytes(message).c_str());
}

// The viewers' start-up after their window, with the pbuffer in its place
// and sized as the window is shown.
static void StartOffscreen()
{
    std::string error;
    if (!OpenOffscreen(error))
        Fail(error, 1);
    SetViewerGlState();
    StartFrameCycle();
    Reshape(WindowWidth, WindowHeight);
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
    case OutputKind::Diagram: break;
    case OutputKind::Video:
        if (!CloseVideo(Video, error))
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

// An output that holds the run (a snapshot of a frame by number) and takes a frame after this one.
static bool OutputsHoldRun(const ReplayOptions& options, long frame)
{
    for (const ReplayOutput& output : options.Outputs)
        if (KindOf(output).HoldsRun && output.Range == OutputRange::Frames && output.First > frame)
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
        if (!ReadsPicture(output))
            continue;
        const long next = NextFrameTaken(output, after);
        if (next > 0 && (NextPicture == 0 || next < NextPicture))
            NextPicture = next;
    }
}

// The frame just drawn; rows come bottom-up.
static void ReadColourBuffer(std::vector<unsigned char>& pixels, GLenum format, int channels)
{
    pixels.resize(static_cast<size_t>(WindowWidth) * WindowHeight * channels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WindowWidth, WindowHeight, format, GL_UNSIGNED_BYTE, pixels.data());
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
                 gif.Every, error))
        Fail(OutputName(gif) + ": " + error, 1);
}

// The picture goes to the GIF's thread as GL read it, which scales it there;
// GifPixels comes back with some other contents of its size.
static void AddGifPicture(const ReplayOptions& options, const ReplayOutput& gif, long frame)
{
    if (frame == gif.First)
        OpenGifFile(options, gif);
    std::string error;
    if (!HandGifPicture(Gif, GifPixels, WindowWidth, WindowHeight, true, error))
        Fail(OutputName(gif) + ": " + error, 1);
}

// The video scales and converts the picture itself, from the rows as read.
static void AddVideoPicture(const ReplayOptions& options, const ReplayOutput& video, long frame)
{
    std::string error;
    if (frame == video.First && !OpenVideo(Video, video.Path, ScaledSize(WindowWidth, options.Scale),
                                           ScaledSize(WindowHeight, options.Scale), video.Every, error))
        Fail(OutputName(video) + ": " + error, 1);
    if (!AddVideoFrame(Video, FramePixels.data(), WindowWidth, WindowHeight, error))
        Fail(OutputName(video) + ": " + error, 1);
}

// The frame's picture, just read back, into an output that takes it.
static void TakePicture(const ReplayOptions& options, const ReplayOutput& output, long frame)
{
    switch (output.Kind) {
    case OutputKind::Snapshot: WriteSnapshot(output); break;
    case OutputKind::Gif: AddGifPicture(options, output, frame); break;
    case OutputKind::Diagram: break;
    case OutputKind::Video: AddVideoPicture(options, output, frame); break;
    }
}

static bool TakesPictures(const ReplayOptions& options)
{
    for (const ReplayOutput& output : options.Outputs)
        if (ReadsPicture(output))
            return true;
    return false;
}

// The diagrams of the frame about to run, made from the pieces as the frame
// before left them: what that frame's picture shows.
static void WriteDueDiagrams(const ReplayOptions& options, long frame)
{
    std::string error;
    for (const ReplayOutput& output : options.Outputs)
        if (output.Kind == OutputKind::Diagram && output.First == frame && !WriteDiagram(output, options.Palette, error))
            Fail(error, 1);
}

static bool PictureDue(long frame)
{
    return frame == NextPicture;
}

// Whether an output that is a GIF (gif) or one that is not takes the frame's picture.
static bool TakenBy(const ReplayOptions& options, long frame, bool gif)
{
    for (const ReplayOutput& output : options.Outputs)
        if (OutputTakes(output, frame) && ReadsPicture(output) && (output.Kind == OutputKind::Gif) == gif)
            return true;
    return false;
}

// A drawn frame, its picture taken by every output that takes it, in the
// order of the list: the snapshots, then the GIF. A pbuffer has nothing to
// swap. The GIF reads its own picture as BGRA, which the pbuffer's pixels
// are: GL copies them without converting each one.
static void DrawOneFrame(const ReplayOptions& options, long frame)
{
    RunFrame();
    if (TakenBy(options, frame, false))
        ReadColourBuffer(FramePixels, GL_RGB, 3);
    if (TakenBy(options, frame, true))
        ReadColourBuffer(GifPixels, GL_BGRA, 4);
    for (const ReplayOutput& output : options.Outputs)
        if (OutputTakes(output, frame))
            TakePicture(options, output, frame);
    FindNextPicture(options, frame);
}

// ---- ranges that the run finds out: moves:, solve:, end: ----

struct SequenceFrames {
    long First = UnknownFrame;      // the frame after its first move went in
    long Last = UnknownFrame;       // the first frame after its last move ended
};

static SequenceFrames PlayedMoves;      // those of --moves or --scramble
static SequenceFrames PlayedSolution;   // those of the solution of --solve

static SequenceFrames& PlayingSequence()
{
    return Moves.Option == "--solve" ? PlayedSolution : PlayedMoves;
}

// Before the keys of frame f: a sequence whose moves have all gone in and ended ends with f.
static void NoteSequenceEnd(long f)
{
    SequenceFrames& sequence = PlayingSequence();
    if (MovesDone(Moves) && !AnyCubeMoving() && sequence.First != UnknownFrame && sequence.Last == UnknownFrame)
        sequence.Last = f;
}

// After the moves due before frame f: a sequence whose first move went in
// starts with f; a solution found with no move to make is frame f alone.
static void NoteSequenceStart(long f, bool solvedBefore)
{
    SequenceFrames& sequence = PlayingSequence();
    if (Moves.Next > 0 && sequence.First == UnknownFrame)
        sequence.First = f;
    if (SolveDone && !solvedBefore && Moves.Option != "--solve" && IsPuzzleSolved())
        PlayedSolution.First = PlayedSolution.Last = f;
}

static const SequenceFrames* RangeSequence(const ReplayOutput& output)
{
    switch (output.Range) {
    case OutputRange::Moves: return &PlayedMoves;
    case OutputRange::Solution: return &PlayedSolution;
    default: return nullptr;
    }
}

// The outputs' frames as far as the run has shown them, before frame f
// runs; last: f is the run's last frame.
static void ResolveRanges(ReplayOptions& options, long f, bool last)
{
    bool changed = false;
    for (ReplayOutput& output : options.Outputs) {
        const SequenceFrames* sequence = RangeSequence(output);
        if (sequence != nullptr && (output.First != sequence->First || output.Last != sequence->Last)) {
            output.First = sequence->First;
            output.Last = sequence->Last;
            changed = true;
        }
        if (output.Range == OutputRange::RunEnd && last && output.First == UnknownFrame) {
            output.First = output.Last = f;
            changed = true;
        }
    }
    if (changed)
        FindNextPicture(options, f - 1);
}

// The frame after this one may turn out to be the first of a range not known
// yet: the pieces are at rest (a move may go in, the run may end) or a key is due.
static bool NextMayBeTaken(const ReplayOptions& options, long frame)
{
    bool unknown = false;
    for (const ReplayOutput& output : options.Outputs)
        unknown = unknown || output.First == UnknownFrame;
    const bool keyDue = NextKey < options.Keys.size() && options.Keys[NextKey].AfterFrames == frame;
    return unknown && (!AnyCubeMoving() || keyDue);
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
        if (PictureDue(frame + 1) || NextMayBeTaken(options, frame))
            RefreshCubeList();
    }
    ShowProgress(frame);
    FlushFrameOutput();
    CheckConsoleOutput();
}

// Frame f follows the keys due after f - 1 frames, then the moves due; the
// keys due after the last frame still go in before the end.
static long RunFrames(ReplayOptions& options)
{
    const long limit = options.Frames >= 0 ? options.Frames : MaxReplayFrames;
    Moves.Keys = options.Moves;
    Moves.Columns = options.MoveColumns;
    FindNextPicture(options, 0);
    StartScramble(options, Moves);
    StartProgress(options.Frames);
    long frame = 0;
    for (bool last = false; !last && frame < limit;) {
        WriteDueDiagrams(options, frame + 1);
        NoteSequenceEnd(frame + 1);
        DeliverKeys(options, frame);
        const bool solvedBefore = SolveDone;
        SolveWhenDue(options, frame, Moves, SolveDone);
        SendDueMoves(frame + 1);
        NoteSequenceStart(frame + 1, solvedBefore);
        last = IsLastFrame(options, frame + 1);
        ResolveRanges(options, frame + 1, last || frame + 1 == limit);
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

// The video's codec takes the size that --scale gives: bad input, before any frame.
static void CheckVideoSize(const ReplayOptions& options)
{
    const ReplayOutput* video = FindVideo(options);
    std::string reason;
    if (video != nullptr && !VideoSizeFits(*VideoContainerOf(video->Path), ScaledSize(WindowWidth, options.Scale),
                                           ScaledSize(WindowHeight, options.Scale), reason))
        Fail(OutputName(*video) + ": " + reason, 2);
}

int main(int argc, char** argv)
{
    OpenStandardDescriptors();
    CatchEndingSignals();
    ReplayOptions options;
    std::string error;
    if (!ParseReplayOptions(argc, argv, options, error))
        Fail(error, 2);
    CheckVideoSize(options);
    WatchConsoleOutput();
    if (options.Help || options.Version) {
        if (options.Help)
            PrintReplayUsage();
        else
            PrintReplayVersion();
        EndOutput(options);
        return 0;
    }
    if (!CheckDiagramFrames(options, error))
        Fail(error, 2);
    DemoOn = options.Demo;
    DrawPalette = options.Palette;
    if (TakesPictures(options)) {
        StartOffscreen();
        TurnCamera(options.ViewYaw, options.ViewPitch);   // --view, as a page link's view=
    } else {
        SimulateStartUp();
    }
    FlushFrameOutput();     // the banner: a run ended before its first frame still shows it
    FinishRun(options, RunFrames(options));
    return 0;
}
