// gif_encoder.h -- a GIF's frames added on threads of their own
//
// The frame cycle hands a picture over as GL read it and draws the next frames
// while the picture is scaled, its colours counted and it is compressed into
// the GIF, on two threads of their own; a hand-over waits only when a few
// pictures are in hand already. The frames go in one at a time, in the order
// handed over, so the GIF's bytes are those of adding them one after another
// on the frame cycle's thread.
// No GL here.
#pragma once

#include <string>
#include <vector>

#include "replay/gif_writer.h"

// Waits while the encoder has its fill of pictures in hand; false with the
// error of a frame handed over before if adding it failed. Otherwise takes
// picture (bottom-up, width x height, as GL reads it: RGB, or BGRA when bgra)
// for AddGifPicture and returns true; picture comes back with some other
// contents of the same size.
bool HandGifPicture(GifWriter& gif, std::vector<unsigned char>& picture, int width, int height, bool bgra,
                    std::string& error);

// Waits until every frame handed over has been added; false with the error
// of one that failed. Call it before closing or dropping the GIF.
bool WaitForGifFrames(std::string& error);
