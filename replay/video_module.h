// video_module.h -- what vantor-video.so, the replay's video encoder, offers
//
// Everything that needs FFmpeg's libraries is in the module, so the replay
// itself links none of them and loads the module only for a run with
// --video (replay/video_writer.cpp). The module exports one table of plain C
// functions, VantorVideoModule; the replay takes it only at the version it
// was built with. The module writes the container straight to a descriptor
// that the replay has opened, and knows nothing of paths: its reasons are
// the ends of the replay's messages.
#pragma once

constexpr int VideoModuleVersion = 1;      // raised with every change to VideoModule or VideoContainer
constexpr int VideoFramesPerSecond = 60;   // program time: the viewers' frames on a 60 Hz screen

struct VideoContainer {
    const char* Ending;     // ".webm"
    const char* Format;     // libavformat's name of the container
    const char* Encoder;    // libavcodec's name of the encoder
    const char* Codec;      // the codec, as messages name it
};

struct VideoEncoding;       // one video being encoded: the module's own

struct VideoReason {
    char Text[256];         // one line, cut to fit
};

// Each function that can fail returns false and puts a reason into reason.
struct VideoModule {
    int Version;    // VideoModuleVersion as the module was built

    // True when the installed libraries have the container and its encoder.
    bool (*HasEncoder)(const VideoContainer* container);

    // A video of width x height frames, each lasting every / 60 s, into the
    // empty file open at descriptor (read and written, seekable); nullptr
    // on failure.
    VideoEncoding* (*Open)(const VideoContainer* container, int descriptor, int width, int height, long every,
                           VideoReason* reason);

    // One picture of the video's size, RGB, 8 bits a channel; rows is its
    // top row and stride the bytes from a row to the one below (negative
    // for rows bottom-up, as GL reads them).
    bool (*AddFrame)(VideoEncoding* video, const unsigned char* rows, int stride, VideoReason* reason);

    // The frames still in the encoder into the container.
    bool (*Drain)(VideoEncoding* video, VideoReason* reason);

    // The container's end, and every byte written to the descriptor.
    bool (*Finish)(VideoEncoding* video, VideoReason* reason);

    // Everything the libraries hold for the video; the descriptor stays open.
    void (*Free)(VideoEncoding* video);
};

extern "C" const VideoModule VantorVideoModule;    // the one symbol the module exports
