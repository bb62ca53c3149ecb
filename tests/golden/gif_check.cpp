// gif_check.cpp -- checks a GIF that vantor-replay wrote against PNG snapshots of the same frames
//
//   gif_check FILE.gif FRAMES WIDTHxHEIGHT DELAYS [INDEX=FILE.png]...
//
// FRAMES is the number of frames, DELAYS the cycle of their delays in
// hundredths ("3,4,3"), or "total=T": every delay at least 2 and their sum
// within one hundredth of T hundredths, or "at-least-2" (FRAMES "-": any
// number of frames);
// each INDEX=FILE.png a composed frame (from 0, -1 the last) that
// must equal the PNG's pixels exactly, or, for a GIF half the PNG's size, the
// rounded means of its 2 x 2 boxes. The GIF must loop for ever.
#include <cstdio>       // printf: what is wrong
#include <string>
#include <vector>

#include "gif_decode.h"
#include "png_read.h"

using Picture = std::vector<unsigned char>;

// Each pixel the rounded mean of a 2 x 2 box, worked out here on its own.
static Picture Halved(const Picture& rgb, int width, int height)
{
    Picture half;
    for (int y = 0; y + 1 < height; y += 2)
        for (int x = 0; x + 1 < width; x += 2)
            for (int c = 0; c < 3; c++) {
                const auto at = [&](int dx, int dy) { return rgb[((y + dy) * width + x + dx) * 3 + c]; };
                half.push_back(static_cast<unsigned char>((at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) / 4));
            }
    return half;
}

static std::vector<int> ParseDelays(const std::string& text)
{
    std::vector<int> delays;
    size_t start = 0;
    for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        delays.push_back(std::stoi(text.substr(start, comma - start)));
    delays.push_back(std::stoi(text.substr(start)));
    return delays;
}

static bool CheckTiming(const DecodedGif& gif, const std::vector<int>& cycle)
{
    for (size_t i = 0; i < gif.Delays.size(); i++)
        if (gif.Delays[i] != cycle[i % cycle.size()]) {
            printf("frame %zu has delay %d, expected %d\n", i, gif.Delays[i], cycle[i % cycle.size()]);
            return false;
        }
    return true;
}

// Browsers show a delay below 2 hundredths as 10. A total below 0: any.
static bool CheckTotal(const DecodedGif& gif, double total)
{
    long sum = 0;
    for (size_t i = 0; i < gif.Delays.size(); i++) {
        if (gif.Delays[i] < 2) {
            printf("frame %zu has delay %d, below 2\n", i, gif.Delays[i]);
            return false;
        }
        sum += gif.Delays[i];
    }
    if (total >= 0 && (sum < total - 1 || sum > total + 1)) {
        printf("the delays add up to %ld, not within 1 of %.2f\n", sum, total);
        return false;
    }
    return true;
}

static bool CheckFrame(const DecodedGif& gif, const std::string& pairing)
{
    const size_t equals = pairing.find('=');
    const long given = std::stol(pairing.substr(0, equals));
    const size_t index = given < 0 ? gif.Frames.size() - 1 : static_cast<size_t>(given);
    const std::string png = pairing.substr(equals + 1);
    int width = 0, height = 0;
    Picture rgb;
    if (!ReadPng(png, width, height, rgb)) {
        printf("cannot read %s\n", png.c_str());
        return false;
    }
    const bool half = width == 2 * gif.Width && height == 2 * gif.Height;
    if (index >= gif.Frames.size() || (!half && (width != gif.Width || height != gif.Height))) {
        printf("no frame %zu of the GIF's size for %s (%d x %d)\n", index, png.c_str(), width, height);
        return false;
    }
    if ((half ? Halved(rgb, width, height) : rgb) != gif.Frames[index]) {
        printf("frame %zu differs from %s%s\n", index, png.c_str(), half ? " halved" : "");
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc < 5) {
        printf("usage: gif_check FILE.gif FRAMES WIDTHxHEIGHT DELAYS [INDEX=FILE.png]...\n");
        return 2;
    }
    DecodedGif gif;
    std::string error;
    if (!DecodeGif(argv[1], gif, error)) {
        printf("%s\n", error.c_str());
        return 1;
    }
    const std::string size = std::to_string(gif.Width) + "x" + std::to_string(gif.Height);
    bool ok = true;
    const bool anyCount = std::string(argv[2]) == "-";
    if ((!anyCount && gif.Frames.size() != std::stoul(argv[2])) || size != argv[3] || !gif.LoopsForEver) {
        printf("%zu frames of %s, looping %s; expected %s frames of %s, looping for ever\n", gif.Frames.size(),
               size.c_str(), gif.LoopsForEver ? "for ever" : "not for ever", argv[2], argv[3]);
        ok = false;
    }
    const std::string delays = argv[4];
    if (delays == "at-least-2")
        ok = CheckTotal(gif, -1) && ok;
    else if (delays.rfind("total=", 0) == 0)
        ok = CheckTotal(gif, std::stod(delays.substr(6))) && ok;
    else
        ok = CheckTiming(gif, ParseDelays(delays)) && ok;
    for (int i = 5; i < argc; i++)
        ok = CheckFrame(gif, argv[i]) && ok;
    return ok ? 0 : 1;
}
