// gif_writer.h -- looping animated GIFs through giflib, one frame at a time
//
// No GL here: pictures are top-down RGB, 8 bits a channel, rows packed. The
// writer keeps one frame and its palette, however long the GIF grows.
#pragma once

#include <string>
#include <vector>

#include "replay/output_path.h"     // OutputFile: the new file the GIF goes to

struct GifFileType;

// ---- scaling ----

int ScaledSize(int size, double scale);     // size * scale rounded to the nearest, at least 1

// Box filter down to outWidth x outHeight (each no larger than the source):
// an output pixel is the rounded mean of the source pixels of its box,
// columns x * width / outWidth up to (x + 1) * width / outWidth exclusive,
// in whole pixels, and rows likewise. Equal sizes copy the picture.
void ScalePicture(const unsigned char* rgb, int width, int height, int outWidth, int outHeight,
                  std::vector<unsigned char>& scaled);

// ---- timing ----

constexpr int  GifFramesPerSecond = 60;     // the speed a desktop with a 60 Hz screen shows
constexpr long MaxGifEvery = 39321;         // keeps a frame's delay within the GIF's 16 bits

// Delay in hundredths of a second of kept frame index (from 0) when every
// every-th frame is kept: the frames up to and after it end at every / 60 s
// steps, each rounded to the nearest hundredth, so that rounding never adds up.
int GifFrameDelay(long index, long every);

// ---- the writer ----

// giflib keeps the writer's address from OpenGif on: it must not move while open.
struct GifWriter {
    GifFileType*               File = nullptr;  // open from OpenGif to CloseGif or AbandonGif
    OutputFile                 Output;          // the new file beside the target, renamed at CloseGif
    int                        Width = 0;       // every frame's size, pixels
    int                        Height = 0;
    long                       Frames = 0;      // frames added so far
    std::vector<unsigned char> Previous;        // the last frame added
    std::vector<unsigned int>  Global;          // the screen's palette, 0xRRGGBB ascending: the first frame's
};

// Starts a GIF of width x height frames in a new file beside path (the
// target is not touched until CloseGif); on failure returns false with a
// one-line reason.
bool OpenGif(GifWriter& gif, const char* path, int width, int height, std::string& error);

// Appends one frame shown for delay hundredths of a second. Its palette holds
// its exact colours; with more than 256 it keeps the 256 most frequent (ties
// to the lower 0xRRGGBB) and shows each other colour as the nearest of them
// (RGB distance, ties to the lower). After the first frame only the rectangle
// that changed is stored, drawn over the frame before; with no change, one
// pixel. The first frame carries the loop for ever.
bool AddGifFrame(GifWriter& gif, const unsigned char* rgb, int delay, std::string& error);

// Writes the end of the GIF and renames it over the target: the GIF holds
// the frames added so far. On failure the target is as it was. Does nothing
// when none is open.
bool CloseGif(GifWriter& gif, std::string& error);

// Drops the GIF: its new file is removed and the target is as it was.
void AbandonGif(GifWriter& gif);
