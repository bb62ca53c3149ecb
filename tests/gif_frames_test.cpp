// gif_frames_test.cpp -- the GIF's frame rules: the box filter, which frames are kept and their delays
#include <gtest/gtest.h>

#include <algorithm>    // min_element, max
#include <cmath>        // abs
#include <numeric>      // accumulate
#include <vector>

#include "picture/gif_frames.h"

using Picture = std::vector<unsigned char>;

static Picture Scaled(const Picture& rgb, int width, int height, int outWidth, int outHeight)
{
    Picture scaled;
    ScalePicture({rgb.data(), width, height, 3, false}, outWidth, outHeight, scaled);
    return scaled;
}

// ---- the box filter ----

TEST(GifScale, HalvingAveragesEachTwoByTwoBoxRoundedToTheNearest)
{
    // 4 x 2, one channel shown; the others carry 0 and 255 throughout.
    const int values[2][4] = {{0, 1, 10, 20}, {2, 2, 30, 41}};
    Picture picture;
    for (const auto& row : values)
        for (int v : row)
            picture.insert(picture.end(), {static_cast<unsigned char>(v), 0, 255});
    // (0 + 1 + 2 + 2) / 4 = 1.25 -> 1; (10 + 20 + 30 + 41) / 4 = 25.25 -> 25.
    EXPECT_EQ(Picture({1, 0, 255, 25, 0, 255}), Scaled(picture, 4, 2, 2, 1));
}

TEST(GifScale, UnevenRatiosGiveBoxesOfWholePixels)
{
    // 3 x 1 down to 2 x 1: the boxes are columns {0} and {1, 2}.
    const Picture picture = {9, 9, 9, 100, 0, 7, 201, 255, 8};
    EXPECT_EQ(Picture({9, 9, 9, 151, 128, 8}), Scaled(picture, 3, 1, 2, 1));  // 150.5 -> 151, 127.5 -> 128, 7.5 -> 8
}

TEST(GifScale, EqualSizesCopyAndSizesRoundToTheNearestPixel)
{
    Picture picture(3 * 2 * 3, 1);
    picture[15] = 0xab;
    EXPECT_EQ(picture, Scaled(picture, 3, 2, 3, 2));
    EXPECT_EQ(400, ScaledSize(800, 0.5));
    EXPECT_EQ(180, ScaledSize(600, 0.3));
    EXPECT_EQ(267, ScaledSize(800, 1.0 / 3));   // 266.67
    EXPECT_EQ(1, ScaledSize(600, 0.0001));      // never an empty picture
}

// A picture of every value, bottom-up RGBA as the page reads it and BGRA as
// the replay reads a GIF's frame, against the same picture top-down RGB: the
// same scaled bytes, at the halving ratio (its own loop), a whole ratio and
// uneven ones.
TEST(GifScale, BottomUpRgbaAndBgraGiveTheBytesOfTopDownRgbAtEveryRatio)
{
    constexpr int Width = 24, Height = 18;
    Picture rgb;
    for (int i = 0; i < Width * Height * 3; i++)
        rgb.push_back(static_cast<unsigned char>((i * 37 + i / 7) & 0xff));
    const struct {
        int width, height;
    } sizes[] = {{24, 18}, {12, 9}, {8, 6}, {6, 9}, {7, 5}, {1, 1}};
    for (const bool bgr : {false, true}) {
        const int order[4] = {bgr ? 2 : 0, 1, bgr ? 0 : 2, 3};    // the RGB channel in each place, 3 the alpha
        Picture four(static_cast<size_t>(Width) * Height * 4);
        for (int y = 0; y < Height; y++)
            for (int x = 0; x < Width; x++)
                for (int c = 0; c < 4; c++)
                    four[((Height - 1 - y) * Width + x) * 4 + c] =
                        order[c] < 3 ? rgb[(y * Width + x) * 3 + order[c]] : static_cast<unsigned char>(x);
        for (const auto& size : sizes) {
            Picture fromFour;
            ScalePicture({four.data(), Width, Height, 4, true, bgr}, size.width, size.height, fromFour);
            EXPECT_EQ(Scaled(rgb, Width, Height, size.width, size.height), fromFour)
                << (bgr ? "BGRA " : "RGBA ") << size.width << " x " << size.height;
        }
    }
}

// The halving loop against boxes summed one pixel at a time.
TEST(GifScale, HalvingGivesTheRoundedMeanOfEachBox)
{
    constexpr int Width = 10, Height = 6;
    Picture rgb;
    for (int i = 0; i < Width * Height * 3; i++)
        rgb.push_back(static_cast<unsigned char>((i * 101 + 13) & 0xff));
    const Picture half = Scaled(rgb, Width, Height, Width / 2, Height / 2);
    for (int y = 0; y < Height / 2; y++)
        for (int x = 0; x < Width / 2; x++)
            for (int c = 0; c < 3; c++) {
                int sum = 0;
                for (int dy = 0; dy < 2; dy++)
                    for (int dx = 0; dx < 2; dx++)
                        sum += rgb[((2 * y + dy) * Width + 2 * x + dx) * 3 + c];
                EXPECT_EQ((sum + 2) / 4, half[(y * Width / 2 + x) * 3 + c]) << x << "," << y;
            }
}

