// video_frames_test.cpp -- the page's video planes, run natively: BT.601 in
// studio range, chroma the mean of each 2 x 2 block, odd sizes padded
#include <gtest/gtest.h>

#include <vector>

#include "web/video_frames.h"

namespace {

using Bytes = std::vector<unsigned char>;

struct ColourCase {
    const char*   name;
    unsigned char r, g, b;
    int           y, u, v;
};

// The studio-range levels of the pieces' colours and the extremes.
constexpr ColourCase ColourCases[] = {
    {"white",  255, 255, 255,  235, 128, 128},
    {"black",    0,   0,   0,   16, 128, 128},
    {"red",    255,   0,   0,   81,  90, 240},
    {"green",    0, 255,   0,  145,  54,  34},
    {"blue",     0,   0, 255,   41, 240, 110},
    {"grey",   128, 128, 128,  126, 128, 128},
    {"yellow", 255, 255,   0,  210,  16, 146},
};

TEST(VideoFrames, FlatColoursGetTheirStudioLevels)
{
    for (const ColourCase& c : ColourCases) {
        const Bytes rgb = {c.r, c.g, c.b, c.r, c.g, c.b, c.r, c.g, c.b, c.r, c.g, c.b};
        Bytes planes;
        RgbToI420(rgb, 2, 2, planes);
        EXPECT_EQ(planes, (Bytes{static_cast<unsigned char>(c.y), static_cast<unsigned char>(c.y),
                                 static_cast<unsigned char>(c.y), static_cast<unsigned char>(c.y),
                                 static_cast<unsigned char>(c.u), static_cast<unsigned char>(c.v)}))
            << c.name;
    }
}

TEST(VideoFrames, ChromaIsTheMeanOfItsBlock)
{
    // Red over black: the chroma of half red.
    const Bytes rgb = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0};
    Bytes planes;
    RgbToI420(rgb, 2, 2, planes);
    EXPECT_EQ(planes, (Bytes{81, 81, 16, 16, 109, 184}));
}

TEST(VideoFrames, OddSizesRepeatTheLastColumnAndRow)
{
    // White, black, red in one row: coded 4 x 2.
    const Bytes rgb = {255, 255, 255, 0, 0, 0, 255, 0, 0};
    Bytes planes;
    RgbToI420(rgb, 3, 1, planes);
    EXPECT_EQ(planes, (Bytes{235, 16, 81, 81, 235, 16, 81, 81, 128, 90, 128, 240}));
}

TEST(VideoFrames, CodedSizesAreEven)
{
    const int cases[][2] = {{1, 2}, {2, 2}, {9, 10}, {150, 150}, {599, 600}, {800, 800}};
    for (const auto& c : cases)
        EXPECT_EQ(VideoCodedSize(c[0]), c[1]) << c[0];
}

}  // namespace
