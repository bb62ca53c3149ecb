// palette.cpp -- finding a palette and a colour's counterpart in it
#include "model/palette.h"

#include <cstring>  // strcmp: the palette's name

// Matching is case-sensitive, and name must not be null because strcmp reads it.
int FindPalette(const char* name)
{
    for (int palette = 0; palette < PaletteCount; palette++)
        if (strcmp(PaletteTable[palette].Name, name) == 0)
            return palette;
    return -1;
}

std::string PaletteNames()
{
    std::string names;
    for (const Palette& palette : PaletteTable)
        names += (names.empty() ? "" : ", ") + std::string(palette.Name);
    return names;
}

// Exact float equality suffices because the prototypes copy their colours unchanged from the
// described row.
static bool SameColour(const Rgb& a, const Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// palette is not range-checked, so FindPalette's -1 must not reach here.
Rgb DrawnColour(const Rgb& colour, int palette)
{
    const Rgb* described = PaletteTable[DescribedPalette].Colours;
    // Red {1, 0, 0} matches at i = 2, so palette 1 gives {0.65, 0.15, 0.05}.
    for (int i = 0; i < PaletteColours; i++)
        if (SameColour(colour, described[i]))
            return PaletteTable[palette].Colours[i];
    return colour;
}
