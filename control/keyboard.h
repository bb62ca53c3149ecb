// keyboard.h -- the 23 single-key commands
#pragma once

#include "model/keys.h"   // the keys by what they do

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
