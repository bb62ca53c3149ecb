// video_module.cpp -- vantor-video.so: the replay's pictures encoded as VP9
// or H.264 through libavcodec and libavformat
//
// libavformat writes through callbacks on the descriptor that the replay
// hands over: a new file without a name, as a GIF's is, which the replay
// puts into place only when the video is complete. MP4 goes back to its
// start to finish its header: the callbacks seek on the descriptor, where
// every byte goes straight to the file. The module is built on its own and
// uses nothing of the program's but replay/video_module.h.
#include "replay/video_module.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>     // the encoder's settings
#include <libavutil/error.h>    // av_strerror
#include <libswscale/swscale.h>
}

#include <algorithm>    // min: the encoder's threads
#include <cerrno>
#include <cstdio>       // snprintf: the reasons
#include <cstring>      // strerror
#include <new>          // nothrow
#include <string>
#include <thread>       // hardware_concurrency
#include <sys/stat.h>   // fstat: the file's size, when libavformat asks
#include <unistd.h>     // write, lseek

constexpr int IoBufferBytes = 1 << 16;
constexpr int MaxEncoderThreads = 8;

struct VideoEncoding {
    AVFormatContext* Format = nullptr;     // its I/O context on Descriptor
    AVCodecContext*  Encoder = nullptr;
    AVStream*        Stream = nullptr;
    AVFrame*         Frame = nullptr;      // the frame being encoded, 4:2:0
    AVPacket*        Packet = nullptr;
    SwsContext*      Convert = nullptr;    // RGB to the codec's 4:2:0
    int              Descriptor = -1;      // the replay's, never closed here
    int              WriteError = 0;       // errno of the first failed write; 0 while none failed
    int              Width = 0;            // the video's size, pixels
    int              Height = 0;
    long             Frames = 0;           // frames added so far
};

// Settings for pictures of a few flat colours: near-lossless H.264; VP9 at
// constant quality in libvpx's realtime mode, as its good mode takes three
// times as long for a file a sixth smaller.
struct EncoderSettings {
    const char* Encoder;    // libavcodec's name
    const char* Options;    // key=value:key=value, as av_dict_parse_string reads them
};

constexpr EncoderSettings EncoderSettingsTable[] = {
    {"libvpx-vp9", "deadline=realtime:cpu-used=6:row-mt=1:tile-columns=1:crf=30:b=0"},
    {"libx264",    "preset=fast:crf=18"},
};

static const char* SettingsOf(const VideoContainer& container)
{
    for (const EncoderSettings& row : EncoderSettingsTable)
        if (std::string(row.Encoder) == container.Encoder)
            return row.Options;
    return "";
}

// Always false: the reason for the caller.
static bool Refuse(VideoReason* reason, const std::string& text)
{
    snprintf(reason->Text, sizeof reason->Text, "%s", text.c_str());
    return false;
}

// The libraries' own lines on stderr would come between the replay's: a
// failure is told by the replay, in its one line.
static void QuietLibraries()
{
    av_log_set_level(AV_LOG_QUIET);
}

static bool HasEncoder(const VideoContainer* container)
{
    QuietLibraries();
    return avcodec_find_encoder_by_name(container->Encoder) != nullptr &&
           av_guess_format(container->Format, nullptr, nullptr) != nullptr;
}

static std::string AvText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// ---- the file under libavformat ----

