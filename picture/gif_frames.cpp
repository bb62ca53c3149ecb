// gif_frames.cpp -- the GIF's frames: box filter, timing, palette, changed rectangle
#include "picture/gif_frames.h"

#include <algorithm>    // sort, partial_sort, lower_bound, max, min, copy_n, fill_n
#include <cmath>        // lround
#include <cstring>      // memcmp
#include <utility>      // pair, swap

// ---- scaling ----

int ScaledSize(int size, double scale)
{
    return std::max(1, static_cast<int>(std::lround(size * scale)));
}

// Row y of the picture counted from its top.
static const unsigned char* SourceRow(const PictureSource& source, int y)
{
    const int row = source.BottomUp ? source.Height - 1 - y : y;
    return source.Pixels + static_cast<size_t>(row) * source.Width * source.Channels;
}

// The first source index of each output box, then the end of the last.
static std::vector<int> BoxBounds(int size, int outSize)
{
    std::vector<int> bounds(outSize + 1);
    for (int i = 0; i <= outSize; i++)
        bounds[i] = static_cast<int>(static_cast<long>(i) * size / outSize);
    return bounds;
}

// The offset of red in a source pixel; green is in the middle, blue on red's other side.
static int RedAt(const PictureSource& source)
{
    return source.Bgr ? 2 : 0;
}

static void AverageBox(const PictureSource& source, int x0, int x1, int y0, int y1, unsigned char* out)
{
    const int order[3] = {RedAt(source), 1, 2 - RedAt(source)};
    long sum[3] = {0, 0, 0};
    for (int y = y0; y < y1; y++) {
        const unsigned char* pixel = SourceRow(source, y) + static_cast<size_t>(x0) * source.Channels;
        for (int x = x0; x < x1; x++, pixel += source.Channels)
            for (int c = 0; c < 3; c++)
                sum[c] += pixel[c];
    }
    const long count = static_cast<long>(x1 - x0) * (y1 - y0);
    for (int c = 0; c < 3; c++)
        out[c] = static_cast<unsigned char>((sum[order[c]] + count / 2) / count);
}

static void ScaleByBoxBounds(const PictureSource& source, int outWidth, int outHeight, unsigned char* out)
{
    const std::vector<int> columns = BoxBounds(source.Width, outWidth);
    const std::vector<int> rows = BoxBounds(source.Height, outHeight);
    for (int y = 0; y < outHeight; y++)
        for (int x = 0; x < outWidth; x++, out += 3)
            AverageBox(source, columns[x], columns[x + 1], rows[y], rows[y + 1], out);
}

// The row loops of each layout, the offsets known to the compiler.

// One row's pixels, red first and the alpha left out: Step bytes a pixel, red at Red.
template <int Step, int Red>
static void CopyRow(const unsigned char* pixel, int width, unsigned char* out)
{
    for (int x = 0; x < width; x++, pixel += Step, out += 3) {
        out[0] = pixel[Red];
        out[1] = pixel[1];
        out[2] = pixel[2 - Red];
    }
}

// (a + b + c + d + 2) >> 2 is the general rounding for a box of 4.
template <int Step>
static unsigned char HalfBox(const unsigned char* upper, const unsigned char* lower)
{
    return static_cast<unsigned char>((upper[0] + upper[Step] + lower[0] + lower[Step] + 2) >> 2);
}

// Boxes of 2 x 2 from two rows.
template <int Step, int Red>
static void HalveRows(const unsigned char* upper, const unsigned char* lower, int outWidth, unsigned char* out)
{
    for (int x = 0; x < outWidth; x++, upper += 2 * Step, lower += 2 * Step, out += 3) {
        out[0] = HalfBox<Step>(upper + Red, lower + Red);
        out[1] = HalfBox<Step>(upper + 1, lower + 1);
        out[2] = HalfBox<Step>(upper + 2 - Red, lower + 2 - Red);
    }
}

