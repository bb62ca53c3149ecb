// gif_encoder.cpp -- two worker threads, a few frames in hand at a time
//
// One thread scales each picture to the GIF's size, the other adds the
// scaled pictures to the GIF in turn (colours, indices, compression), so a
// frame's picture is scaled while the one before is compressed.
#include "replay/gif_encoder.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>      // swap: the pictures change hands without a copy

// One being scaled, one being added and three waiting: enough that a frame
// whose GIF image takes longer than the frames around it, or a worker kept
// off the processor for a while, does not hold up the frame cycle. Each holds
// a picture of the window's size.
constexpr int InHand = 5;

struct HandedPicture {
    std::vector<unsigned char> pixels;      // bottom-up, as GL read them
    std::vector<unsigned char> scaled;      // top-down RGB of the GIF's size
    GifWriter*                 gif = nullptr;
    int                        width = 0;
    int                        height = 0;
    bool                       bgra = false;
    int                        gifWidth = 0;
    int                        gifHeight = 0;
};

// Counts of pictures from the first: handed over, then scaled, then added.
// Picture n is in hand[n % InHand] from its hand-over until it is added.
struct GifEncoder {
    std::mutex              lock;
    std::condition_variable changed;
    HandedPicture           hand[InHand];
    long                    handed = 0;
    long                    scaled = 0;
    long                    added = 0;
    bool                    failed = false;     // adding a frame failed; no more are added
    std::string             error;
};

// Made once and never freed: the workers wait on it until the process ends.
static GifEncoder* Encoder = nullptr;

static void ScaleHandedPicture(HandedPicture& p)
{
    const int channels = p.bgra ? 4 : 3;
    ScalePicture({p.pixels.data(), p.width, p.height, channels, true, p.bgra}, p.gifWidth, p.gifHeight, p.scaled);
}

// Each picture in hand is only one thread's at a time, so the work goes on unlocked.
static void ScaleFramesInHand()
{
    GifEncoder& e = *Encoder;
    std::unique_lock<std::mutex> hold(e.lock);
    for (;;) {
        e.changed.wait(hold, [&e] { return e.scaled < e.handed; });
        HandedPicture& picture = e.hand[e.scaled % InHand];
        hold.unlock();
        ScaleHandedPicture(picture);
        hold.lock();
        e.scaled++;
        e.changed.notify_all();
    }
}

static void AddScaledFrames()
{
    GifEncoder& e = *Encoder;
    std::unique_lock<std::mutex> hold(e.lock);
    for (;;) {
        e.changed.wait(hold, [&e] { return e.added < e.scaled; });
        HandedPicture& picture = e.hand[e.added % InHand];
        const bool add = !e.failed;
        hold.unlock();
        std::string error;
        const bool added = !add || AddScaledGifPicture(*picture.gif, picture.scaled, error);
        hold.lock();
        if (!added) {
            e.failed = true;
            e.error = error;
        }
        e.added++;
        e.changed.notify_all();
    }
}

static GifEncoder& StartedEncoder()
{
    if (Encoder == nullptr) {
        Encoder = new GifEncoder;
        std::thread(ScaleFramesInHand).detach();
        std::thread(AddScaledFrames).detach();
    }
    return *Encoder;
}

bool HandGifPicture(GifWriter& gif, std::vector<unsigned char>& picture, int width, int height, bool bgra,
                    std::string& error)
{
    GifEncoder& e = StartedEncoder();
    std::unique_lock<std::mutex> hold(e.lock);
    e.changed.wait(hold, [&e] { return e.handed - e.added < InHand; });
    if (e.failed) {
        error = e.error;
        return false;
    }
    HandedPicture& slot = e.hand[e.handed % InHand];
    std::swap(slot.pixels, picture);
    picture.resize(slot.pixels.size());
    slot.gif = &gif;
    slot.width = width;
    slot.height = height;
    slot.bgra = bgra;
    slot.gifWidth = gif.Frames.Width;
    slot.gifHeight = gif.Frames.Height;
    e.handed++;
    e.changed.notify_all();
    return true;
}

bool WaitForGifFrames(std::string& error)
{
    if (Encoder == nullptr)
        return true;
    GifEncoder& e = *Encoder;
    std::unique_lock<std::mutex> hold(e.lock);
    e.changed.wait(hold, [&e] { return e.added == e.handed; });
    if (e.failed)
        error = e.error;
    return !e.failed;
}
