// glibc_random.cpp -- the additive feedback generator behind glibc's rand()
#include "control/glibc_random.h"

constexpr int FrontLag = 3;         // the front index starts this far ahead of the rear
constexpr int WarmUpSteps = 310;    // results dropped after seeding, ten per state word

GlibcRandom AutoRandom = {{}, FrontLag, 0, false};

// 16807 * word mod (2^31 - 1) by Schrage's method, without overflow. The
// first word is the seed as a signed 32-bit word: above 2^31 - 1 it is
// negative, and the sum below corrects it as glibc's does.
static int32_t NextSeedWord(int32_t word)
{
    const int32_t hi = word / 127773;
    const int32_t lo = word % 127773;
    int32_t next = 16807 * lo - 2836 * hi;
    if (next < 0)
        next += 2147483647;
    return next;
}

void GlibcSeedRandom(unsigned int seed)
{
    GlibcRandom& r = AutoRandom;
    r.word[0] = static_cast<int32_t>(seed == 0 ? 1 : seed);
    for (int i = 1; i < GlibcRandomWords; i++)
        r.word[i] = NextSeedWord(r.word[i - 1]);
    r.front = FrontLag;
    r.rear = 0;
    for (int i = 0; i < WarmUpSteps; i++)
        GlibcStepRandom(r);
    r.seeded = true;
}
