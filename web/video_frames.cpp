// video_frames.cpp -- RGB to 4:2:0 planes for the page's videos
#include "web/video_frames.h"

#include <algorithm>    // min
#include <cmath>        // lround

int VideoCodedSize(int size)
{
    return size + size % 2;
}

struct Rgb {
    double R, G, B;
};

// BT.601 in studio range: Y from 16 to 235, U and V from 16 to 240 about 128.
static unsigned char Luma(const Rgb& c)
{
    return static_cast<unsigned char>(std::lround(16.0 + (65.481 * c.R + 128.553 * c.G + 24.966 * c.B) / 255.0));
}

static unsigned char BlueDifference(const Rgb& c)
{
    return static_cast<unsigned char>(std::lround(128.0 + (-37.797 * c.R - 74.203 * c.G + 112.0 * c.B) / 255.0));
}

static unsigned char RedDifference(const Rgb& c)
{
    return static_cast<unsigned char>(std::lround(128.0 + (112.0 * c.R - 93.786 * c.G - 18.214 * c.B) / 255.0));
}

// The pixel at x, y, the last column or row standing in beyond the picture.
static Rgb PixelAt(const std::vector<unsigned char>& rgb, int width, int height, int x, int y)
{
    const unsigned char* p = &rgb[(static_cast<size_t>(std::min(y, height - 1)) * width + std::min(x, width - 1)) * 3];
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

// The mean colour of the 2 x 2 pixels from x, y.
static Rgb BlockMean(const std::vector<unsigned char>& rgb, int width, int height, int x, int y)
{
    Rgb sum{0, 0, 0};
    for (int dy = 0; dy < 2; dy++) {
        for (int dx = 0; dx < 2; dx++) {
            const Rgb c = PixelAt(rgb, width, height, x + dx, y + dy);
            sum = {sum.R + c.R, sum.G + c.G, sum.B + c.B};
        }
    }
    return {sum.R / 4, sum.G / 4, sum.B / 4};
}

void RgbToI420(const std::vector<unsigned char>& rgb, int width, int height, std::vector<unsigned char>& planes)
{
    const int codedWidth = VideoCodedSize(width);
    const int codedHeight = VideoCodedSize(height);
    const size_t lumaSize = static_cast<size_t>(codedWidth) * codedHeight;
    const size_t chromaSize = lumaSize / 4;
    planes.resize(lumaSize + 2 * chromaSize);
    for (int y = 0; y < codedHeight; y++)
        for (int x = 0; x < codedWidth; x++)
            planes[static_cast<size_t>(y) * codedWidth + x] = Luma(PixelAt(rgb, width, height, x, y));
    for (int y = 0; y < codedHeight / 2; y++) {
        for (int x = 0; x < codedWidth / 2; x++) {
            const Rgb mean = BlockMean(rgb, width, height, 2 * x, 2 * y);
            const size_t at = static_cast<size_t>(y) * (codedWidth / 2) + x;
            planes[lumaSize + at] = BlueDifference(mean);
            planes[lumaSize + chromaSize + at] = RedDifference(mean);
        }
    }
}
