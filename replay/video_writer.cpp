// video_writer.cpp -- the replay's side of a video: its container, the
// module that encodes it, and the file it goes to
//
// The module is looked up from the executable's own path, never from the
// environment, and loaded at the first video of a run; it stays loaded
// until the process ends.
#include "replay/video_writer.h"

#include <algorithm>    // min
#include <cerrno>
#include <cstring>      // strerror
#include <dlfcn.h>      // dlopen, dlsym, dlerror
#include <sys/stat.h>   // stat: a module beside the executable
#include <unistd.h>     // readlink

#include "picture/gif_frames.h"     // ScalePicture

// Chooses a container by the path's ending, finds and loads the encoder module, and drives it from
// the first picture to the finished file. OpenVideo pairs an output file with an encoding in the
// module, AddVideoFrame feeds it pictures, and then CloseVideo puts the file in place or
// AbandonVideo drops it. A null Encoding means that no video is open, which makes both endings
// harmless to repeat. The loaded module is shared by the whole run through RunModule. Failures
// come back as false, null or an empty path, with the reason in a string of the caller's.
const VideoContainer VideoContainers[] = {
    // ending   container  encoder        codec
    {".webm",   "webm",    "libvpx-vp9",  "VP9"},
    {".mp4",    "mp4",     "libx264",     "H.264"},
};

static bool EndsWith(const std::string& text, const char* ending)
{
    const std::string end(ending);
    // The comparison minds case, and the text must be longer than the ending: "a.webm" passes,
    // ".webm" alone does not.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const VideoContainer* VideoContainerOf(const std::string& path)
{
    for (const VideoContainer& container : VideoContainers)
        if (EndsWith(path, container.Ending))
            return &container;
    return nullptr;
}

bool VideoSizeFits(const VideoContainer& container, int width, int height, std::string& reason)
{
    // The codec's message name doubles as the key here, so rewording it in the table would switch
    // this check off. 4:2:0 H.264 shares one colour sample among 2 x 2 pixels: 641 x 480 is
    // refused, while VP9 takes it.
    if (std::string(container.Codec) != "H.264" || (width % 2 == 0 && height % 2 == 0))
        return true;
    reason = "H.264 needs an even width and height, and the scale gives " + std::to_string(width) + " x " +
             std::to_string(height);
    return false;
}

// ---- the module ----

std::string VideoModuleFile;
static const VideoModule* RunModule = nullptr;  // VideoModuleFile's, once loaded

// "/a/b" to "/a", "/a" to "/".
static void DropLastPart(std::string& folder)
{
    // The path must hold a slash. One at index 0 is kept, so going up from "/" stays at "/".
    const size_t slash = folder.rfind('/');
    folder.erase(slash == 0 ? 1 : slash);
}

// The folder of the executable, as the kernel has its path: no symlink in it.
static bool ExecutableFolder(std::string& folder, std::string& reason)
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink adds no terminator and cuts silently, so a completely filled buffer counts as a
    // failure: the path may be longer.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path) {
        reason = std::string("cannot find the video module: /proc/self/exe: ") +
                 (length < 0 ? strerror(errno) : "no path");
        return false;
    }
    folder.assign(path, static_cast<size_t>(length));
    DropLastPart(folder);
    return true;
}

// folder, then each part of relative in turn: ".." goes up a folder.
static std::string FolderAlong(std::string folder, const std::string& relative)
{
    // "/usr/bin" along "../lib/x" becomes "/usr", "/usr/lib", then "/usr/lib/x". Without a further
    // slash, end is the text's size, and start = end + 1 ends the loop.
    for (size_t start = 0; start <= relative.size();) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string part = relative.substr(start, end - start);
        if (part == "..")
            DropLastPart(folder);
        else if (!part.empty() && part != ".")
            folder += (folder == "/" ? "" : "/") + part;
        start = end + 1;
    }
    return folder;
}

// A module beside the executable wins over the one in the build's configured folder. The second
// path is returned unchecked, so a missing file shows up only when it is loaded; an empty result
// means that reason is set.
std::string FindVideoModule(std::string& reason)
{
    std::string folder;
    if (!ExecutableFolder(folder, reason))
        return "";
    struct stat status;
    std::string beside = folder + "/" VANTOR_VIDEO_MODULE;
    if (stat(beside.c_str(), &status) == 0)
        return beside;
    return FolderAlong(folder, VANTOR_VIDEO_MODULE_FOLDER) + "/" VANTOR_VIDEO_MODULE;
}

