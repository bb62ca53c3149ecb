// gif_writer.cpp -- frames into a GIF: palette, changed rectangle, LZW by giflib
//
// Every frame is drawn over the one before (disposal "do not dispose"), so a
// frame need only store the rectangle in which it differs from the last.
#include "replay/gif_writer.h"

#include <gif_lib.h>        // EGif*: the GIF encoder

#include <algorithm>        // sort, lower_bound, min, max
#include <cmath>            // lround
#include <cstdint>          // uint32_t: packed colours
#include <cstring>          // memcmp, strerror
#include <unordered_map>    // colour counts and the colour-to-index cache
#include <utility>          // pair

constexpr int MaxPaletteSize = 256;

struct GifRect {
    int Left, Top, Width, Height;
};

using ColourCounts = std::unordered_map<std::uint32_t, long>;
using Palette = std::vector<unsigned int>;     // 0xRRGGBB, ascending

// ---- scaling ----

int ScaledSize(int size, double scale)
{
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

// The first source index of each output box, then the end of the last.
static std::vector<int> BoxBounds(int size, int outSize)
{
    std::vector<int> bounds(outSize + 1);
    for (int i = 0; i <= outSize; i++)
        bounds[i] = static_cast<int>(static_cast<long>(i) * size / outSize);
    return bounds;
}

static void AverageBox(const unsigned char* rgb, int width, int x0, int x1, int y0, int y1, unsigned char* out)
{
    long sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++)
            for (int c = 0; c < 3; c++)
                sum[c] += rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
    const long count = static_cast<long>(x1 - x0) * (y1 - y0);
    for (int c = 0; c < 3; c++)
        out[c] = static_cast<unsigned char>((sum[c] + count / 2) / count);
}

void ScalePicture(const unsigned char* rgb, int width, int height, int outWidth, int outHeight,
                  std::vector<unsigned char>& scaled)
{
    scaled.resize(static_cast<size_t>(outWidth) * outHeight * 3);
    const std::vector<int> columns = BoxBounds(width, outWidth);
    const std::vector<int> rows = BoxBounds(height, outHeight);
    for (int y = 0; y < outHeight; y++)
        for (int x = 0; x < outWidth; x++)
            AverageBox(rgb, width, columns[x], columns[x + 1], rows[y], rows[y + 1],
                       &scaled[(static_cast<size_t>(y) * outWidth + x) * 3]);
}

// ---- timing ----

// Hundredths of a second, rounded, from the GIF's start to the end of n kept frames.
static long GifTime(long n, long every)
{
    return (n * every * 100 + GifFramesPerSecond / 2) / GifFramesPerSecond;
}

int GifFrameDelay(long index, long every)
{
    return static_cast<int>(GifTime(index + 1, every) - GifTime(index, every));
}

// ---- colours ----

static std::uint32_t PixelColour(const unsigned char* pixel)
{
    return static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
}

// Calls f with the colour of every pixel of rect, row by row.
template <typename F>
static void ForEachColour(const unsigned char* rgb, int width, const GifRect& rect, F f)
{
    for (int y = rect.Top; y < rect.Top + rect.Height; y++)
        for (int x = rect.Left; x < rect.Left + rect.Width; x++)
            f(PixelColour(&rgb[(static_cast<size_t>(y) * width + x) * 3]));
}

// Counts runs of one colour, so flat areas cost one lookup a run.
static ColourCounts CountColours(const unsigned char* rgb, int width, const GifRect& rect)
{
    ColourCounts counts;
    std::uint32_t last = 0;
    long run = 0;
    ForEachColour(rgb, width, rect, [&](std::uint32_t colour) {
        if (colour != last && run > 0) {
            counts[last] += run;
            run = 0;
        }
        last = colour;
        run++;
    });
    counts[last] += run;
    return counts;
}

// All the colours when they fit, else the most frequent.
static Palette ChoosePalette(const ColourCounts& counts)
{
    std::vector<std::pair<long, std::uint32_t>> byCount;
    for (const auto& entry : counts)
        byCount.emplace_back(-entry.second, entry.first);     // more frequent first, then the lower colour
    const size_t kept = std::min(byCount.size(), static_cast<size_t>(MaxPaletteSize));
    std::partial_sort(byCount.begin(), byCount.begin() + kept, byCount.end());
    Palette palette;
    for (size_t i = 0; i < kept; i++)
        palette.push_back(byCount[i].second);
    std::sort(palette.begin(), palette.end());
    return palette;
}

