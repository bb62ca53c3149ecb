// built_video_module.cpp -- the replay's tests take the video module that
// this build made: the test programs are not beside it, as the replay is
#include <gtest/gtest.h>

#include "replay/video_writer.h"

namespace {

class BuiltVideoModule : public testing::Environment {
public:
    void SetUp() override { VideoModuleFile = VANTOR_BUILT_VIDEO_MODULE; }
};

const testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new BuiltVideoModule);

}  // namespace
