// gif_encoder.cpp -- one worker thread, one frame in hand at a time
#include "replay/gif_encoder.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>      // swap: the pictures change hands without a copy

struct GifEncoder {
    std::mutex                 lock;
    std::condition_variable    changed;
    bool                       pending = false;     // a frame is in hand, not yet added
    GifWriter*                 gif = nullptr;
    std::vector<unsigned char> picture;             // bottom-up RGB
    int                        width = 0;
    int                        height = 0;
    bool                       failed = false;      // adding a frame failed; no more are added
    std::string                error;
};

// Made once and never freed: the worker waits on it until the process ends.
static GifEncoder* Encoder = nullptr;

static void AddFramesInHand()
{
    GifEncoder& e = *Encoder;
    std::unique_lock<std::mutex> hold(e.lock);
    for (;;) {
        e.changed.wait(hold, [&e] { return e.pending; });
        hold.unlock();
        std::string error;
        const bool added = AddGifPicture(*e.gif, {e.picture.data(), e.width, e.height, 3, true}, error);
        hold.lock();
        if (!added) {
            e.failed = true;
            e.error = error;
        }
        e.pending = false;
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

bool HandGifPicture(GifWriter& gif, std::vector<unsigned char>& picture, int width, int height, std::string& error)
{
    GifEncoder& e = StartedEncoder();
    std::unique_lock<std::mutex> hold(e.lock);
    e.changed.wait(hold, [&e] { return !e.pending; });
    if (e.failed) {
        error = e.error;
        return false;
    }
    std::swap(e.picture, picture);
    picture.resize(e.picture.size());
    e.gif = &gif;
    e.width = width;
    e.height = height;
    e.pending = true;
    e.changed.notify_all();
    return true;
}

bool WaitForGifFrames(std::string& error)
{
    if (Encoder == nullptr)
        return true;
    GifEncoder& e = *Encoder;
    std::unique_lock<std::mutex> hold(e.lock);
    e.changed.wait(hold, [&e] { return !e.pending; });
    if (e.failed)
        error = e.error;
    return !e.failed;
}
