// video_writer.h -- the replay's videos, one frame at a time, through the video module
//
// FILE.webm holds VP9 (libvpx-vp9), FILE.mp4 H.264 (libx264), both 4:2:0,
// encoded by vantor-video.so (replay/video_module.h), which a run loads
// only when it asks for a video. Frames come as GL reads them back (RGB, 8
// bits a channel, rows bottom-up) at the window's size and are scaled to
// the video's size as a GIF's are. Every kept frame lasts every / 60 s: the
// codec's time base is every / 60, each frame one tick, so the times are
// exact wherever the container's own time base allows it (MP4's does;
// WebM's counts milliseconds).
#pragma once

#include <string>
#include <vector>

#include "replay/output_path.h"     // OutputFile: the new file the video goes to
#include "replay/video_module.h"    // VideoContainer, VideoFramesPerSecond, the module's table

extern const VideoContainer VideoContainers[];  // .webm, then .mp4

// The container that path's ending names; nullptr for any other ending.
const VideoContainer* VideoContainerOf(const std::string& path);

// ---- the module ----

// The module's file: beside the executable (the build tree), else in the
// installed layout's library folder for it, VANTOR_VIDEO_MODULE_FOLDER from
// the executable's folder. Empty, with the reason, when the executable's own
// path cannot be read.
std::string FindVideoModule(std::string& reason);

// The module in file, loaded and its table checked: its version is this
// program's. On failure nullptr and a one-line reason naming the file.
const VideoModule* LoadVideoModuleFile(const std::string& file, std::string& reason);

extern std::string VideoModuleFile;     // the module of the run; empty: FindVideoModule's (the tests set the build's)

// The run's module, loaded once; nullptr and the reason when it cannot be.
const VideoModule* LoadVideoModule(std::string& reason);

// True when the module loads and the installed libraries have the
// container's encoder; else false and a reason that names the codec and
// the encoder missing, or the module that does not load.
bool HasVideoEncoder(const VideoContainer& container, std::string& reason);

// True when the codec takes a picture of that size: H.264's 4:2:0 needs an
// even width and height; else false and a reason that names the size.
bool VideoSizeFits(const VideoContainer& container, int width, int height, std::string& reason);

// ---- writing ----

struct VideoWriter {
    const VideoModule*         Module = nullptr;    // what encodes it: the run's module
    VideoEncoding*             Encoding = nullptr;  // the module's, open from OpenVideo to CloseVideo or AbandonVideo
    OutputFile                 Output;              // the new file beside the target, renamed at CloseVideo
    int                        Width = 0;           // the video's size, pixels
    int                        Height = 0;
    long                       Frames = 0;          // frames added so far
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
