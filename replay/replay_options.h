// replay_options.h -- the command line of vantor-replay
//
// Everything is checked before the first frame: a bad argument ends the run
// with one line on stderr and status 2, with nothing on stdout. No GL here.
#pragma once

#include <cstddef>  // size_t
#include <cstdint>  // uint64_t: the scramble's seed
#include <string>
#include <vector>

#include "app/run_limit.h"      // MaxRunFrames
#include "control/keyboard.h"   // EscKey
#include "solver/solver.h"      // DefaultSolveSeconds

constexpr long          MaxReplayFrames = MaxRunFrames;  // the longest run, also of one without --frames
constexpr unsigned char EscKeyCode = EscKey;        // --key N:esc; it ends the run, as it ends the viewer

struct ReplayKey {
    long          AfterFrames;  // delivered once this many frames have run; 0 before the first
    unsigned char Code;         // character code passed to Keyboard
    std::string   Argument;     // the N:C as given, for messages
};

// The run's output files. Each kind has its option, its row in
// ReplayOutputKinds and its steps in replay/replay.cpp; every check, every
// frame's pictures and the end of the run go through Outputs in one loop each.
enum class OutputKind {
    Snapshot,   // --snapshot N:FILE.png (or end:FILE.png): the picture of frame N
    Gif,        // --gif A-B:FILE.gif (or A-, A-end, moves:, solve:): frames A to B, every Every-th, as a looping GIF
    Diagram,    // --diagram N:FILE.svg: the position at frame N as a flat SVG diagram
    Video,      // --video A-B:FILE.webm or FILE.mp4: frames A to B, every Every-th, as VP9 or H.264
};

struct OutputKindRow {
    const char* Option;         // "--snapshot", for messages
    const char* FirstFrame;     // what its messages call its first frame
    bool        HoldsRun;       // without --frames the run lasts until its first frame
    bool        SaysBeyond;     // a first frame after --frames "is beyond" it (else "is not from 1 to")
    const char* Before;         // its first frame, when the run ended before it
    const char* Extension;      // its file's name ends so, in any case
    const char* Format;         // what the file holds, with its article, for messages
    bool        FromPieces = false; // made from the pieces, not from the picture: no frame is drawn for it
};

extern const OutputKindRow ReplayOutputKinds[];     // by OutputKind

// The frames of an output: numbers, or ones that the run finds out.
enum class OutputRange {
    Frames,     // N, A-B, A- and A-end (to the last frame of the run)
    Moves,      // moves: the first frame of --moves or --scramble to the frame at which its last move has ended
    Solution,   // solve: the same for the solution of --solve; the one frame at which it was found when empty
    RunEnd,     // end: the run's last frame
};

constexpr long UnknownFrame = MaxReplayFrames + 1;     // First and Last of a range the run has not shown yet

struct ReplayOutput {
    OutputKind  Kind;
    long        First;          // the first frame it takes, counted from 1
    long        Last;           // the last one; the run may end earlier (a GIF then ends with it)
    long        Every;          // it takes First, First + Every, ... up to Last
    std::string Path;           // the file
    std::string Argument;       // the option's value as given, for messages
    OutputRange Range = OutputRange::Frames;
};

const OutputKindRow& KindOf(const ReplayOutput& output);
std::string OutputName(const ReplayOutput& output);  // "--gif 'A-B:FILE.gif'", as its messages name it
bool OutputTakes(const ReplayOutput& output, long frame);     // frame is one of its frames
long NextFrameTaken(const ReplayOutput& output, long after);  // its first frame after that one; 0 when none

struct ReplayOptions {
    long Frames = -1;                       // -1 until --frames is given
    bool Demo = false;                      // start with the demo on, as vantor does
    bool Help = false;                      // --help: print the usage and end
    bool Version = false;                   // --version: print the name and version and end
    std::vector<ReplayKey> Keys;            // by AfterFrames, same value in the order given
    std::vector<ReplayOutput> Outputs;      // by kind: the snapshots by frame (same frame in the order given),
                                            // then the GIF, then the diagrams by frame
    std::string Moves;                      // the move keys of --moves, '1' to '5', in order
    std::vector<size_t> MoveColumns;        // SEQ in the notation: each key's column in it; else empty
    long Every = 0;                         // keep every Every-th frame of the GIF and video; 1 unless given
    double Scale = 0.0;                     // GIF and video size against the window's, 0 < Scale <= 1; 1 unless given
    long SolveFrom = -1;                    // --solve F: solve at the first rest after F frames; -1 without
    bool Optimal = false;                   // --optimal: the shortest solution, not the fast one
    double OptimalSeconds = DefaultSolveSeconds;    // --optimal=SECONDS: the shortest mode's time limit
    bool Scramble = false;                  // --scramble SEED: play a scramble from the start
    uint64_t ScrambleSeed = 0;
    int Palette = -1;                       // --palette: its row of PaletteTable; DescribedPalette unless given
    bool View = false;                      // --view YAW,PITCH: the page's camera in front of the view
    float ViewYaw = 0.0f;                   // degrees about the screen's vertical axis
    float ViewPitch = 0.0f;                 // degrees about its horizontal axis
};

// Fills options from argv with getopt_long; on bad input returns false with a
// one-line message naming the argument. Output paths are checked with
// CheckOutputPath. Can be called again: getopt starts afresh.
bool ParseReplayOptions(int argc, char** argv, ReplayOptions& options, std::string& error);

const ReplayOutput* FindGif(const ReplayOptions& options);  // the GIF's output, or nullptr
bool ReadsPicture(const ReplayOutput& output);  // it takes the frame's picture, so the frame is drawn
const ReplayOutput* FindVideo(const ReplayOptions& options);    // the video's output, or nullptr

void PrintReplayUsage();    // the --help text, on stdout
void PrintReplayVersion();  // the --version line, on stdout

// Every option, "-h, --help" or "--frames N", in the order of --help.
std::vector<std::string> ReplayOptionUsages();
