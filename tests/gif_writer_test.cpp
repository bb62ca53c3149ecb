// gif_writer_test.cpp -- the replay's GIF writer, read back through giflib
#include <gtest/gtest.h>

#include <algorithm>    // fill
#include <cstdio>       // remove: the test's GIF files
#include <string>
#include <unistd.h>     // getpid: a file name of its own
#include <vector>

#include "gif_decode.h"
#include "replay/gif_encoder.h"
#include "replay/gif_writer.h"

using Picture = std::vector<unsigned char>;

// A width x height picture in one colour.
static Picture Flat(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    Picture picture;
    for (int i = 0; i < width * height; i++)
        picture.insert(picture.end(), {r, g, b});
    return picture;
}

static void SetPixel(Picture& picture, int width, int x, int y, unsigned int colour)
{
    unsigned char* pixel = &picture[(static_cast<size_t>(y) * width + x) * 3];
    pixel[0] = static_cast<unsigned char>(colour >> 16);
    pixel[1] = static_cast<unsigned char>(colour >> 8);
    pixel[2] = static_cast<unsigned char>(colour);
}

static unsigned int PixelAt(const Picture& picture, int width, int x, int y)
{
    const unsigned char* pixel = &picture[(static_cast<size_t>(y) * width + x) * 3];
    return static_cast<unsigned int>(pixel[0]) << 16 | static_cast<unsigned int>(pixel[1]) << 8 | pixel[2];
}

// ---- the writer, read back ----

class GifFile : public testing::Test {
protected:
    // One file per test and process: ctest runs the tests side by side.
    std::string path = testing::TempDir() + "gif_writer_test." +
                       testing::UnitTest::GetInstance()->current_test_info()->name() + "." +
                       std::to_string(getpid()) + ".gif";
    GifWriter writer;
    std::string error;

    void TearDown() override
    {
        remove(path.c_str());
        remove((path + ".2").c_str());
        remove((path + ".3").c_str());
    }

    void Open(int width, int height) { ASSERT_TRUE(OpenGif(writer, path.c_str(), width, height, 1, error)) << error; }
    void Add(const Picture& picture, int delay) { ASSERT_TRUE(AddGifFrame(writer, picture.data(), delay, error)) << error; }

    DecodedGif CloseAndDecode()
    {
        EXPECT_TRUE(CloseGif(writer, error)) << error;
        DecodedGif gif;
        EXPECT_TRUE(DecodeGif(path, gif, error)) << error;
        return gif;
    }
};

TEST_F(GifFile, FramesComeBackExactlyWithTheirDelaysAndLoopForEver)
{
    Picture first = Flat(8, 6, 26, 26, 26);
    SetPixel(first, 8, 0, 0, 0xff0000);
    SetPixel(first, 8, 7, 5, 0x00ff00);
    Picture second = first;
    SetPixel(second, 8, 2, 1, 0x0000cc);
    SetPixel(second, 8, 4, 3, 0xff0000);
    Open(8, 6);
    Add(first, 3);
    Add(second, 4);
    Add(second, 3);
    const DecodedGif gif = CloseAndDecode();
    EXPECT_EQ(8, gif.Width);
    EXPECT_EQ(6, gif.Height);
    EXPECT_TRUE(gif.LoopsForEver);
    EXPECT_EQ(std::vector<int>({3, 4, 3}), gif.Delays);
    ASSERT_EQ(3u, gif.Frames.size());
    EXPECT_EQ(first, gif.Frames[0]);
    EXPECT_EQ(second, gif.Frames[1]);
    EXPECT_EQ(second, gif.Frames[2]);
}

TEST_F(GifFile, LaterFramesStoreOnlyTheRectangleThatChanged)
{
    const Picture first = Flat(10, 8, 26, 26, 26);
    Picture second = first;
    SetPixel(second, 10, 3, 2, 0xff0000);
    SetPixel(second, 10, 6, 5, 0xff0000);
    Open(10, 8);
    Add(first, 2);
    Add(second, 2);
    Add(second, 2);
    const DecodedGif gif = CloseAndDecode();
    ASSERT_EQ(3u, gif.Rects.size());
    EXPECT_EQ(0, gif.Rects[0].Left);
    EXPECT_EQ(10, gif.Rects[0].Width);
    EXPECT_EQ(8, gif.Rects[0].Height);
    // The box from (3, 2) to (6, 5); then no change at all: one pixel.
    EXPECT_EQ(3, gif.Rects[1].Left);
    EXPECT_EQ(2, gif.Rects[1].Top);
    EXPECT_EQ(4, gif.Rects[1].Width);
    EXPECT_EQ(4, gif.Rects[1].Height);
    EXPECT_EQ(1, gif.Rects[2].Width * gif.Rects[2].Height);
    EXPECT_EQ(second, gif.Frames[2]);
}

TEST_F(GifFile, AFrameWithNewColoursGetsAPaletteOfItsOwn)
{
    const Picture first = Flat(4, 4, 26, 26, 26);
    Picture second = first;
    SetPixel(second, 4, 1, 1, 0x123456);    // not in the first frame's palette
    Open(4, 4);
    Add(first, 2);
    Add(second, 2);
    Add(first, 2);      // back to the first frame's colour only
    const DecodedGif gif = CloseAndDecode();
    EXPECT_EQ(std::vector<bool>({false, true, false}), gif.OwnPalette);
    EXPECT_EQ(second, gif.Frames[1]);
    EXPECT_EQ(first, gif.Frames[2]);
}

