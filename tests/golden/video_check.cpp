// video_check.cpp -- decodes a video that vantor-replay wrote and checks it
// against PNG snapshots of the same frames
//
//   video_check FILE CODEC FRAMES WIDTHxHEIGHT EVERY [INDEX=FILE.png]...
//
// The file must hold one video stream of CODEC (libavcodec's name: vp9,
// h264) with FRAMES frames of WIDTH x HEIGHT, frame i (from 0) starting at
// i * EVERY / 60 s and the whole lasting FRAMES * EVERY / 60 s, both within
// the container's time base (a millisecond for WebM, exact for MP4). Each
// INDEX=FILE.png is a decoded frame that must be near the PNG's pixels: a
// mean difference of at most MaxMeanDifference a channel and at most
// MaxOffShare of the pixels' luma off by more than FarDifference.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>    // min, max
#include <cmath>        // fabs, lround
#include <cstdio>       // printf: what is wrong, and the differences
#include <cstdlib>      // strtol
#include <map>
#include <string>
#include <vector>

#include "png_read.h"

using Picture = std::vector<unsigned char>;

constexpr double MaxMeanDifference = 1.5;
constexpr int    FarDifference = 24;
constexpr double MaxOffShare = 0.001;
constexpr double WebmTick = 0.001;      // seconds: Matroska's default time base

struct Expected {
    std::string codec;
    long frames = 0;
    int width = 0;
    int height = 0;
    long every = 0;
    std::map<long, std::string> snapshots;  // frame index to PNG path
};

static bool ParseArguments(int argc, char** argv, Expected& expected)
{
    if (argc < 6 || sscanf(argv[4], "%dx%d", &expected.width, &expected.height) != 2)
        return false;
    expected.codec = argv[2];
    expected.frames = strtol(argv[3], nullptr, 10);
    expected.every = strtol(argv[5], nullptr, 10);
    for (int i = 6; i < argc; i++) {
        const std::string shot = argv[i];
        const size_t equals = shot.find('=');
        if (equals == std::string::npos)
            return false;
        expected.snapshots[strtol(shot.c_str(), nullptr, 10)] = shot.substr(equals + 1);
    }
    return expected.frames > 0 && expected.every > 0;
}

static unsigned char Clamped(double value)
{
    return static_cast<unsigned char>(std::lround(std::min(255.0, std::max(0.0, value))));
}

// The decoded 4:2:0 frame as RGB by the BT.601 matrix in studio range, the
// one the replay wrote, each chroma sample over its 2 x 2 pixels. Worked out
// here rather than by libswscale, whose conversion back is off by a level
// or two on flat colours.
static Picture ToRgb(const AVFrame* frame)
{
    Picture rgb(static_cast<size_t>(frame->width) * frame->height * 3);
    for (int y = 0; y < frame->height; y++) {
        for (int x = 0; x < frame->width; x++) {
            const double luma = 1.164383 * (frame->data[0][y * frame->linesize[0] + x] - 16);
            const double u = frame->data[1][y / 2 * frame->linesize[1] + x / 2] - 128;
            const double v = frame->data[2][y / 2 * frame->linesize[2] + x / 2] - 128;
            unsigned char* pixel = &rgb[(static_cast<size_t>(y) * frame->width + x) * 3];
            pixel[0] = Clamped(luma + 1.596027 * v);
            pixel[1] = Clamped(luma - 0.391762 * u - 0.812968 * v);
            pixel[2] = Clamped(luma + 2.017232 * u);
        }
    }
    return rgb;
}

static int Failures = 0;

static void Fail(const std::string& what)
{
    printf("FAIL: %s\n", what.c_str());
    Failures++;
}

// BT.601 studio-range luma of a pixel, as the replay's conversion makes it.
static double Luma(const unsigned char* rgb)
{
    return 16.0 + (65.481 * rgb[0] + 128.553 * rgb[1] + 24.966 * rgb[2]) / 255.0;
}