struct RowLoops {
    void (*copy)(const unsigned char* pixel, int width, unsigned char* out);
    void (*halve)(const unsigned char* upper, const unsigned char* lower, int outWidth, unsigned char* out);
};

template <int Step, int Red>
constexpr RowLoops LoopsOf = {CopyRow<Step, Red>, HalveRows<Step, Red>};

static RowLoops LoopsFor(const PictureSource& source)
{
    if (source.Channels == 3)
        return source.Bgr ? LoopsOf<3, 2> : LoopsOf<3, 0>;
    return source.Bgr ? LoopsOf<4, 2> : LoopsOf<4, 0>;
}

// Each row's colours without the alpha, red first, in the order top-down.
static void CopyPicture(const PictureSource& source, unsigned char* out)
{
    const RowLoops loops = LoopsFor(source);
    const size_t row = static_cast<size_t>(source.Width) * 3;
    for (int y = 0; y < source.Height; y++, out += row) {
        if (source.Channels == 3 && !source.Bgr)
            std::copy_n(SourceRow(source, y), row, out);
        else
            loops.copy(SourceRow(source, y), source.Width, out);
    }
}

static void HalvePicture(const PictureSource& source, int outWidth, int outHeight, unsigned char* out)
{
    const RowLoops loops = LoopsFor(source);
    for (int y = 0; y < outHeight; y++, out += static_cast<size_t>(outWidth) * 3)
        loops.halve(SourceRow(source, 2 * y), SourceRow(source, 2 * y + 1), outWidth, out);
}

void ScalePicture(const PictureSource& source, int outWidth, int outHeight, std::vector<unsigned char>& scaled)
{
    scaled.resize(static_cast<size_t>(outWidth) * outHeight * 3);
    if (outWidth == source.Width && outHeight == source.Height)
        CopyPicture(source, scaled.data());
    else if (outWidth * 2 == source.Width && outHeight * 2 == source.Height)
        HalvePicture(source, outWidth, outHeight, scaled.data());
    else
        ScaleByBoxBounds(source, outWidth, outHeight, scaled.data());
}

// ---- timing ----

long GifTime(long n, long every)
{
    return (n * every * 100 + GifFramesPerSecond / 2) / GifFramesPerSecond;
}

// ---- colours ----

constexpr std::uint32_t EmptyColour = 0xffffffff;   // no 0xRRGGBB colour: marks a free slot
constexpr size_t        FirstTableSize = 1024;      // slots; a picture of the puzzle has a few hundred colours