// 257 colours: 255 twice each, 0x0000f0 and 0x0000f1 once. The tie between
// the two rare ones goes to the lower; the other shows as its nearest.
TEST_F(GifFile, MoreThan256ColoursKeepTheMostFrequentAndShowTheRestAsTheNearest)
{
    Picture picture = Flat(32, 16, 0, 0, 0);
    for (int i = 0; i < 510; i++)
        SetPixel(picture, 32, i % 32, i / 32, static_cast<unsigned int>(i / 2) << 16);
    SetPixel(picture, 32, 30, 15, 0x0000f1);
    SetPixel(picture, 32, 31, 15, 0x0000f0);
    Open(32, 16);
    Add(picture, 2);
    const DecodedGif gif = CloseAndDecode();
    ASSERT_EQ(1u, gif.Frames.size());
    Picture expected = picture;
    SetPixel(expected, 32, 30, 15, 0x0000f0);
    EXPECT_EQ(expected, gif.Frames[0]);
    EXPECT_EQ(0xfe0000u, PixelAt(gif.Frames[0], 32, 29, 15));
}

static std::string FileBytes(const std::string& name)
{
    std::string text;
    FILE* file = fopen(name.c_str(), "rb");
    for (int c; file != nullptr && (c = fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    if (file != nullptr)
        fclose(file);
    return text;
}

TEST_F(GifFile, TheSameFramesGiveTheSameBytes)
{
    Picture picture = Flat(16, 16, 26, 26, 26);
    for (int i = 0; i < 16; i++)
        SetPixel(picture, 16, i, i, 0x00ff00u + static_cast<unsigned int>(i));
    const auto write = [&](const std::string& name) {
        GifWriter gif;
        EXPECT_TRUE(OpenGif(gif, name.c_str(), 16, 16, 1, error));
        EXPECT_TRUE(AddGifFrame(gif, picture.data(), 3, error));
        SetPixel(picture, 16, 5, 9, 0xff8080);
        EXPECT_TRUE(AddGifFrame(gif, picture.data(), 4, error));
        EXPECT_TRUE(CloseGif(gif, error));
        SetPixel(picture, 16, 5, 9, 0x1a1a1a);
    };
    const std::string other = path + ".2";
    write(path);
    write(other);
    EXPECT_FALSE(FileBytes(path).empty());
    EXPECT_EQ(FileBytes(path), FileBytes(other));
    remove(other.c_str());
}

TEST_F(GifFile, AFileThatCannotBeCreatedIsRefusedWithItsReason)
{
    EXPECT_FALSE(OpenGif(writer, "/nonexistent-folder/a.gif", 4, 4, 1, error));
    EXPECT_NE(std::string::npos, error.find("No such file or directory")) << error;
    EXPECT_TRUE(CloseGif(writer, error));   // nothing open: nothing to do
}

// An RGB picture as GL_BGRA reads it, the alpha (unread) some other value.
static Picture AsBgra(const Picture& rgb)
{
    Picture bgra;
    for (size_t i = 0; i < rgb.size(); i += 3)
        bgra.insert(bgra.end(), {rgb[i + 2], rgb[i + 1], rgb[i], static_cast<unsigned char>(i)});
    return bgra;
}

// The pictures handed to the encoder's thread, bottom-up as GL reads them
// (RGB and BGRA) and changed again at once after each hand-over, give the
// bytes of adding them in turn; at every 1 the rules drop some of them.
TEST_F(GifFile, PicturesHandedToTheEncoderGiveTheBytesOfAddingThemInTurn)
{
    const auto frame = [](int n) {
        Picture picture = Flat(24, 16, 26, 26, 26);
        for (int i = 0; i <= n; i++)
            SetPixel(picture, 24, (i * 7) % 24, (i * 5 + n) % 16, 0x00ff00u + static_cast<unsigned int>(i * 9));
        return picture;
    };
    constexpr int Frames = 30;
    Open(24, 16);
    for (int n = 0; n < Frames; n++) {
        const Picture picture = frame(n);
        ASSERT_TRUE(AddGifPicture(writer, {picture.data(), 24, 16, 3, true}, error)) << error;
    }
    ASSERT_TRUE(CloseGif(writer, error)) << error;
    for (const bool bgra : {false, true}) {
        const std::string other = path + (bgra ? ".3" : ".2");
        GifWriter handed;
        ASSERT_TRUE(OpenGif(handed, other.c_str(), 24, 16, 1, error)) << error;
        Picture picture;
        for (int n = 0; n < Frames; n++) {
            picture = bgra ? AsBgra(frame(n)) : frame(n);
            const size_t size = picture.size();
            ASSERT_TRUE(HandGifPicture(handed, picture, 24, 16, bgra, error)) << error;
            EXPECT_EQ(size, picture.size()) << "the picture comes back with its size";
            std::fill(picture.begin(), picture.end(), 0xff);   // the frame in hand is the encoder's own copy
        }
        ASSERT_TRUE(WaitForGifFrames(error)) << error;
        ASSERT_TRUE(CloseGif(handed, error)) << error;
        EXPECT_FALSE(FileBytes(path).empty());
        EXPECT_EQ(FileBytes(path), FileBytes(other)) << (bgra ? "BGRA" : "RGB");
    }
    DecodedGif gif;
    ASSERT_TRUE(DecodeGif(path, gif, error)) << error;
    EXPECT_EQ(20u, gif.Frames.size()) << "two frames in three at every 1";
}
