// replay_options.h -- the command line of vantor-replay
//
// Everything is checked before the first frame: a bad argument ends the run
// with one line on stderr and status 2, with nothing on stdout. No GL here.
#pragma once

#include <string>
#include <vector>

constexpr long MaxReplayFrames = 10000000;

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

struct ReplayOptions {
    long Frames = -1;                       // -1 until --frames is given
    bool Demo = false;                      // start with the demo on, as vantor does
    bool Help = false;                      // --help: print the usage and end
    bool Version = false;                   // --version: print the name and version and end
    std::vector<ReplayKey> Keys;            // by AfterFrames, same value in the order given
    std::vector<ReplaySnapshot> Snapshots;  // by Frame, same frame in the order given
};

// Fills options from argv; on bad input returns false with a one-line message
// naming the argument. A PNG path is opened for writing once as a check, and a
// file that the check created is removed again.
bool ParseReplayOptions(int argc, char** argv, ReplayOptions& options, std::string& error);

void PrintReplayUsage();    // the --help text, on stdout
void PrintReplayVersion();  // the --version line, on stdout
