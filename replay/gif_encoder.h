// gif_encoder.h -- a GIF's frames added on a thread of their own
//
// The frame cycle hands a picture over as GL read it and draws the next frame
// while the picture is scaled, its colours counted and it is compressed into
// the GIF; the next hand-over first waits for it. The frames go in one at a
// time, in the order handed over, so the GIF's bytes are those of adding them
// one after another on the frame cycle's thread.
// No GL here.
#pragma once

#include <string>
#include <vector>

#include "replay/gif_writer.h"

// Waits until the frame handed over before has been added; false with that
// frame's error if adding it failed. Otherwise takes picture (bottom-up RGB,
// width x height, as GL reads it) for AddGifPicture and returns true at once;
// picture comes back with some other contents of the same size.
bool HandGifPicture(GifWriter& gif, std::vector<unsigned char>& picture, int width, int height, std::string& error);

// Waits until every frame handed over has been added; false with the error
// of one that failed. Call it before closing or dropping the GIF.
bool WaitForGifFrames(std::string& error);
