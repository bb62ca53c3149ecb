// video_writer.h -- videos through libavcodec and libavformat, one frame at a time
//
// FILE.webm holds VP9 (libvpx-vp9), FILE.mp4 H.264 (libx264), both 4:2:0.
// Frames come as GL reads them back (RGB, 8 bits a channel, rows bottom-up)
// at the window's size and are scaled to the video's size as a GIF's are.
// Every kept frame lasts every / 60 s: the codec's time base is every / 60,
// each frame one tick, so the times are exact wherever the container's own
// time base allows it (MP4's does; WebM's counts milliseconds).
#pragma once

#include <string>
#include <vector>

#include "replay/output_path.h"     // OutputFile: the new file the video goes to

constexpr int VideoFramesPerSecond = 60;   // program time: the viewers' frames on a 60 Hz screen

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

struct VideoContainer {
    const char* Ending;     // ".webm"
    const char* Format;     // libavformat's name of the container
    const char* Encoder;    // libavcodec's name of the encoder
    const char* Codec;      // the codec, as messages name it
};

extern const VideoContainer VideoContainers[];  // .webm, then .mp4

// The container that path's ending names; nullptr for any other ending.
const VideoContainer* VideoContainerOf(const std::string& path);

// True when the installed libavcodec has the container's encoder; else false
// and a reason that names the codec and the encoder missing.
bool HasVideoEncoder(const VideoContainer& container, std::string& reason);

// True when the codec takes a picture of that size: H.264's 4:2:0 needs an
// even width and height; else false and a reason that names the size.
bool VideoSizeFits(const VideoContainer& container, int width, int height, std::string& reason);

struct VideoWriter {
    AVFormatContext*           Format = nullptr;   // open from OpenVideo to CloseVideo or AbandonVideo
    AVCodecContext*            Encoder = nullptr;
    AVStream*                  Stream = nullptr;
    AVFrame*                   Frame = nullptr;    // the frame being encoded, 4:2:0
    AVPacket*                  Packet = nullptr;
    SwsContext*                Convert = nullptr;  // RGB to the codec's 4:2:0
    OutputFile                 Output;             // the new file beside the target, renamed at CloseVideo
    int                        Width = 0;          // the video's size, pixels
    int                        Height = 0;
    long                       Frames = 0;         // frames added so far
    std::vector<unsigned char> Scaled;
};

// Starts a video of width x height frames, each lasting every / 60 s, in a
// new file beside path (the target is not touched until CloseVideo); on
// failure returns false with a one-line reason.
bool OpenVideo(VideoWriter& video, const std::string& path, int width, int height, long every, std::string& error);

// Appends one picture of sourceWidth x sourceHeight, rows bottom-up.
bool AddVideoFrame(VideoWriter& video, const unsigned char* bottomUpRgb, int sourceWidth, int sourceHeight,
                   std::string& error);

// Drains the encoder, writes the container's end and renames the file over
// the target. On failure the target is as it was. Nothing when none is open.
bool CloseVideo(VideoWriter& video, std::string& error);

// Drops the video: its new file is removed and the target is as it was.
void AbandonVideo(VideoWriter& video);
