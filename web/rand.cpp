// rand.cpp -- the page's rand() and srand(): the desktop's sequence
//
// Defined here, they take the place of the browser C library's own pair, so
// the demo and auto play make the same moves as on the desktop.
#include <cstdlib>  // the declarations of rand and srand

#include "web/glibc_random.h"

extern "C" int rand()
{
    return GlibcNextRandom();
}

extern "C" void srand(unsigned int seed)
{
    GlibcSeedRandom(seed);
}
