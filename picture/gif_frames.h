// gif_frames.h -- a GIF's frames as vantor-replay and the page write them
//
// Which frames of a range a GIF keeps and how long each shows, the size of
// its pictures and their box filter, each image's palette, nearest colours
// and changed rectangle: everything but the encoding, which each program does
// with its own encoder. No GL, no file, no encoder here.
#pragma once

#include <cstddef>  // size_t
#include <cstdint>  // uint32_t: packed colours
#include <vector>

// ---- limits ----

constexpr int  GifFramesPerSecond = 60;     // the speed a desktop with a 60 Hz screen shows
constexpr long MaxGifEvery = 39321;         // keeps a frame's delay within the GIF's 16 bits
constexpr int  MinGifDelay = 2;             // hundredths; browsers show a shorter delay as 10
constexpr int  MaxGifPalette = 256;

// ---- scaling ----

int ScaledSize(int size, double scale);     // size * scale rounded to the nearest, at least 1

// A picture as it is read back: RGB, RGBA or BGRA rows, packed, top-down or bottom-up.
struct PictureSource {
    const unsigned char* Pixels;
    int                  Width;
    int                  Height;
    int                  Channels;      // 3 (RGB) or 4 (RGBA or BGRA, the alpha unread)
    bool                 BottomUp;      // the first row is the picture's bottom, as GL reads it
    bool                 Bgr = false;   // blue first in each pixel, as GL_BGRA reads it
};

// Box filter down to outWidth x outHeight top-down RGB (each no larger than
// the source): an output pixel is the rounded mean of the source pixels of
// its box, columns x * width / outWidth up to (x + 1) * width / outWidth
// exclusive, in whole pixels, and rows likewise. Equal sizes copy the picture.
void ScalePicture(const PictureSource& source, int outWidth, int outHeight, std::vector<unsigned char>& scaled);

// ---- timing ----

// Hundredths of a second, rounded, from the GIF's start to the start of
// frame n of the range (from 0) when every every-th frame is taken.
long GifTime(long n, long every);

// ---- the images ----

using GifPalette = std::vector<unsigned int>;     // 0xRRGGBB, ascending

// One image of the GIF, ready for an encoder: drawn over the one before it
// (disposal "do not dispose"), shown for Delay hundredths.
struct GifImage {
    int                        Left = 0;
    int                        Top = 0;
    int                        Width = 0;
    int                        Height = 0;
    int                        Delay = 0;
    bool                       OwnPalette = false;  // Colours goes with it; else they are the screen's
                                                    // (the first image's, the GIF's global palette)
    GifPalette                 Colours;             // the palette its indices refer to
    std::vector<unsigned char> Indices;             // one a pixel, rows top-down
};

struct ColourRun {
    std::uint32_t Colour;       // 0xRRGGBB
    int           Length;       // pixels in a row of the image, across its rows
};

// A colour's count, then its palette index; open addressing, kept between frames.
struct ColourTable {
    std::vector<std::uint32_t> Keys;        // EmptyColour where unused
    std::vector<long>          Values;
    std::vector<size_t>        Used;        // the slots in use, in the order filled
};

// The frames of one GIF as they come. A frame of the range is kept when its
// start is at least MinGifDelay after the last kept frame's; a kept frame
// lasts until the next one starts, the last one until the range ends, and
// the last image always shows the range's last frame: when that would last
// less than MinGifDelay, it takes the place of the kept frame before it. So
// no delay is below MinGifDelay, and the delays add up to the range's time
// rounded to the hundredth. Two kept frames are held back until their
// delays are known.
struct GifFrames {
    int                        Width = 0;       // every picture's size, pixels
    int                        Height = 0;
    long                       Every = 1;       // the range takes every Every-th frame
    long                       Offered = 0;     // frames of the range so far
    int                        HeldCount = 0;   // kept frames not yet given out as images, 0 to 2
    long                       HeldAt[2] = {};  // their numbers in the range, oldest first
    std::vector<unsigned char> Held[2];         // their pictures
    std::vector<unsigned char> Latest;          // the last frame's picture when it was not kept
    bool                       LatestDropped = false;
    long                       Images = 0;      // images given out
    GifPalette                 Screen;          // the first image's palette, the GIF's global one
    std::vector<unsigned char> Previous;        // the picture of the last image given out
    ColourTable                Colours;         // scratch of the image being made: its colours
    std::vector<ColourRun>     Runs;            // and its pixels
};

void StartGifFrames(GifFrames& frames, int width, int height, long every);

// The next frame of the range: picture is top-down RGB of the GIF's size and
// is taken, coming back with some other contents of that size. Appends the
// images that became ready (at most one) to ready.
void OfferGifFrame(GifFrames& frames, std::vector<unsigned char>& picture, std::vector<GifImage>& ready);

// The range ended: appends the images still held back (one or two).
void EndGifFrames(GifFrames& frames, std::vector<GifImage>& ready);

// The image of picture, shown delay hundredths after the images given out:
// the first covers the screen, a later one the rectangle that changed (one
// pixel when none did). Its palette holds its exact colours; with more than
// 256 it keeps the 256 most frequent (ties to the lower 0xRRGGBB) and shows
// each other colour as the nearest of them (RGB distance, ties to the
// lower). A later image uses the screen's palette when that holds its colours.
void MakeGifImage(GifFrames& frames, const unsigned char* rgb, int delay, GifImage& image);
