// glibc_random.cpp -- the additive feedback generator behind glibc's rand()
#include "web/glibc_random.h"

#include <cstdint>  // int32_t, uint32_t: the state words and their wrapping sum

constexpr int StateWords = 31;      // degree of the feedback polynomial
constexpr int FrontLag = 3;         // the front index starts this far ahead of the rear
constexpr int WarmUpSteps = 310;    // results dropped after seeding, ten per state word

static int32_t RandomState[StateWords];
static int     FrontIndex = FrontLag;
static int     RearIndex = 0;
static bool    Seeded = false;      // the first draw seeds with 1, as an unseeded program does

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

// One step: the front word takes the wrapping sum of itself and the rear word.
static int StepRandom()
{
    const uint32_t sum = static_cast<uint32_t>(RandomState[FrontIndex])
                       + static_cast<uint32_t>(RandomState[RearIndex]);
    RandomState[FrontIndex] = static_cast<int32_t>(sum);
    FrontIndex = (FrontIndex + 1) % StateWords;
    RearIndex = (RearIndex + 1) % StateWords;
    return static_cast<int>(sum >> 1);
}

void GlibcSeedRandom(unsigned int seed)
{
    RandomState[0] = static_cast<int32_t>(seed == 0 ? 1 : seed);
    for (int i = 1; i < StateWords; i++)
        RandomState[i] = NextSeedWord(RandomState[i - 1]);
    FrontIndex = FrontLag;
    RearIndex = 0;
    for (int i = 0; i < WarmUpSteps; i++)
        StepRandom();
    Seeded = true;
}

int GlibcNextRandom()
{
    if (!Seeded)
        GlibcSeedRandom(1);
    return StepRandom();
}