static std::string LoadError()
{
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

const VideoModule* LoadVideoModuleFile(const std::string& file, std::string& reason)
{
    // RTLD_NOW makes a missing library symbol fail here, with a reason, instead of at a later
    // call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        reason = "cannot load the video module " + file + ": " + LoadError();
        return nullptr;
    }
    const auto* module = static_cast<const VideoModule*>(dlsym(handle, "VantorVideoModule"));
    if (module == nullptr)
        reason = "cannot load the video module " + file + ": " + LoadError();
    else if (module->Version != VideoModuleVersion)
        reason = "the video module " + file + " is of version " + std::to_string(module->Version) +
                 "; this vantor-replay takes version " + std::to_string(VideoModuleVersion);
    else
        return module;
    // Only a refused module is unloaded, after its version has been read for the message. On
    // success the handle is dropped without closing, as the returned table lies inside the module.
    dlclose(handle);
    return nullptr;
}

const VideoModule* LoadVideoModule(std::string& reason)
{
    if (RunModule != nullptr)
        return RunModule;
    // A path already set skips the search. It is kept even when loading fails, so the next call
    // tries the same file again.
    if (VideoModuleFile.empty())
        VideoModuleFile = FindVideoModule(reason);
    if (!VideoModuleFile.empty())
        RunModule = LoadVideoModuleFile(VideoModuleFile, reason);
    return RunModule;
}

bool HasVideoEncoder(const VideoContainer& container, std::string& reason)
{
    const VideoModule* module = LoadVideoModule(reason);
    if (module == nullptr)
        return false;
    if (module->HasEncoder(&container))
        return true;
    reason = std::string("the installed FFmpeg libraries have no ") + container.Codec + " encoder (" +
             container.Encoder + ") for " + container.Ending;
    return false;
}

// ---- writing ----

bool OpenVideo(VideoWriter& video, const std::string& path, int width, int height, long every, std::string& error)
{
    // The file is created last, so a wrong ending or a module that fails to load leaves nothing to
    // discard.
    const VideoContainer* container = VideoContainerOf(path);
    std::string reason = "not a .webm or .mp4 file";
    if (container == nullptr || (video.Module = LoadVideoModule(reason)) == nullptr ||
        !CreateOutputFile(path, video.Output, reason)) {
        error = "cannot write '" + path + "': " + reason;
        return false;
    }
    video.Width = width;
    video.Height = height;
    video.Frames = 0;
    VideoReason why = {};
    video.Encoding = video.Module->Open(container, video.Output.Descriptor, width, height, every, &why);
    if (video.Encoding != nullptr)
        return true;
    // The module has already freed its own half-open encoding; only the output file is left to
    // drop.
    DiscardOutputFile(video.Output);
    error = "cannot write '" + path + "': " + why.Text;
    return false;
}

// At the video's size the rows are read bottom-up in place; scaled, they
// go through the GIF's box filter, which turns them top-down.
bool AddVideoFrame(VideoWriter& video, const unsigned char* bottomUpRgb, int sourceWidth, int sourceHeight,
                   std::string& error)
{
    const size_t sourceRow = static_cast<size_t>(sourceWidth) * 3;
    // The top row is the last in memory. For 4 x 3 pixels a row is 12 bytes: rows starts at byte
    // 24 and a stride of -12 leads down to byte 0.
    const unsigned char* rows = bottomUpRgb + (sourceHeight - 1) * sourceRow;
    int stride = -static_cast<int>(sourceRow);
    if (sourceWidth != video.Width || sourceHeight != video.Height) {
        ScalePicture({bottomUpRgb, sourceWidth, sourceHeight, 3, true}, video.Width, video.Height, video.Scaled);
        rows = video.Scaled.data();
        stride = video.Width * 3;
    }
    VideoReason why = {};
    if (!video.Module->AddFrame(video.Encoding, rows, stride, &why)) {
        error = std::string("cannot encode the video: ") + why.Text;
        return false;
    }
    video.Frames++;
    return true;
}

static void FreeEncoding(VideoWriter& video)
{
    // The module leaves the descriptor open, so Output can still be committed or discarded
    // afterwards.
    video.Module->Free(video.Encoding);
    video.Encoding = nullptr;
}

bool CloseVideo(VideoWriter& video, std::string& error)
{
    if (video.Encoding == nullptr)
        return true;
    const std::string target = video.Output.Target;
    VideoReason why = {};
    // Draining comes first because the frames still held by the encoder must be in the container
    // before Finish writes its end. A failed drain skips Finish, and finished is then false too.
    const bool drained = video.Module->Drain(video.Encoding, &why);
    const bool finished = drained && video.Module->Finish(video.Encoding, &why);
    if (!drained)
        error = std::string("cannot encode the video: ") + why.Text;
    else if (!finished)
        error = "cannot write '" + target + "': " + why.Text;
    FreeEncoding(video);
    if (!finished) {
        DiscardOutputFile(video.Output);
        return false;
    }
    std::string reason;
    if (!CommitOutputFile(video.Output, reason)) {
        error = "cannot write '" + target + "': " + reason;
        return false;
    }
    return true;
}

// Drops the video without draining or finishing it, so nothing reaches the target path.
void AbandonVideo(VideoWriter& video)
{
    if (video.Encoding == nullptr)
        return;
    FreeEncoding(video);
    DiscardOutputFile(video.Output);
}
