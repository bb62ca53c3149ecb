// video_writer.cpp -- encoding the replay's pictures as VP9 or H.264 video
//
// libavformat writes through callbacks on the output file's descriptor, so
// the video goes to the same unnamed new file as a GIF does and into place
// only when complete. MP4 goes back to its start to finish its header: the
// callbacks seek on the descriptor, which the output file's own buffer
// never holds bytes for, as every byte goes straight to the file.
#include "replay/video_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>     // the encoder's settings
#include <libavutil/error.h>    // av_strerror
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstring>      // strerror
#include <thread>       // hardware_concurrency: the encoder's threads
#include <sys/stat.h>   // fstat: the file's size, when libavformat asks
#include <unistd.h>     // write, lseek

#include "replay/gif_writer.h"  // ScalePicture

constexpr int IoBufferBytes = 1 << 16;
constexpr int MaxEncoderThreads = 8;

// Settings for pictures of a few flat colours: near-lossless H.264; VP9 at
// constant quality in libvpx's realtime mode, as its good mode takes three
// times as long for a file a sixth smaller.
struct EncoderSettings {
    const char* Ending;
    const char* Options;    // key=value:key=value, as av_dict_parse_string reads them
};

const VideoContainer VideoContainers[] = {
    // ending   container  encoder        codec
    {".webm",   "webm",    "libvpx-vp9",  "VP9"},
    {".mp4",    "mp4",     "libx264",     "H.264"},
};

constexpr EncoderSettings EncoderSettingsTable[] = {
    {".webm", "deadline=realtime:cpu-used=6:row-mt=1:tile-columns=1:crf=30:b=0"},
    {".mp4",  "preset=fast:crf=18"},
};

