// glibc_random_test.cpp -- auto play's generator gives this machine's C
// library's numbers: glibc's rand() here is the reference
//
// In a program of its own, so that neither generator has drawn a number
// before the unseeded comparison.
#include <gtest/gtest.h>

#include <cstdlib>  // the C library's rand and srand

#include "control/glibc_random.h"

// Auto play never seeds: the default sequence is the one that matters.
TEST(GlibcRandom, UnseededGivesTheCLibrarysFirstMillionNumbers)
{
    for (int i = 0; i < 1000000; i++) {
        const int expected = rand();
        ASSERT_EQ(expected, GlibcNextRandom()) << "number " << i;
    }
}

// Seed 0 counts as 1 in both; the largest seeds wrap the same way.
TEST(GlibcRandom, EachSeedGivesTheCLibrarysSequence)
{
    for (unsigned int seed : {1u, 0u, 2u, 12345u, 2147483646u, 2147483647u, 4294967295u}) {
        srand(seed);
        GlibcSeedRandom(seed);
        for (int i = 0; i < 10000; i++) {
            const int expected = rand();
            ASSERT_EQ(expected, GlibcNextRandom()) << "seed " << seed << ", number " << i;
        }
    }
}

// The generator is its state: a copy taken between draws goes on as the original.
TEST(GlibcRandom, ACopyOfTheStateDrawsTheSameNumbers)
{
    for (int i = 0; i < 1000; i++)
        GlibcNextRandom();
    const GlibcRandom saved = AutoRandom;
    int drawn[100];
    for (int& n : drawn)
        n = GlibcNextRandom();
    AutoRandom = saved;
    for (int i = 0; i < 100; i++)
        ASSERT_EQ(drawn[i], GlibcNextRandom()) << "number " << i << " after the copy";
}