// The colours by their mean difference; the shapes by the luma, which 4:2:0
// keeps for every pixel, so that a coloured edge's chroma counts for nothing.
static void CompareWithSnapshot(const AVFrame* frame, long index, const std::string& path)
{
    int width = 0, height = 0;
    Picture png;
    if (!ReadPng(path, width, height, png) || width != frame->width || height != frame->height ||
        frame->format != AV_PIX_FMT_YUV420P) {
        Fail(path + ": cannot be read, or not the frame's size; or the frame is not 4:2:0");
        return;
    }
    const Picture rgb = ToRgb(frame);
    double sum = 0;
    for (size_t i = 0; i < rgb.size(); i++)
        sum += std::abs(rgb[i] - png[i]);
    long off = 0;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            off += std::fabs(frame->data[0][y * frame->linesize[0] + x] - Luma(&png[(y * width + x) * 3])) >
                           FarDifference
                       ? 1
                       : 0;
    const double mean = sum / static_cast<double>(rgb.size());
    const double share = static_cast<double>(off) / (static_cast<double>(width) * height);
    printf("frame %ld against %s: mean difference %.3f, %.4f%% of the pixels' luma off by more than %d\n", index,
           path.c_str(), mean, share * 100, FarDifference);
    if (mean > MaxMeanDifference || share > MaxOffShare)
        Fail("frame " + std::to_string(index) + " is too far from " + path);
}

// Frame i starts at i * every / 60 s, within the container's tick.
static void CheckFrameTime(const AVFrame* frame, const AVStream* stream, long index, long every, double tick)
{
    const double start = static_cast<double>(frame->best_effort_timestamp) * av_q2d(stream->time_base);
    const double expected = static_cast<double>(index * every) / 60.0;
    if (std::fabs(start - expected) > tick / 2 + 1e-9)
        Fail("frame " + std::to_string(index) + " starts at " + std::to_string(start) + " s, not " +
             std::to_string(expected) + " s");
}

int main(int argc, char** argv)
{
    Expected expected;
    if (!ParseArguments(argc, argv, expected)) {
        printf("usage: video_check FILE CODEC FRAMES WIDTHxHEIGHT EVERY [INDEX=FILE.png]...\n");
        return 2;
    }
    av_log_set_level(AV_LOG_ERROR);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, argv[1], nullptr, nullptr) < 0 || avformat_find_stream_info(format, nullptr) < 0) {
        printf("FAIL: %s cannot be opened as a video\n", argv[1]);
        return 1;
    }
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || format->nb_streams != 1 || codec->name != expected.codec) {
        printf("FAIL: not one video stream of %s\n", expected.codec.c_str());
        return 1;
    }
    AVStream* stream = format->streams[index];
    const bool webm = std::string(format->iformat->name).find("webm") != std::string::npos;
    const double tick = webm ? WebmTick : 0.0;
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, stream->codecpar);
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    long frames = 0;
    // Packets, then the decoder drained: every frame once.
    for (bool draining = false;;) {
        if (!draining && av_read_frame(format, packet) < 0) {
            draining = true;
            avcodec_send_packet(decoder, nullptr);
        } else if (!draining) {
            avcodec_send_packet(decoder, packet);
            av_packet_unref(packet);
        }
        int received;
        while ((received = avcodec_receive_frame(decoder, frame)) == 0) {
            if (frame->width != expected.width || frame->height != expected.height)
                Fail("frame " + std::to_string(frames) + " is " + std::to_string(frame->width) + " x " +
                     std::to_string(frame->height));
            CheckFrameTime(frame, stream, frames, expected.every, tick);
            const auto shot = expected.snapshots.find(frames);
            if (shot != expected.snapshots.end())
                CompareWithSnapshot(frame, frames, shot->second);
            frames++;
        }
        if (draining && received == AVERROR_EOF)
            break;
    }
    // The stream's own duration where the container keeps one (MP4's track,
    // in its exact time base); else the file's, in microseconds.
    const double duration = stream->duration != AV_NOPTS_VALUE
                                ? static_cast<double>(stream->duration) * av_q2d(stream->time_base)
                                : static_cast<double>(format->duration) / AV_TIME_BASE;
    const double wanted = static_cast<double>(expected.frames * expected.every) / 60.0;
    printf("%s: %ld frames of %d x %d, %.6f s\n", argv[1], frames, decoder->width, decoder->height, duration);
    if (frames != expected.frames)
        Fail(std::to_string(frames) + " frames, not " + std::to_string(expected.frames));
    // AV_TIME_BASE counts microseconds: an exact duration is within one.
    if (std::fabs(duration - wanted) > tick + 1e-6)
        Fail("the video lasts " + std::to_string(duration) + " s, not " + std::to_string(wanted) + " s");
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return Failures == 0 ? 0 : 1;
}