static bool EndsWith(const std::string& text, const char* ending)
{
    const std::string end(ending);
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

const VideoContainer* VideoContainerOf(const std::string& path)
{
    for (const VideoContainer& container : VideoContainers)
        if (EndsWith(path, container.Ending))
            return &container;
    return nullptr;
}

static const char* SettingsOf(const VideoContainer& container)
{
    for (const EncoderSettings& row : EncoderSettingsTable)
        if (std::string(row.Ending) == container.Ending)
            return row.Options;
    return "";
}

// The libraries' own lines on stderr would come between the replay's: a
// failure is told by the replay, in its one line.
static void QuietLibraries()
{
    av_log_set_level(AV_LOG_QUIET);
}

bool HasVideoEncoder(const VideoContainer& container, std::string& reason)
{
    QuietLibraries();
    if (avcodec_find_encoder_by_name(container.Encoder) != nullptr &&
        av_guess_format(container.Format, nullptr, nullptr) != nullptr)
        return true;
    reason = std::string("the installed FFmpeg libraries have no ") + container.Codec + " encoder (" +
             container.Encoder + ") for " + container.Ending;
    return false;
}

bool VideoSizeFits(const VideoContainer& container, int width, int height, std::string& reason)
{
    if (std::string(container.Codec) != "H.264" || (width % 2 == 0 && height % 2 == 0))
        return true;
    reason = "H.264 needs an even width and height, and the scale gives " + std::to_string(width) + " x " +
             std::to_string(height);
    return false;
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
    OutputFile& file = *static_cast<OutputFile*>(opaque);
    for (int done = 0; done < size;) {
        const ssize_t written = write(file.Descriptor, bytes + done, static_cast<size_t>(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (file.Error == 0)
                file.Error = written < 0 ? errno : EIO;
            return AVERROR(file.Error);
        }
        done += static_cast<int>(written);
    }
    return size;
}

static int64_t SeekBytes(void* opaque, int64_t offset, int whence)
{
    const OutputFile& file = *static_cast<const OutputFile*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat status;
        return fstat(file.Descriptor, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    const off_t at = lseek(file.Descriptor, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

static bool OpenIo(VideoWriter& video)
{
    unsigned char* buffer = static_cast<unsigned char*>(av_malloc(IoBufferBytes));
    if (buffer == nullptr)
        return false;
    video.Format->pb = avio_alloc_context(buffer, IoBufferBytes, 1, &video.Output, nullptr, WriteBytes, SeekBytes);
    if (video.Format->pb == nullptr) {
        av_free(buffer);
        return false;
    }
    video.Format->flags |= AVFMT_FLAG_CUSTOM_IO;
    return true;
}

// Everything libav* holds for the video; the output file stays as it is.
static void FreeVideo(VideoWriter& video)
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
static bool OpenEncoder(VideoWriter& video, const VideoContainer& container, long every, std::string& reason)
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

static bool OpenStream(VideoWriter& video, long every, std::string& reason)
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

static bool OpenPictures(VideoWriter& video, std::string& reason)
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

bool OpenVideo(VideoWriter& video, const std::string& path, int width, int height, long every, std::string& error)
{
    QuietLibraries();
    const VideoContainer* container = VideoContainerOf(path);
    std::string reason = "not a .webm or .mp4 file";
    if (container == nullptr || !CreateOutputFile(path, video.Output, reason)) {
        error = "cannot write '" + path + "': " + reason;
        return false;
    }
    video.Width = width;
    video.Height = height;
    video.Frames = 0;
    if (avformat_alloc_output_context2(&video.Format, nullptr, container->Format, nullptr) < 0 ||
        !OpenIo(video)) {
        reason = "cannot start the container";
    } else if (OpenEncoder(video, *container, every, reason) && OpenStream(video, every, reason) &&
               OpenPictures(video, reason)) {
        return true;
    }
    FreeVideo(video);
    DiscardOutputFile(video.Output);
    error = "cannot write '" + path + "': " + reason;
    return false;
}

// ---- frames ----

// The encoder's packets into the container; frame nullptr drains it. Each
// packet holds one frame, which lasts one tick of the codec's time base.
static bool Encode(VideoWriter& video, const AVFrame* frame, std::string& error)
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
    error = "cannot encode the video: " + AvText(result);
    return false;
}

// At the video's size the rows are read bottom-up in place; scaled, they
// go through the GIF's box filter, which turns them top-down.
bool AddVideoFrame(VideoWriter& video, const unsigned char* bottomUpRgb, int sourceWidth, int sourceHeight,
                   std::string& error)
{
    const size_t sourceRow = static_cast<size_t>(sourceWidth) * 3;
    const unsigned char* rows = bottomUpRgb + (sourceHeight - 1) * sourceRow;
    int stride = -static_cast<int>(sourceRow);
    if (sourceWidth != video.Width || sourceHeight != video.Height) {
        ScalePicture({bottomUpRgb, sourceWidth, sourceHeight, 3, true}, video.Width, video.Height, video.Scaled);
        rows = video.Scaled.data();
        stride = video.Width * 3;
    }
    if (av_frame_make_writable(video.Frame) < 0) {
        error = "cannot encode the video: out of memory";
        return false;
    }
    sws_scale(video.Convert, &rows, &stride, 0, video.Height, video.Frame->data, video.Frame->linesize);
    video.Frame->pts = video.Frames;
    if (!Encode(video, video.Frame, error))
        return false;
    video.Frames++;
    return true;
}

// ---- the end ----

bool CloseVideo(VideoWriter& video, std::string& error)
{
    if (video.Format == nullptr)
        return true;
    const std::string target = video.Output.Target;
    bool finished = Encode(video, nullptr, error);
    if (finished) {
        const int written = av_write_trailer(video.Format);
        avio_flush(video.Format->pb);
        finished = written >= 0 && video.Output.Error == 0;
        if (!finished)
            error = "cannot write '" + target + "': " +
                    (video.Output.Error != 0 ? std::string(strerror(video.Output.Error)) : AvText(written));
    }
    FreeVideo(video);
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

void AbandonVideo(VideoWriter& video)
{
    if (video.Format == nullptr)
        return;
    FreeVideo(video);
    DiscardOutputFile(video.Output);
}
