// frame_count_arg.h -- the FRAMES argument of the bench programs
#pragma once

#include <cstdlib>  // strtol

#include "app/run_limit.h"

constexpr long MaxBenchFrames = MaxRunFrames;

// A whole number 0..MaxBenchFrames written in decimal digits; -1 for anything else.
inline long ParseFrameCount(const char* text)
{
    char* end = nullptr;
    const long frames = strtol(text, &end, 10);
    if (text[0] < '0' || text[0] > '9' || *end != '\0' || frames > MaxBenchFrames)
        return -1;
    return frames;
}
