// keyboard.h -- the 23 single-key commands
#pragma once

// One command key: its character code, the key as typed (the docs' and the
// page's name for it), the command in a few words (the page's button) and
// the command itself.
struct KeyCommand {
    unsigned char Code;
    const char*   Typed;
    const char*   Words;
    void        (*Run)();
};

constexpr int KeyTableSize = 23;

// The keys that the rest of the program names by what they do: the notation,
// the solver, the replay's options and the page. Seen from above, the upper
// layer's plus key turns it counter-clockwise (+30 degrees about +z); seen
// from below, the bottom layer's plus key turns it clockwise (the same +30
// degrees about +z).
constexpr unsigned char UpperPlusKey     = '1';
constexpr unsigned char UpperMinusKey    = '2';
constexpr unsigned char RevolveKey       = '3';
constexpr unsigned char BottomPlusKey    = '4';
constexpr unsigned char BottomMinusKey   = '5';
constexpr unsigned char AutoPlayKey      = 'a';
constexpr unsigned char DemoKey          = 'd';
constexpr unsigned char FastestKey       = 'm';
constexpr unsigned char DefaultSpeedKey  = 'n';
constexpr unsigned char FasterKey        = 'q';
constexpr unsigned char SlowerKey        = 'w';
constexpr unsigned char ResetViewKey     = 'c';
constexpr unsigned char ResetKey         = 'r';   // the puzzle back to solved
constexpr unsigned char ResetAlsoKey     = 'i';   // the same command
constexpr unsigned char StopKey          = 's';
constexpr unsigned char EscKey           = 27;    // quit

// The roles by the names the page reads them by; a role may have more than
// one key (reset: r and i), the first is its own.
struct KeyRole {
    const char*   Name;
    unsigned char Code;
};

constexpr int KeyRoleCount = 16;

extern const KeyRole KeyRoles[KeyRoleCount];

// Every key that has a command, each once; Keyboard runs them from here.
extern const KeyCommand KeyTable[KeyTableSize];

// The GLUT keyboard callback. Runs the command of one character code; every
// other code does nothing. The pointer position is not used.
void Keyboard(unsigned char key, int x, int y);
