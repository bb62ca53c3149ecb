// palette.h -- the colours the pieces are drawn in, one row per palette
//
// The pieces keep the described colours in their records (FaceColor), and
// every dump and trace shows those; a palette changes only what is drawn.
// Each row gives, for the prototype's six colours in their order, the colour
// drawn in their place.
#pragma once

#include <string>

#include "model/cube.h"

constexpr int PaletteColours = 6;

struct Palette {
    const char* Name;                       // as --palette and the page's links name it
    Rgb         Colours[PaletteColours];    // drawn for the prototype's colours 0..5
};

constexpr int DescribedPalette = 0;     // the pieces' own colours
constexpr int DistinctPalette  = 1;     // told apart also with the common kinds of colour-blindness

inline constexpr Palette PaletteTable[] = {
    {"described", {
        {0.8f, 0.8f, 0.8f},         // grey: the top
        {0.0f, 1.0f, 0.0f},         // green: the bottom
        {1.0f, 0.0f, 0.0f},         // red
        {1.0f, 0.5f, 0.5f},         // pink
        {1.0f, 1.0f, 0.0f},         // yellow
        {0.0f, 0.0f, 0.8f},         // blue
    }},
    // Apart by at least 15 in CIEDE2000, from each other and from the
    // background, with normal vision and with protanopia, deuteranopia and
    // tritanopia (tests/palette_test.cpp works it out).
    {"distinct", {
        {1.0f, 1.0f, 1.0f},         // white, for grey
        {0.95f, 0.8f, 0.15f},       // golden yellow, for green
        {0.65f, 0.15f, 0.05f},      // dark red, for red
        {1.0f, 0.4f, 0.55f},        // pink, for pink
        {0.45f, 0.65f, 1.0f},       // light blue, for yellow
        {0.25f, 0.25f, 0.7f},       // indigo, for blue
    }},
};

constexpr int PaletteCount = static_cast<int>(sizeof PaletteTable / sizeof PaletteTable[0]);

constexpr Rgb BackgroundColour = {0.1f, 0.1f, 0.1f};   // the window's clear colour, behind every palette

int FindPalette(const char* name);      // its row in PaletteTable, or -1
std::string PaletteNames();             // "described, distinct", for messages

// The colour drawn for a piece's colour: its counterpart in the palette when
// it is one of the prototype's colours, else the colour itself.
Rgb DrawnColour(const Rgb& colour, int palette);