static bool PaletteHolds(const Palette& palette, const ColourCounts& counts)
{
    for (const auto& entry : counts)
        if (!std::binary_search(palette.begin(), palette.end(), entry.first))
            return false;
    return true;
}

static long ColourDistance(std::uint32_t a, std::uint32_t b)
{
    long sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const long d = static_cast<long>((a >> shift) & 0xff) - static_cast<long>((b >> shift) & 0xff);
        sum += d * d;
    }
    return sum;
}

// The colour's own entry, else the nearest; ties go to the lower index.
static int PaletteIndex(const Palette& palette, std::uint32_t colour)
{
    const auto exact = std::lower_bound(palette.begin(), palette.end(), colour);
    if (exact != palette.end() && *exact == colour)
        return static_cast<int>(exact - palette.begin());
    int best = 0;
    for (int i = 1; i < static_cast<int>(palette.size()); i++)
        if (ColourDistance(palette[i], colour) < ColourDistance(palette[best], colour))
            best = i;
    return best;
}

// One palette index per pixel of rect; a pixel like the last one costs no lookup.
static std::vector<GifPixelType> IndexPixels(const unsigned char* rgb, int width, const GifRect& rect,
                                             const Palette& palette)
{
    std::vector<GifPixelType> indices;
    indices.reserve(static_cast<size_t>(rect.Width) * rect.Height);
    std::unordered_map<std::uint32_t, GifPixelType> known;
    std::uint32_t last = 0;
    GifPixelType lastIndex = static_cast<GifPixelType>(PaletteIndex(palette, 0));
    ForEachColour(rgb, width, rect, [&](std::uint32_t colour) {
        if (colour != last) {
            auto found = known.find(colour);
            if (found == known.end())
                found = known.emplace(colour, static_cast<GifPixelType>(PaletteIndex(palette, colour))).first;
            last = colour;
            lastIndex = found->second;
        }
        indices.push_back(lastIndex);
    });
    return indices;
}

// giflib's colour map: a power of two of at least 2 entries, the rest black.
static ColorMapObject* MakeColourMap(const Palette& palette)
{
    const int size = 1 << GifBitSize(std::max(2, static_cast<int>(palette.size())));
    std::vector<GifColorType> colours(size, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); i++)
        colours[i] = {static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                      static_cast<GifByteType>(palette[i])};
    return GifMakeMapObject(size, colours.data());
}

// ---- the changed rectangle ----

static bool RowsDiffer(const std::vector<unsigned char>& a, const unsigned char* b, int width, int y)
{
    const size_t row = static_cast<size_t>(width) * 3;
    return memcmp(&a[y * row], &b[y * row], row) != 0;
}

static bool ColumnDiffers(const std::vector<unsigned char>& a, const unsigned char* b, int width, int x, int top,
                          int bottom)
{
    for (int y = top; y <= bottom; y++) {
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        if (memcmp(&a[at], &b[at], 3) != 0)
            return true;
    }
    return false;
}

// The bounding box of the pixels that differ from the last frame; one pixel
// when none does, since a GIF image is never empty.
static GifRect ChangedRect(const GifWriter& gif, const unsigned char* rgb)
{
    int top = 0, bottom = gif.Height - 1, left = 0, right = gif.Width - 1;
    while (top <= bottom && !RowsDiffer(gif.Previous, rgb, gif.Width, top))
        top++;
    if (top > bottom)
        return {0, 0, 1, 1};
    while (!RowsDiffer(gif.Previous, rgb, gif.Width, bottom))
        bottom--;
    while (!ColumnDiffers(gif.Previous, rgb, gif.Width, left, top, bottom))
        left++;
    while (!ColumnDiffers(gif.Previous, rgb, gif.Width, right, top, bottom))
        right--;
    return {left, top, right - left + 1, bottom - top + 1};
}

// ---- writing ----

// giflib's writes go through the output file, which keeps the errno of one that fails.
static int PutGifBytes(GifFileType* file, const GifByteType* bytes, int length)
{
    OutputFile& output = static_cast<GifWriter*>(file->UserData)->Output;
    WriteOutput(output, bytes, static_cast<size_t>(length));
    return output.Error == 0 ? length : 0;
}

static bool GifFailed(GifWriter& gif, const char* what, std::string& error)
{
    const char* reason = gif.Output.Error != 0 ? strerror(gif.Output.Error) : GifErrorString(gif.File->Error);
    error = std::string("cannot write the GIF (") + what + "): " + reason;
    return false;
}

