// keys.h -- the command keys that the rest of the program names by what they do
// The keyboard (control/keyboard.cpp) runs them; the notation, the solver,
// the replay's options and the page (through control/keyboard.h's KeyRoles)
// name keys by these, never by their codes.
#pragma once

// Seen from above, the upper layer's plus key turns it counter-clockwise
// (+30 degrees about +z); seen from below, the bottom layer's plus key turns
// it clockwise (the same +30 degrees about +z).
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

