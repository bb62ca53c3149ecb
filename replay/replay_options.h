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

constexpr long          MaxReplayFrames = MaxRunFrames;  // the longest run, also of one without --frames
constexpr unsigned char EscKeyCode = EscKey;        // --key N:esc; it ends the run, as it ends the viewer

struct ReplayKey {
    long          AfterFrames;  // delivered once this many frames have run; 0 before the first
    unsigned char Code;         // character code passed to Keyboard
    std::string   Argument;     // the N:C as given, for messages
};

struct ReplaySnapshot {
    long        Frame;          // the frame whose picture is written, counted from 1
    std::string Path;           // PNG file
    std::string Argument;       // the N:FILE as given, for messages
};

struct ReplayGif {
    long        First = 0;      // A, the first frame, counted from 1; 0 without --gif
    long        Last = 0;       // B; the GIF ends earlier when the run does
    std::string Path;           // GIF file
    std::string Argument;       // the A-B:FILE as given, for messages
};

struct ReplayOptions {
    long Frames = -1;                       // -1 until --frames is given
    bool Demo = false;                      // start with the demo on, as vantor does
    bool Help = false;                      // --help: print the usage and end
    bool Version = false;                   // --version: print the name and version and end
    std::vector<ReplayKey> Keys;            // by AfterFrames, same value in the order given
    std::vector<ReplaySnapshot> Snapshots;  // by Frame, same frame in the order given
    std::string Moves;                      // the move keys of --moves, '1' to '5', in order
    std::vector<size_t> MoveColumns;        // SEQ in the notation: each key's column in it; else empty
    ReplayGif Gif;                          // First is 0 without --gif
    long Every = 0;                         // keep every Every-th frame of the GIF; 1 unless given
    double Scale = 0.0;                     // GIF size against the window's, 0 < Scale <= 1; 1 unless given
    long SolveFrom = -1;                    // --solve F: solve at the first rest after F frames; -1 without
    bool Optimal = false;                   // --optimal: the shortest solution, not the fast one
    bool Scramble = false;                  // --scramble SEED: play a scramble from the start
    uint64_t ScrambleSeed = 0;
};

// Fills options from argv with getopt_long; on bad input returns false with a
// one-line message naming the argument. Output paths are checked with
// CheckOutputPath. Can be called again: getopt starts afresh.
bool ParseReplayOptions(int argc, char** argv, ReplayOptions& options, std::string& error);

void PrintReplayUsage();    // the --help text, on stdout
void PrintReplayVersion();  // the --version line, on stdout