bool OpenGif(GifWriter& gif, const char* path, int width, int height, std::string& error)
{
    std::string reason;
    if (!CreateOutputFile(path, gif.Output, reason)) {
        error = std::string("cannot write '") + path + "': " + reason;
        return false;
    }
    int code = 0;
    gif.File = EGifOpen(&gif, PutGifBytes, &code);
    if (gif.File == nullptr) {
        DiscardOutputFile(gif.Output);
        error = std::string("cannot write '") + path + "': " + GifErrorString(code);
        return false;
    }
    EGifSetGifVersion(gif.File, true);      // GIF89a: delays and the loop
    gif.Width = width;
    gif.Height = height;
    gif.Frames = 0;
    return true;
}

// NETSCAPE2.0 application block: sub-block 1, loop count 0, i.e. for ever.
static bool PutLoopForEver(GifFileType* file)
{
    static const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};
    return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(file, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(file, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(file) == GIF_OK;
}

// The screen takes the first frame's palette, so frames with its colours need none of their own.
static bool PutScreen(GifWriter& gif, const ColourCounts& counts)
{
    gif.Global = ChoosePalette(counts);
    ColorMapObject* map = MakeColourMap(gif.Global);
    const bool put = EGifPutScreenDesc(gif.File, gif.Width, gif.Height, 8, 0, map) == GIF_OK;
    GifFreeMapObject(map);
    return put && PutLoopForEver(gif.File);
}

static bool PutDelay(GifFileType* file, int delay)
{
    GraphicsControlBlock control = {DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType bytes[4];
    EGifGCBToExtension(&control, bytes);
    return EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, sizeof bytes, bytes) == GIF_OK;
}

// giflib keeps its own copy of a frame's colour map and forgets it, unfreed,
// when the next frame has none or when the file is closed.
static void DropLastFrameMap(GifFileType* file)
{
    GifFreeMapObject(file->Image.ColorMap);
    file->Image.ColorMap = nullptr;
}

// The rectangle's pixels, on the screen's palette or on one of their own.
static bool PutImage(GifWriter& gif, const unsigned char* rgb, const GifRect& rect, const ColourCounts& counts)
{
    const bool own = !PaletteHolds(gif.Global, counts);
    const Palette palette = own ? ChoosePalette(counts) : gif.Global;
    ColorMapObject* map = own ? MakeColourMap(palette) : nullptr;
    DropLastFrameMap(gif.File);
    const bool put = EGifPutImageDesc(gif.File, rect.Left, rect.Top, rect.Width, rect.Height, false, map) == GIF_OK;
    GifFreeMapObject(map);
    std::vector<GifPixelType> indices = IndexPixels(rgb, gif.Width, rect, palette);
    return put && EGifPutLine(gif.File, indices.data(), static_cast<int>(indices.size())) == GIF_OK;
}

bool AddGifFrame(GifWriter& gif, const unsigned char* rgb, int delay, std::string& error)
{
    const GifRect rect = gif.Frames == 0 ? GifRect{0, 0, gif.Width, gif.Height} : ChangedRect(gif, rgb);
    const ColourCounts counts = CountColours(rgb, gif.Width, rect);
    if (gif.Frames == 0 && !PutScreen(gif, counts))
        return GifFailed(gif, "screen", error);
    if (!PutDelay(gif.File, delay))
        return GifFailed(gif, "delay", error);
    if (!PutImage(gif, rgb, rect, counts))
        return GifFailed(gif, "image", error);
    gif.Previous.assign(rgb, rgb + static_cast<size_t>(gif.Width) * gif.Height * 3);
    gif.Frames++;
    return true;
}

// giflib frees the file's record whatever happens; the trailer's write
// shows in the output file's error.
static bool FinishGifRecord(GifWriter& gif, std::string& error)
{
    DropLastFrameMap(gif.File);
    int code = 0;
    const bool closed = EGifCloseFile(gif.File, &code) == GIF_OK;
    gif.File = nullptr;
    if (!closed)
        error = std::string("cannot finish the GIF: ") + GifErrorString(code);
    return closed;
}

bool CloseGif(GifWriter& gif, std::string& error)
{
    if (gif.File == nullptr)
        return true;
    const std::string target = gif.Output.Target;
    if (!FinishGifRecord(gif, error)) {
        DiscardOutputFile(gif.Output);
        return false;
    }
    std::string reason;
    if (!CommitOutputFile(gif.Output, reason)) {
        error = "cannot write '" + target + "': " + reason;
        return false;
    }
    return true;
}

void AbandonGif(GifWriter& gif)
{
    if (gif.File == nullptr)
        return;
    std::string ignored;
    FinishGifRecord(gif, ignored);
    DiscardOutputFile(gif.Output);
}
