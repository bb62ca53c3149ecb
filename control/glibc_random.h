// glibc_random.h -- auto play's random numbers: the desktop C library's default rand()
//
// Auto play draws on rand() with its default seed, and the desktop's C library
// fixes that sequence: the additive feedback generator x[n] = x[n-3] + x[n-31]
// (mod 2^32), whose results are x[n] >> 1, seeded from a multiplicative
// congruential generator and run 310 steps before the first result. Carried
// here, it gives every platform the same numbers, and its state is a plain
// value that the program's state takes along.
#pragma once

#include <cstdint>  // int32_t: the state words

constexpr int GlibcRandomWords = 31;    // degree of the feedback polynomial

struct GlibcRandom {
    int32_t word[GlibcRandomWords]; // the feedback register
    int     front;                  // the word that takes the next sum
    int     rear;                   // the word added to it
    bool    seeded;                 // off until the first seed; the first draw seeds with 1
};

extern GlibcRandom AutoRandom;  // auto play's generator; unseeded at start, as rand() is

void GlibcSeedRandom(unsigned int seed);    // as srand(seed); 0 counts as 1, the unseeded start

// One step: the front word takes the wrapping sum of itself and the rear word.
inline int GlibcStepRandom(GlibcRandom& r)
{
    const uint32_t sum = static_cast<uint32_t>(r.word[r.front]) + static_cast<uint32_t>(r.word[r.rear]);
    r.word[r.front] = static_cast<int32_t>(sum);
    r.front = r.front + 1 == GlibcRandomWords ? 0 : r.front + 1;
    r.rear = r.rear + 1 == GlibcRandomWords ? 0 : r.rear + 1;
    return static_cast<int>(sum >> 1);
}

// The next result of rand(), 0..2^31-1; inline, for auto play's step.
inline int GlibcNextRandom()
{
    if (!AutoRandom.seeded)
        GlibcSeedRandom(1);
    return GlibcStepRandom(AutoRandom);
}
