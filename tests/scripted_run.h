// scripted_run.h -- whole sessions of keys at given frames, run through any
// frame function: the drawn frame, the simulated one, or a mix
#pragma once

#include <vector>

#include "control/demo.h"
#include "control/keyboard.h"

// A key typed after a number of frames, before the next one runs.
struct ScriptKey {
    long afterFrames;
    unsigned char key;
};

struct Script {
    const char*            name;
    bool                   demoOn;     // DemoOn at start, as vantor (true) or vantor-manual
    long                   frames;
    std::vector<ScriptKey> keys;       // in order of afterFrames
};

// Every key of the keyboard but Esc, with turns, revolves allowed and refused
// (a revolve after a single turn finds the cut blocked), speed changes during
// moves, the demo switched on and off, resets and stops during moves.
inline const Script EveryKeyScript = {
    "EveryKey", false, 3000,
    {{0, 'p'}, {0, '3'}, {10, '1'}, {100, '3'}, {100, '2'}, {120, '3'}, {200, '4'}, {205, 'q'},
     {300, '5'}, {310, 'w'}, {400, 'x'}, {410, 'y'}, {420, 'z'}, {430, 't'}, {500, 'o'}, {510, 'm'},
     {520, '1'}, {521, '3'}, {600, 'a'}, {700, 'a'}, {760, 'n'}, {800, 'h'}, {900, 'c'}, {950, '3'},
     {960, 's'}, {1000, 'p'}, {1000, 'p'}, {1100, 'd'}, {1400, '1'}, {1500, 'q'}, {1500, 'q'}, {1800, 'd'},
     {1810, 'i'}, {1900, 'a'}, {2000, 'r'}, {2100, 'o'}, {2200, 'w'}, {2300, 'x'}, {2400, 's'}, {2500, 'a'},
     {2600, 'i'}, {2900, 'o'}},
};

// The scripts that the equality tests run simulated and drawn: a whole demo
// cycle and a little more, auto play at the fastest and at the slowest speed,
// and every key, all with traces on.
inline const std::vector<Script> EqualityScripts = {
    {"DemoCycle", true, 8708, {{0, 'p'}}},
    {"AutoPlaySpeed30", false, 20000, {{0, 'p'}, {0, 'm'}, {0, 'a'}}},
    {"AutoPlaySpeed1", false, 20000, {{0, 'p'}, {0, 'w'}, {0, 'a'}}},
    EveryKeyScript,
};

// Frames from..to of the script, from the state it finds: before frame n the
// keys due after n - 1 frames, then frame(n), then after(n).
template <typename Frame, typename After>
void RunScriptFrames(const Script& script, long from, long to, Frame frame, After after)
{
    for (long n = from; n <= to; n++) {
        for (const ScriptKey& key : script.keys)
            if (key.afterFrames == n - 1)
                Keyboard(key.key, 0, 0);
        frame(n);
        after(n);
    }
}

// The whole script: DemoOn set, its frames, then the keys due after the last.
template <typename Frame, typename After>
void RunScript(const Script& script, Frame frame, After after)
{
    DemoOn = script.demoOn;
    RunScriptFrames(script, 1, script.frames, frame, after);
    for (const ScriptKey& key : script.keys)
        if (key.afterFrames == script.frames)
            Keyboard(key.key, 0, 0);
}
