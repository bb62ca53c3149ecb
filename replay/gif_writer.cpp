// gif_writer.cpp -- the images of picture/gif_frames.cpp into a GIF through giflib
//
// Every image is drawn over the one before (disposal "do not dispose"), so an
// image need only store the rectangle in which its frame differs from the last.
#include "replay/gif_writer.h"

#include <gif_lib.h>        // EGif*: the GIF encoder

#include <algorithm>        // max
#include <cstring>          // strerror

// giflib's colour map: a power of two of at least 2 entries, the rest black.
static ColorMapObject* MakeColourMap(const GifPalette& palette)
{
    const int size = 1 << GifBitSize(std::max(2, static_cast<int>(palette.size())));
    std::vector<GifColorType> colours(size, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); i++)
        colours[i] = {static_cast<GifByteType>(palette[i] >> 16), static_cast<GifByteType>(palette[i] >> 8),
                      static_cast<GifByteType>(palette[i])};
    return GifMakeMapObject(size, colours.data());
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

bool OpenGif(GifWriter& gif, const char* path, int width, int height, long every, std::string& error)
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
    StartGifFrames(gif.Frames, width, height, every);
    gif.Ready.clear();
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

// The screen takes the first image's palette, so images with its colours need none of their own.
static bool PutScreen(GifWriter& gif, const GifImage& image)
{
    ColorMapObject* map = MakeColourMap(image.Colours);
    const bool put = EGifPutScreenDesc(gif.File, gif.Frames.Width, gif.Frames.Height, 8, 0, map) == GIF_OK;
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

// giflib keeps its own copy of an image's colour map and forgets it, unfreed,
// when the next image has none or when the file is closed.
static void DropLastImageMap(GifFileType* file)
{
    GifFreeMapObject(file->Image.ColorMap);
    file->Image.ColorMap = nullptr;
}

static bool PutImage(GifWriter& gif, GifImage& image)
{
    ColorMapObject* map = image.OwnPalette ? MakeColourMap(image.Colours) : nullptr;
    DropLastImageMap(gif.File);
    const bool put =
        EGifPutImageDesc(gif.File, image.Left, image.Top, image.Width, image.Height, false, map) == GIF_OK;
    GifFreeMapObject(map);
    return put && EGifPutLine(gif.File, image.Indices.data(), static_cast<int>(image.Indices.size())) == GIF_OK;
}

// The first image written also writes the screen.
static bool WriteImage(GifWriter& gif, GifImage& image, bool first, std::string& error)
{
    if (first && !PutScreen(gif, image))
        return GifFailed(gif, "screen", error);
    if (!PutDelay(gif.File, image.Delay))
        return GifFailed(gif, "delay", error);
    if (!PutImage(gif, image))
        return GifFailed(gif, "image", error);
    return true;
}

static bool WriteReadyImages(GifWriter& gif, long imagesBefore, std::string& error)
{
    bool written = true;
    for (size_t i = 0; i < gif.Ready.size() && written; i++)
        written = WriteImage(gif, gif.Ready[i], imagesBefore + static_cast<long>(i) == 0, error);
    gif.Ready.clear();
    return written;
}

bool AddGifFrame(GifWriter& gif, const unsigned char* rgb, int delay, std::string& error)
{
    const long before = gif.Frames.Images;
    gif.Ready.emplace_back();
    MakeGifImage(gif.Frames, rgb, delay, gif.Ready.back());
    return WriteReadyImages(gif, before, error);
}

bool AddGifPicture(GifWriter& gif, const PictureSource& source, std::string& error)
{
    ScalePicture(source, gif.Frames.Width, gif.Frames.Height, gif.Scaled);
    return AddScaledGifPicture(gif, gif.Scaled, error);
}

bool AddScaledGifPicture(GifWriter& gif, std::vector<unsigned char>& scaled, std::string& error)
{
    const long before = gif.Frames.Images;
    OfferGifFrame(gif.Frames, scaled, gif.Ready);
    return WriteReadyImages(gif, before, error);
}

// giflib frees the file's record whatever happens; the trailer's write
// shows in the output file's error.
static bool FinishGifRecord(GifWriter& gif, std::string& error)
{
    DropLastImageMap(gif.File);
    int code = 0;
    const bool closed = EGifCloseFile(gif.File, &code) == GIF_OK;
    gif.File = nullptr;
    if (!closed)
        error = std::string("cannot finish the GIF: ") + GifErrorString(code);
    return closed;
}

static bool WriteHeldImages(GifWriter& gif, std::string& error)
{
    const long before = gif.Frames.Images;
    EndGifFrames(gif.Frames, gif.Ready);
    return WriteReadyImages(gif, before, error);
}

bool CloseGif(GifWriter& gif, std::string& error)
{
    if (gif.File == nullptr)
        return true;
    const std::string target = gif.Output.Target;
    if (!WriteHeldImages(gif, error)) {
        AbandonGif(gif);
        return false;
    }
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
