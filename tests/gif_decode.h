// gif_decode.h -- a GIF read back whole through giflib, for the tests
#pragma once

#include <string>
#include <vector>

struct DecodedRect {
    int Left, Top, Width, Height;
};

struct DecodedGif {
    int                                     Width = 0;      // the screen, pixels
    int                                     Height = 0;
    bool                                    LoopsForEver = false;   // NETSCAPE2.0 loop count 0 before the first image
    std::vector<int>                        Delays;         // hundredths of a second, one a frame
    std::vector<DecodedRect>                Rects;          // where each frame's image lies
    std::vector<bool>                       OwnPalette;     // the frame has a colour map of its own
    std::vector<std::vector<unsigned char>> Frames;         // the screen after each frame, top-down RGB
};

// Reads and composes every frame; frames must keep what lies under them
// (no disposal other than "do not dispose" or none). On failure returns
// false with a reason.
bool DecodeGif(const std::string& path, DecodedGif& gif, std::string& error);