static int WriteBytes(void* opaque, uint8_t* bytes, int size)
{
    VideoEncoding& video = *static_cast<VideoEncoding*>(opaque);
    for (int done = 0; done < size;) {
        const ssize_t written = write(video.Descriptor, bytes + done, static_cast<size_t>(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (video.WriteError == 0)
                video.WriteError = written < 0 ? errno : EIO;
            return AVERROR(video.WriteError);
        }
        done += static_cast<int>(written);
    }
    return size;
}

static int64_t SeekBytes(void* opaque, int64_t offset, int whence)
{
    const VideoEncoding& video = *static_cast<const VideoEncoding*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat status;
        return fstat(video.Descriptor, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    const off_t at = lseek(video.Descriptor, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

static bool OpenIo(VideoEncoding& video)
{
    unsigned char* buffer = static_cast<unsigned char*>(av_malloc(IoBufferBytes));
    if (buffer == nullptr)
        return false;
    video.Format->pb = avio_alloc_context(buffer, IoBufferBytes, 1, &video, nullptr, WriteBytes, SeekBytes);
    if (video.Format->pb == nullptr) {
        av_free(buffer);
        return false;
    }
    video.Format->flags |= AVFMT_FLAG_CUSTOM_IO;
    return true;
}

// Everything libav* holds for the video; the descriptor stays as it is.
static void FreeContexts(VideoEncoding& video)
{
    sws_freeContext(video.Convert);
    video.Convert = nullptr;
    av_packet_free(&video.Packet);
    av_frame_free(&video.Frame);
    avcodec_free_context(&video.Encoder);
    if (video.Format != nullptr && video.Format->pb != nullptr) {
        av_freep(&video.Format->pb->buffer);
        avio_context_free(&video.Format->pb);
    }
    avformat_free_context(video.Format);
    video.Format = nullptr;
    video.Stream = nullptr;
}

// ---- opening ----

// 4:2:0 with the BT.601 matrix in studio range, as the conversion makes it.
static bool OpenEncoder(VideoEncoding& video, const VideoContainer& container, long every, std::string& reason)
{
    const AVCodec* codec = avcodec_find_encoder_by_name(container.Encoder);
    video.Encoder = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    if (video.Encoder == nullptr) {
        reason = std::string("no ") + container.Codec + " encoder (" + container.Encoder + ")";
        return false;
    }
    AVCodecContext& encoder = *video.Encoder;
    encoder.width = video.Width;
    encoder.height = video.Height;
    encoder.pix_fmt = AV_PIX_FMT_YUV420P;
    encoder.time_base = AVRational{static_cast<int>(every), VideoFramesPerSecond};
    encoder.framerate = AVRational{VideoFramesPerSecond, static_cast<int>(every)};
    encoder.thread_count = std::min(static_cast<int>(std::thread::hardware_concurrency()), MaxEncoderThreads);
    encoder.color_range = AVCOL_RANGE_MPEG;
    encoder.colorspace = AVCOL_SPC_SMPTE170M;
    if (video.Format->oformat->flags & AVFMT_GLOBALHEADER)
        encoder.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* settings = nullptr;
    av_dict_parse_string(&settings, SettingsOf(container), "=", ":", 0);
    const int opened = avcodec_open2(&encoder, codec, &settings);
    av_dict_free(&settings);
    if (opened < 0) {
        reason = std::string("cannot open the ") + container.Codec + " encoder: " + AvText(opened);
        return false;
    }
    return true;
}

static bool OpenStream(VideoEncoding& video, long every, std::string& reason)
{
    video.Stream = avformat_new_stream(video.Format, nullptr);
    if (video.Stream == nullptr || avcodec_parameters_from_context(video.Stream->codecpar, video.Encoder) < 0) {
        reason = "cannot make the video's stream";
        return false;
    }
    video.Stream->time_base = video.Encoder->time_base;
    video.Stream->avg_frame_rate = AVRational{VideoFramesPerSecond, static_cast<int>(every)};
    const int written = avformat_write_header(video.Format, nullptr);
    if (written < 0) {
        reason = "cannot write the container's header: " + AvText(written);
        return false;
    }
    return true;
}

static bool OpenPictures(VideoEncoding& video, std::string& reason)
{
    video.Frame = av_frame_alloc();
    video.Packet = av_packet_alloc();
    video.Convert = sws_getContext(video.Width, video.Height, AV_PIX_FMT_RGB24, video.Width, video.Height,
                                   AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (video.Frame == nullptr || video.Packet == nullptr || video.Convert == nullptr) {
        reason = "out of memory";
        return false;
    }
    video.Frame->format = AV_PIX_FMT_YUV420P;
    video.Frame->width = video.Width;
    video.Frame->height = video.Height;
    if (av_frame_get_buffer(video.Frame, 0) < 0) {
        reason = "out of memory";
        return false;
    }
    return true;
}

static void FreeEncoding(VideoEncoding* video)
{
    if (video == nullptr)
        return;
    FreeContexts(*video);
    delete video;
}

static VideoEncoding* OpenEncoding(const VideoContainer* container, int descriptor, int width, int height, long every,
                                   VideoReason* reason)
{
    QuietLibraries();
    VideoEncoding* video = new (std::nothrow) VideoEncoding;
    if (video == nullptr) {
        Refuse(reason, "out of memory");
        return nullptr;
    }
    video->Descriptor = descriptor;
    video->Width = width;
    video->Height = height;
    std::string why;
    if (avformat_alloc_output_context2(&video->Format, nullptr, container->Format, nullptr) < 0 ||
        !OpenIo(*video)) {
        why = "cannot start the container";
    } else if (OpenEncoder(*video, *container, every, why) && OpenStream(*video, every, why) &&
               OpenPictures(*video, why)) {
        return video;
    }
    FreeEncoding(video);
    Refuse(reason, why);
    return nullptr;
}

// ---- frames ----

// The encoder's packets into the container; frame nullptr drains it. Each
// packet holds one frame, which lasts one tick of the codec's time base.
static bool Encode(VideoEncoding& video, const AVFrame* frame, VideoReason* reason)
{
    int result = avcodec_send_frame(video.Encoder, frame);
    while (result >= 0) {
        result = avcodec_receive_packet(video.Encoder, video.Packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            break;
        video.Packet->duration = 1;
        av_packet_rescale_ts(video.Packet, video.Encoder->time_base, video.Stream->time_base);
        video.Packet->stream_index = video.Stream->index;
        result = av_interleaved_write_frame(video.Format, video.Packet);
    }
    return Refuse(reason, AvText(result));
}

static bool AddFrame(VideoEncoding* video, const unsigned char* rows, int stride, VideoReason* reason)
{
    if (av_frame_make_writable(video->Frame) < 0)
        return Refuse(reason, "out of memory");
    sws_scale(video->Convert, &rows, &stride, 0, video->Height, video->Frame->data, video->Frame->linesize);
    video->Frame->pts = video->Frames;
    if (!Encode(*video, video->Frame, reason))
        return false;
    video->Frames++;
    return true;
}

// ---- the end ----

static bool Drain(VideoEncoding* video, VideoReason* reason)
{
    return Encode(*video, nullptr, reason);
}

static bool Finish(VideoEncoding* video, VideoReason* reason)
{
    const int written = av_write_trailer(video->Format);
    avio_flush(video->Format->pb);
    if (video->WriteError != 0)
        return Refuse(reason, strerror(video->WriteError));
    return written >= 0 || Refuse(reason, AvText(written));
}

// The one symbol that the module's build leaves visible.
extern "C" __attribute__((visibility("default"))) const VideoModule VantorVideoModule = {
    VideoModuleVersion, HasEncoder, OpenEncoding, AddFrame, Drain, Finish, FreeEncoding,
};