// ---- which frames, and their delays ----

struct Played {
    std::vector<int> delays;
    std::vector<int> shown;     // the frame of the range each image shows
};

// frames 1 x 1 pictures, each frame's number in its colour, through the rules.
static Played PlayRange(long frames, long every)
{
    GifFrames gif;
    StartGifFrames(gif, 1, 1, every);
    std::vector<GifImage> images;
    Picture picture(3);
    for (long n = 0; n < frames; n++) {
        picture = {static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
        OfferGifFrame(gif, picture, images);
    }
    EndGifFrames(gif, images);
    Played played;
    for (const GifImage& image : images) {
        played.delays.push_back(image.Delay);
        played.shown.push_back(static_cast<int>(image.Colours[image.Indices[0]]));
    }
    return played;
}

TEST(GifTiming, EveryDelayIsAtLeastTwoAndTheTotalWithinAHundredthOverALongRange)
{
    constexpr long Frames = 6007;       // not a whole number of hundredths at any every
    for (long every = 1; every <= 7; every++) {
        const Played played = PlayRange(Frames, every);
        ASSERT_FALSE(played.delays.empty());
        EXPECT_GE(*std::min_element(played.delays.begin(), played.delays.end()), MinGifDelay) << "every " << every;
        const double truth = Frames * every * 100.0 / GifFramesPerSecond;
        const long total = std::accumulate(played.delays.begin(), played.delays.end(), 0L);
        EXPECT_LE(std::abs(total - truth), 1.0) << "every " << every << ": " << total << " against " << truth;
        EXPECT_EQ(Frames - 1, played.shown.back()) << "every " << every << ": the last image shows the last frame";
        // Frames shown in order, each for as long as from its start to the next one's.
        // (The last image's slot may start at the kept frame before the one it shows.)
        for (size_t i = 0; i + 2 < played.shown.size(); i++) {
            ASSERT_LT(played.shown[i], played.shown[i + 1]);
            EXPECT_EQ(GifTime(played.shown[i + 1], every) - GifTime(played.shown[i], every), played.delays[i]);
        }
    }
}

TEST(GifTiming, AFrameIsKeptWhenItStartsTwoHundredthsAfterTheLastKept)
{
    const struct {
        long every;
        std::vector<int> shown, delays;     // the first images
    } cases[] = {
        {1, {0, 1, 3, 4, 6, 7}, {2, 3, 2, 3, 2, 3}},    // starts 0, 2, 3, 5, 7, 8, 10: 3 and 8 are 1 after the last
        {2, {0, 1, 2, 3, 4, 5}, {3, 4, 3, 3, 4, 3}},    // 3.33 hundredths a frame: every frame
        {3, {0, 1, 2, 3, 4, 5}, {5, 5, 5, 5, 5, 5}},
        {4, {0, 1, 2, 3, 4, 5}, {7, 6, 7, 7, 6, 7}},    // 6.67
    };
    for (const auto& c : cases) {
        const Played played = PlayRange(60, c.every);
        EXPECT_EQ(c.shown, std::vector<int>(played.shown.begin(), played.shown.begin() + 6)) << "every " << c.every;
        EXPECT_EQ(c.delays, std::vector<int>(played.delays.begin(), played.delays.begin() + 6)) << "every " << c.every;
    }
}

// The ends of short ranges at one frame a 1.67 hundredths: the last frame is
// always shown; when it would last 1, it takes the place of the kept one before it.
TEST(GifTiming, TheLastFrameIsShownAndNeverForLessThanTwo)
{
    const struct {
        long frames;
        std::vector<int> shown, delays;
    } cases[] = {
        {1, {0}, {2}},              // 0 to 1.67: 2
        {2, {1}, {3}},              // frame 1 (2 to 3) would last 1: it takes frame 0's place
        {3, {0, 2}, {2, 3}},        // frame 2 starts 1 after frame 1: frame 1 shows frame 2's picture
        {4, {0, 1, 3}, {2, 3, 2}},
        {5, {0, 1, 4}, {2, 3, 3}},  // frame 4 (7 to 8) takes frame 3's place
    };
    for (const auto& c : cases) {
        const Played played = PlayRange(c.frames, 1);
        EXPECT_EQ(c.shown, played.shown) << c.frames << " frames";
        EXPECT_EQ(c.delays, played.delays) << c.frames << " frames";
    }
}

// The largest K keeps every delay within the GIF's 16 bits; one more does not.
TEST(GifTiming, TheLargestEveryIsTheLastWhoseDelaysFit)
{
    long largest = 0, beyond = 0;
    for (long i = 0; i < 60; i++) {
        largest = std::max(largest, GifTime(i + 1, MaxGifEvery) - GifTime(i, MaxGifEvery));
        beyond = std::max(beyond, GifTime(i + 1, MaxGifEvery + 1) - GifTime(i, MaxGifEvery + 1));
    }
    EXPECT_LE(largest, 65535);
    EXPECT_GT(beyond, 65535);
}
