// video_writer_test.cpp -- the video's containers, their encoders and sizes,
// the module that encodes them and the writer's file: in place when closed,
// gone when abandoned
#include <gtest/gtest.h>

#include <sys/stat.h>   // stat: the file's size
#include <unistd.h>     // unlink

#include <string>
#include <vector>

#include "replay/video_writer.h"

TEST(VideoWriter, ThePathsEndingNamesTheContainer)
{
    const struct {
        const char* path;
        const char* format;     // nullptr: refused
    } cases[] = {
        {"lesson.webm", "webm"}, {"dir/lesson.mp4", "mp4"}, {"a.b.mp4", "mp4"}, {".webm", nullptr},
        {"lesson.WEBM", nullptr}, {"lesson.mkv", nullptr},   {"lesson.mp4.gif", nullptr}, {"mp4", nullptr},
    };
    for (const auto& c : cases) {
        const VideoContainer* container = VideoContainerOf(c.path);
        if (c.format == nullptr)
            EXPECT_EQ(nullptr, container) << c.path;
        else
            EXPECT_STREQ(c.format, container != nullptr ? container->Format : "none") << c.path;
    }
}

TEST(VideoWriter, AnEncoderThatTheLibrariesLackIsNamed)
{
    std::string reason;
    for (const VideoContainer* container : {VideoContainerOf("a.webm"), VideoContainerOf("a.mp4")})
        EXPECT_TRUE(HasVideoEncoder(*container, reason)) << reason;
    const VideoContainer missing = {".webm", "webm", "vantor-no-such-encoder", "VP9"};
    EXPECT_FALSE(HasVideoEncoder(missing, reason));
    EXPECT_EQ("the installed FFmpeg libraries have no VP9 encoder (vantor-no-such-encoder) for .webm", reason);
}

// The build's module is the run's (tests/built_video_module.cpp); another
// file is taken only when it is a module of this program's version.
TEST(VideoWriter, OnlyAModuleOfThisVersionIsTaken)
{
    std::string reason;
    const VideoModule* module = LoadVideoModule(reason);
    ASSERT_NE(nullptr, module) << reason;
    EXPECT_EQ(VideoModuleVersion, module->Version);

    EXPECT_EQ(nullptr, LoadVideoModuleFile(VANTOR_OTHER_VERSION_MODULE, reason));
    EXPECT_EQ(std::string("the video module ") + VANTOR_OTHER_VERSION_MODULE + " is of version " +
                  std::to_string(VideoModuleVersion + 1) + "; this vantor-replay takes version " +
                  std::to_string(VideoModuleVersion),
              reason);

    // A shared object, but no module: the loader's own words (which name the
    // library as it has it loaded) follow the file's name.
    EXPECT_EQ(nullptr, LoadVideoModuleFile(VANTOR_NOT_A_MODULE, reason));
    const std::string start = std::string("cannot load the video module ") + VANTOR_NOT_A_MODULE + ": ";
    const std::string end = ": undefined symbol: VantorVideoModule";
    EXPECT_EQ(0u, reason.find(start)) << reason;
    EXPECT_EQ(reason.size() - end.size(), reason.rfind(end)) << reason;
}

TEST(VideoWriter, HTwoSixtyFourTakesEvenSizesOnly)
{
    std::string reason;
    EXPECT_TRUE(VideoSizeFits(*VideoContainerOf("a.mp4"), 400, 300, reason));
    EXPECT_TRUE(VideoSizeFits(*VideoContainerOf("a.webm"), 9, 7, reason));
    EXPECT_FALSE(VideoSizeFits(*VideoContainerOf("a.mp4"), 9, 8, reason));
    EXPECT_EQ("H.264 needs an even width and height, and the scale gives 9 x 8", reason);
}

static long FileSize(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

// Three frames of 32 x 24, halved to 16 x 12 on the way: a file once closed,
// nothing at the path when abandoned.
TEST(VideoWriter, AClosedVideoIsInPlaceAndAnAbandonedOneIsNot)
{
    const std::vector<unsigned char> picture(32 * 24 * 3, 90);
    for (const char* name : {"closed.mp4", "closed.webm", "abandoned.webm"}) {
        const std::string path = testing::TempDir() + name;
        unlink(path.c_str());
        VideoWriter video;
        std::string error;
        ASSERT_TRUE(OpenVideo(video, path, 16, 12, 2, error)) << error;
        for (int frame = 0; frame < 3; frame++)
            ASSERT_TRUE(AddVideoFrame(video, picture.data(), 32, 24, error)) << error;
        EXPECT_EQ(-1, FileSize(path)) << "before the end: " << name;
        if (std::string(name).rfind("closed", 0) == 0) {
            ASSERT_TRUE(CloseVideo(video, error)) << error;
            EXPECT_GT(FileSize(path), 0) << name;
        } else {
            AbandonVideo(video);
            EXPECT_EQ(-1, FileSize(path)) << name;
        }
        EXPECT_EQ(3, video.Frames);
        unlink(path.c_str());
    }
}
