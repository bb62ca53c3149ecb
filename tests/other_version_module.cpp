// other_version_module.cpp -- a video module of the version after this
// program's, whose table the replay must refuse without calling into it
#include "replay/video_module.h"

extern "C" __attribute__((visibility("default"))) const VideoModule VantorVideoModule = {
    VideoModuleVersion + 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