static std::uint32_t PixelColour(const unsigned char* pixel)
{
    return static_cast<std::uint32_t>(pixel[0]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 | pixel[2];
}

static size_t ColourSlot(const ColourTable& table, std::uint32_t colour)
{
    const size_t mask = table.Keys.size() - 1;
    size_t slot = (colour * 2654435761u) & mask;
    while (table.Keys[slot] != colour && table.Keys[slot] != EmptyColour)
        slot = (slot + 1) & mask;
    return slot;
}

static void ClearColours(ColourTable& table)
{
    if (table.Keys.empty()) {
        table.Keys.assign(FirstTableSize, EmptyColour);
        table.Values.assign(FirstTableSize, 0);
    }
    for (size_t slot : table.Used)
        table.Keys[slot] = EmptyColour;
    table.Used.clear();
}

// Twice the slots once half are in use, the entries in the order they came.
static void GrowColours(ColourTable& table)
{
    std::vector<std::pair<std::uint32_t, long>> entries;
    for (size_t slot : table.Used)
        entries.emplace_back(table.Keys[slot], table.Values[slot]);
    table.Keys.assign(table.Keys.size() * 2, EmptyColour);
    table.Values.assign(table.Keys.size(), 0);
    table.Used.clear();
    for (const auto& entry : entries) {
        const size_t slot = ColourSlot(table, entry.first);
        table.Keys[slot] = entry.first;
        table.Values[slot] = entry.second;
        table.Used.push_back(slot);
    }
}

static void AddColourCount(ColourTable& table, std::uint32_t colour, long count)
{
    size_t slot = ColourSlot(table, colour);
    if (table.Keys[slot] == EmptyColour) {
        if (table.Used.size() * 2 >= table.Keys.size()) {
            GrowColours(table);
            slot = ColourSlot(table, colour);
        }
        table.Keys[slot] = colour;
        table.Values[slot] = 0;
        table.Used.push_back(slot);
    }
    table.Values[slot] += count;
}

// The image's rectangle, row after row, as runs of one colour: flat areas
// cost one count and one lookup a run.
static void ReadRuns(const unsigned char* rgb, int width, const GifImage& image, std::vector<ColourRun>& runs)
{
    runs.clear();
    ColourRun run = {EmptyColour, 0};
    for (int y = image.Top; y < image.Top + image.Height; y++) {
        const unsigned char* pixel = &rgb[(static_cast<size_t>(y) * width + image.Left) * 3];
        for (int x = 0; x < image.Width; x++, pixel += 3) {
            const std::uint32_t colour = PixelColour(pixel);
            if (colour == run.Colour) {
                run.Length++;
                continue;
            }
            if (run.Length > 0)
                runs.push_back(run);
            run = {colour, 1};
        }
    }
    runs.push_back(run);
}

static void CountColours(ColourTable& table, const std::vector<ColourRun>& runs)
{
    ClearColours(table);
    for (const ColourRun& run : runs)
        AddColourCount(table, run.Colour, run.Length);
}

// All the colours when they fit, else the most frequent.
static GifPalette ChoosePalette(const ColourTable& table)
{
    std::vector<std::pair<long, std::uint32_t>> byCount;
    for (size_t slot : table.Used)
        byCount.emplace_back(-table.Values[slot], table.Keys[slot]);  // more frequent first, then the lower colour
    const size_t kept = std::min(byCount.size(), static_cast<size_t>(MaxGifPalette));
    std::partial_sort(byCount.begin(), byCount.begin() + kept, byCount.end());
    GifPalette palette;
    for (size_t i = 0; i < kept; i++)
        palette.push_back(byCount[i].second);
    std::sort(palette.begin(), palette.end());
    return palette;
}

static bool PaletteHolds(const GifPalette& palette, const ColourTable& table)
{
    for (size_t slot : table.Used)
        if (!std::binary_search(palette.begin(), palette.end(), table.Keys[slot]))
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
static int PaletteIndex(const GifPalette& palette, std::uint32_t colour)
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

// One palette index per pixel; the table's counts become each colour's index.
static void IndexPixels(ColourTable& table, const std::vector<ColourRun>& runs, GifImage& image)
{
    for (size_t slot : table.Used)
        table.Values[slot] = PaletteIndex(image.Colours, table.Keys[slot]);
    image.Indices.resize(static_cast<size_t>(image.Width) * image.Height);
    unsigned char* index = image.Indices.data();
    for (const ColourRun& run : runs) {
        const auto value = static_cast<unsigned char>(table.Values[ColourSlot(table, run.Colour)]);
        index = std::fill_n(index, run.Length, value);
    }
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

// The bounding box of the pixels that differ from the last image's picture;
// one pixel when none does, since a GIF image is never empty.
static void ChangedRect(const GifFrames& frames, const unsigned char* rgb, GifImage& image)
{
    int top = 0, bottom = frames.Height - 1, left = 0, right = frames.Width - 1;
    while (top <= bottom && !RowsDiffer(frames.Previous, rgb, frames.Width, top))
        top++;
    if (top > bottom) {
        image.Left = image.Top = 0;
        image.Width = image.Height = 1;
        return;
    }
    while (!RowsDiffer(frames.Previous, rgb, frames.Width, bottom))
        bottom--;
    while (!ColumnDiffers(frames.Previous, rgb, frames.Width, left, top, bottom))
        left++;
    while (!ColumnDiffers(frames.Previous, rgb, frames.Width, right, top, bottom))
        right--;
    image.Left = left;
    image.Top = top;
    image.Width = right - left + 1;
    image.Height = bottom - top + 1;
}

// ---- the images ----

// The image of rgb after the ones given out; Previous is the caller's to set.
static void FillGifImage(GifFrames& frames, const unsigned char* rgb, int delay, GifImage& image)
{
    if (frames.Images == 0) {
        image.Left = image.Top = 0;
        image.Width = frames.Width;
        image.Height = frames.Height;
    } else {
        ChangedRect(frames, rgb, image);
    }
    image.Delay = delay;
    ReadRuns(rgb, frames.Width, image, frames.Runs);
    CountColours(frames.Colours, frames.Runs);
    if (frames.Images == 0)
        frames.Screen = ChoosePalette(frames.Colours);
    image.OwnPalette = frames.Images > 0 && !PaletteHolds(frames.Screen, frames.Colours);
    image.Colours = image.OwnPalette ? ChoosePalette(frames.Colours) : frames.Screen;
    IndexPixels(frames.Colours, frames.Runs, image);
    frames.Images++;
}

void MakeGifImage(GifFrames& frames, const unsigned char* rgb, int delay, GifImage& image)
{
    FillGifImage(frames, rgb, delay, image);
    frames.Previous.assign(rgb, rgb + static_cast<size_t>(frames.Width) * frames.Height * 3);
}

void StartGifFrames(GifFrames& frames, int width, int height, long every)
{
    frames.Width = width;
    frames.Height = height;
    frames.Every = every;
    frames.Offered = 0;
    frames.HeldCount = 0;
    frames.LatestDropped = false;
    frames.Images = 0;
}

// The image of a held picture, which becomes Previous: picture gets the
// buffer Previous had, of no use but as room for another picture.
static void GiveImage(GifFrames& frames, std::vector<unsigned char>& picture, long from, long to,
                      std::vector<GifImage>& ready)
{
    ready.emplace_back();
    FillGifImage(frames, picture.data(), static_cast<int>(GifTime(to, frames.Every) - GifTime(from, frames.Every)),
                 ready.back());
    std::swap(frames.Previous, picture);
}

void OfferGifFrame(GifFrames& frames, std::vector<unsigned char>& picture, std::vector<GifImage>& ready)
{
    const long n = frames.Offered++;
    const size_t size = picture.size();
    const long last = frames.HeldCount > 0 ? frames.HeldAt[frames.HeldCount - 1] : 0;
    if (n > 0 && GifTime(n, frames.Every) - GifTime(last, frames.Every) < MinGifDelay) {
        std::swap(frames.Latest, picture);
        frames.LatestDropped = true;
    } else {
        if (frames.HeldCount == 2) {
            GiveImage(frames, frames.Held[0], frames.HeldAt[0], frames.HeldAt[1], ready);
            std::swap(frames.Held[0], frames.Held[1]);
            frames.HeldAt[0] = frames.HeldAt[1];
            frames.HeldCount = 1;
        }
        std::swap(frames.Held[frames.HeldCount], picture);
        frames.HeldAt[frames.HeldCount++] = n;
        frames.LatestDropped = false;
    }
    picture.resize(size);
}

void EndGifFrames(GifFrames& frames, std::vector<GifImage>& ready)
{
    if (frames.HeldCount == 0)
        return;
    const long end = frames.Offered;
    std::vector<unsigned char>& last = frames.LatestDropped ? frames.Latest : frames.Held[frames.HeldCount - 1];
    const bool merged = frames.HeldCount == 2 &&
                        GifTime(end, frames.Every) - GifTime(frames.HeldAt[1], frames.Every) < MinGifDelay;
    if (frames.HeldCount == 2 && !merged)
        GiveImage(frames, frames.Held[0], frames.HeldAt[0], frames.HeldAt[1], ready);
    GiveImage(frames, last, frames.HeldAt[merged ? 0 : frames.HeldCount - 1], end, ready);
    frames.HeldCount = 0;
}
