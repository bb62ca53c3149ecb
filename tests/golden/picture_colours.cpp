// picture_colours.cpp -- two drawings of one frame against a map of their colours
//
//   picture_colours A.png B.png AAAAAA=BBBBBB...
//
// Every pixel of A must show one of the colours AAAAAA and the same pixel of
// B the colour BBBBBB it maps to, each within 1 per channel: the driver
// dithers a colour whose bytes fall half-way. Every colour of the map must
// be found. Prints what is wrong and ends with status 1, else status 0.
#include <png.h>        // png_image_*: the pictures

#include <cstdio>       // printf: what is wrong; sscanf: the map
#include <cstdlib>      // abs
#include <string>
#include <vector>

struct ColourPair {
    unsigned from[3], to[3];
    long found = 0;
};

static bool ReadPng(const char* path, png_uint_32& width, png_uint_32& height, std::vector<unsigned char>& rgb)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0)
        return false;
    image.format = PNG_FORMAT_RGB;
    width = image.width;
    height = image.height;
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

static bool Near(const unsigned char* pixel, const unsigned* colour)
{
    for (int c = 0; c < 3; c++)
        if (abs(static_cast<int>(pixel[c]) - static_cast<int>(colour[c])) > 1)
            return false;
    return true;
}

static bool ReadMap(int count, char** words, std::vector<ColourPair>& map)
{
    for (int i = 0; i < count; i++) {
        ColourPair pair;
        if (sscanf(words[i], "%2x%2x%2x=%2x%2x%2x", &pair.from[0], &pair.from[1], &pair.from[2], &pair.to[0],
                   &pair.to[1], &pair.to[2]) != 6)
            return false;
        map.push_back(pair);
    }
    return !map.empty();
}

int main(int argc, char** argv)
{
    std::vector<unsigned char> a, b;
    std::vector<ColourPair> map;
    png_uint_32 wa = 0, ha = 0, wb = 0, hb = 0;
    if (argc < 4 || !ReadPng(argv[1], wa, ha, a) || !ReadPng(argv[2], wb, hb, b) || wa != wb || ha != hb ||
        !ReadMap(argc - 3, argv + 3, map)) {
        printf("usage: picture_colours A.png B.png AAAAAA=BBBBBB..., two readable PNG files of one size\n");
        return 1;
    }
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        ColourPair* pair = nullptr;
        for (ColourPair& p : map)
            if (Near(&a[i], p.from))
                pair = &p;
        if (pair == nullptr || !Near(&b[i], pair->to)) {
            printf("pixel %zu: %02x%02x%02x became %02x%02x%02x, which the map does not say\n", i / 3, a[i], a[i + 1],
                   a[i + 2], b[i], b[i + 1], b[i + 2]);
            return 1;
        }
        pair->found++;
    }
    for (const ColourPair& p : map) {
        if (p.found == 0) {
            printf("no pixel of %02x%02x%02x\n", p.from[0], p.from[1], p.from[2]);
            return 1;
        }
    }
    return 0;
}
