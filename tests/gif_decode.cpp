// gif_decode.cpp -- composing a GIF's frames as a viewer shows them
#include "gif_decode.h"

#include <gif_lib.h>    // DGif*: the decoder

#include <cstring>      // memcmp: the loop block's name

// Decodes a GIF with giflib and stores, for each frame, the full RGB screen as it looks once that
// frame is painted over the earlier ones. DecodeGif opens and reads the file, looks for the loop
// block on the first image, then has ComposeFrames paint the images in order on one shared screen.
// A failure gives false and a message in error.
static bool LoopsForEver(const SavedImage& first)
{
    // The name and its data are neighbouring blocks, so the search works on pairs and stops one
    // short of the end.
    for (int i = 0; i + 1 < first.ExtensionBlockCount; i++) {
        const ExtensionBlock& name = first.ExtensionBlocks[i];
        const ExtensionBlock& loop = first.ExtensionBlocks[i + 1];
        // The last two bytes are the repeat count, low byte first: 0, 0 means endless, while 3, 0
        // is three repeats and gives false.
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && loop.ByteCount == 3 && loop.Bytes[0] == 1)
            return loop.Bytes[1] == 0 && loop.Bytes[2] == 0;
    }
    return false;
}

// Paints one image over the screen; false when it does not fit on it.
static bool PaintImage(const GifFileType* file, const SavedImage& image, int transparent,
                       std::vector<unsigned char>& screen)
{
    const GifImageDesc& d = image.ImageDesc;
    // An image's own colour map takes precedence over the file's.
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : file->SColorMap;
    if (map == nullptr || d.Left < 0 || d.Top < 0 || d.Left + d.Width > file->SWidth ||
        d.Top + d.Height > file->SHeight)
        return false;
    for (int y = 0; y < d.Height; y++)
        for (int x = 0; x < d.Width; x++) {
            const int index = image.RasterBits[y * d.Width + x];
            // Skipped pixels keep what earlier frames painted. With no transparent colour the
            // value is -1, which no index equals.
            if (index == transparent || index >= map->ColorCount)
                continue;
            // On a screen 10 wide, the first pixel of an image at left 2, top 1 lies at (1 * 10 +
            // 2) * 3 = 36.
            unsigned char* pixel = &screen[((d.Top + y) * static_cast<size_t>(file->SWidth) + d.Left + x) * 3];
            pixel[0] = map->Colors[index].Red;
            pixel[1] = map->Colors[index].Green;
            pixel[2] = map->Colors[index].Blue;
        }
    return true;
}

static bool ComposeFrames(GifFileType* file, DecodedGif& gif, std::string& error)
{
    std::vector<unsigned char> screen(static_cast<size_t>(gif.Width) * gif.Height * 3, 0);
    for (int i = 0; i < file->ImageCount; i++) {
        // These values hold for a frame that has no graphics control block.
        GraphicsControlBlock control = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(file, i, &control);
        // Both accepted modes leave the painted pixels in place, which is what lets one screen
        // carry over to the next frame.
        if (control.DisposalMode != DISPOSAL_UNSPECIFIED && control.DisposalMode != DISPOSE_DO_NOT) {
            error = "frame " + std::to_string(i) + " has disposal " + std::to_string(control.DisposalMode);
            return false;
        }
        const SavedImage& image = file->SavedImages[i];
        if (!PaintImage(file, image, control.TransparentColor, screen)) {
            error = "frame " + std::to_string(i) + " has no colour map or lies off the screen";
            return false;
        }
        const GifImageDesc& d = image.ImageDesc;
        // Appended only after a successful paint, so the per-frame vectors keep equal lengths.
        gif.Delays.push_back(control.DelayTime);
        gif.Rects.push_back({d.Left, d.Top, d.Width, d.Height});
        gif.OwnPalette.push_back(d.ColorMap != nullptr);
        // Stores a copy, as later frames go on painting the same screen.
        gif.Frames.push_back(screen);
    }
    return true;
}

bool DecodeGif(const std::string& path, DecodedGif& gif, std::string& error)
{
    int code = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &code);
    if (file == nullptr) {
        error = path + ": " + GifErrorString(code);
        return false;
    }
    bool ok = DGifSlurp(file) == GIF_OK;
    if (!ok)
        error = path + ": " + GifErrorString(file->Error);
    // Drops earlier content once the file has opened; if opening fails, gif is left untouched.
    gif = DecodedGif();
    gif.Width = file->SWidth;
    gif.Height = file->SHeight;
    if (ok && file->ImageCount > 0)
        gif.LoopsForEver = LoopsForEver(file->SavedImages[0]);
    // A file that reads well but holds no images succeeds with no frames.
    ok = ok && ComposeFrames(file, gif, error);
    // Comes last because it frees the images that composing reads, and runs after failures too.
    DGifCloseFile(file, &code);
    return ok;
}
