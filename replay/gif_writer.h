// gif_writer.h -- looping animated GIFs through giflib, one frame at a time
//
// No GL here: pictures are RGB, 8 bits a channel, rows packed. The writer
// keeps a few frames and the screen's palette, however long the GIF grows.
#pragma once

#include <string>
#include <vector>

#include "picture/gif_frames.h"     // the frames' rules: timing, scaling, palette, rectangle
#include "replay/output_path.h"     // OutputFile: the new file the GIF goes to

struct GifFileType;

// giflib keeps the writer's address from OpenGif on: it must not move while open.
struct GifWriter {
    GifFileType*               File = nullptr;  // open from OpenGif to CloseGif or AbandonGif
    OutputFile                 Output;          // the new file beside the target, renamed at CloseGif
    GifFrames                  Frames;          // the frames' size, which are kept, the images given out
    std::vector<GifImage>      Ready;           // images made and not yet written
    std::vector<unsigned char> Scaled;          // the picture scaled to the GIF's size
};

// Starts a GIF of width x height frames in a new file beside path (the
// target is not touched until CloseGif), of a range that takes every
// every-th frame; on failure returns false with a one-line reason.
bool OpenGif(GifWriter& gif, const char* path, int width, int height, long every, std::string& error);

// The range's next frame, scaled to the GIF's size; its image is written
// once its delay is known (GifFrames).
bool AddGifPicture(GifWriter& gif, const PictureSource& source, std::string& error);

// The same for a frame scaled already: scaled is top-down RGB of the GIF's
// size and comes back with some other contents of that size.
bool AddScaledGifPicture(GifWriter& gif, std::vector<unsigned char>& scaled, std::string& error);

// Appends one image of rgb (top-down, the GIF's size) shown for delay
// hundredths of a second, made as MakeGifImage makes it. The first image
// carries the loop for ever.
bool AddGifFrame(GifWriter& gif, const unsigned char* rgb, int delay, std::string& error);

// Writes the frames held back and the end of the GIF, and renames it over
// the target: the GIF holds the frames added so far. On failure the target
// is as it was. Does nothing when none is open.
bool CloseGif(GifWriter& gif, std::string& error);

// Drops the GIF: its new file is removed and the target is as it was.
void AbandonGif(GifWriter& gif);
