// glibc_random.h -- the desktop C library's default rand(), carried along
//
// Auto play draws on rand() with its default seed, and the desktop's C library
// fixes that sequence: the additive feedback generator x[n] = x[n-3] + x[n-31]
// (mod 2^32), whose results are x[n] >> 1, seeded from a multiplicative
// congruential generator and run 310 steps before the first result. The
// browser's C library has another rand(); the page uses this one instead.
#pragma once

void GlibcSeedRandom(unsigned int seed);    // as srand(seed); 0 counts as 1, the unseeded start
int  GlibcNextRandom();                     // the next result of rand(), 0..2^31-1
