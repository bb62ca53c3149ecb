// gif_encoder.cpp -- one worker thread, a few frames in hand at a time
#include "replay/gif_encoder.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>      // swap: the pictures change hands without a copy

// Enough that a frame whose GIF image takes longer than the frames around it
// does not hold up the frame cycle; each is a picture of the window's size.
constexpr int InHand = 3;

struct HandedPicture {
    std::vector<unsigned char> pixels;      // bottom-up, as GL read them
    GifWriter*                 gif = nullptr;
    int                        width = 0;
    int                        height = 0;
    bool                       bgra = false;
};

struct GifEncoder {
    std::mutex              lock;
    std::condition_variable changed;
    HandedPicture           hand[InHand];       // a ring: the oldest at first
    int                     first = 0;
    int                     count = 0;          // pictures in hand, not yet added
    bool                    failed = false;     // adding a frame failed; no more are added
    std::string             error;
};

// Made once and never freed: the worker waits on it until the process ends.
static GifEncoder* Encoder = nullptr;

static bool AddHandedPicture(const HandedPicture& p, std::string& error)
{
    const int channels = p.bgra ? 4 : 3;
    return AddGifPicture(*p.gif, {p.pixels.data(), p.width, p.height, channels, true, p.bgra}, error);
}

// The frame cycle touches only the slots out of hand, so the oldest is added unlocked.
static void AddFramesInHand()
{
    GifEncoder& e = *Encoder;
    std::unique_lock<std::mutex> hold(e.lock);
    for (;;) {
        e.changed.wait(hold, [&e] { return e.count > 0; });
        const bool add = !e.failed;
        hold.unlock();
        std::string error;
        const bool added = !add || AddHandedPicture(e.hand[e.first], error);
        hold.lock();
        if (!added) {
            e.failed = true;
            e.error = error;
        }
        e.first = (e.first + 1) % InHand;
        e.count--;
        e.changed.notify_all();
    }
}

static GifEncoder& StartedEncoder()
{
    if (Encoder == nullptr) {
        Encoder = new GifEncoder;
        std::thread(AddFramesInHand).detach();
    }
    return *Encoder;
}

bool HandGifPicture(GifWriter& gif, std::vector<unsigned char>& picture, int width, int height, bool bgra,
                    std::string& error)
{
    GifEncoder& e = StartedEncoder();
    std::unique_lock<std::mutex> hold(e.lock);
    e.changed.wait(hold, [&e] { return e.count < InHand; });
    if (e.failed) {
        error = e.error;
        return false;
    }
    HandedPicture& slot = e.hand[(e.first + e.count) % InHand];
    std::swap(slot.pixels, picture);
    picture.resize(slot.pixels.size());
    slot.gif = &gif;
    slot.width = width;
    slot.height = height;
    slot.bgra = bgra;
    e.count++;
    e.changed.notify_all();
    return true;
}

bool WaitForGifFrames(std::string& error)
{
    if (Encoder == nullptr)
        return true;
    GifEncoder& e = *Encoder;
    std::unique_lock<std::mutex> hold(e.lock);
    e.changed.wait(hold, [&e] { return e.count == 0; });
    if (e.failed)
        error = e.error;
    return !e.failed;
}
