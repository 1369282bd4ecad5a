/*
 * Pushes RGBA pictures and stereo floats through FFmpeg's encoders into one interleaved file. Open
 * builds the whole chain (container, encoders, streams, reusable frames, colour converter, output
 * file) and marks it usable only once the header is written. AddFrame and AddSound then convert
 * their input and pass it to State::Encode, which moves finished packets into the container.
 * Finish drains what is still buffered, writes the trailer and closes the file. The first failure
 * after opening sticks: later frames and sound are refused, and Finish reports that first reason.
 */
#include "engine/media/ClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <vector>

namespace eng {

namespace {

// Compares from the back, lower-casing only `text`, so `end` must be given in lower case: "A.MP4"
// ends with ".mp4". The size check keeps the reverse walk inside `text`.
bool EndsWith(const std::string& text, const std::string& end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

struct ClipWriter::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    Settings settings;
    int64_t frames = 0;
    // Counted per channel, so it is also the pts of the next sound frame.
    int64_t samples = 0;
    std::vector<float> pending;  // interleaved stereo not yet a whole encoder frame
    // Set as the last step of Open; until then AddFrame, AddSound and Finish refuse to work.
    bool headerWritten = false;
    bool failed = false;
    std::string error;

    // Also runs on a half-built state after a failed Open, which works because these FFmpeg calls
    // accept null. The output is closed before the format context, since freeing the context does
    // not close it; after Finish `pb` is already null.
    ~State() {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&picture);
        av_frame_free(&sound);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Keeps the first reason, as later errors are usually its consequences, and returns false so
    // that callers can return the call itself.
    bool Fail(const std::string& why) {
        if (!failed) error = why;
        failed = true;
        return false;
    }

    // Sends one frame (or the flush, for null) and writes every packet the encoder gives back.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        int sent = avcodec_send_frame(codec, frame);
        if (sent < 0) return Fail(std::string("encoding failed: ") + Reason(sent));
        for (;;) {
            int got = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants more input before it gives another packet; EOF means
            // a flush has been fully drained. Neither is an error.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return Fail(std::string("encoding failed: ") + Reason(got));
            // The encoder stamps in its own ticks, but the muxer may pick another time base for
            // the stream when the header is written. With 1/30 ticks and a 1/1000 stream, pts 45
            // becomes 1500.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so the same one can be
            // reused without an unref.
            int written = av_interleaved_write_frame(format, packet);
            if (written < 0) return Fail(std::string("writing the clip failed: ") + Reason(written));
        }
    }

    // Encodes the first `count` samples per channel from `pending`, which must hold at least 2 *
    // count floats.
    bool SoundFrame(int count) {
        // The encoder may still hold a reference to the last buffer; this gives the frame a fresh
        // one in that case instead of overwriting it.
        if (av_frame_make_writable(sound) < 0) return Fail("out of memory for the sound");
        sound->nb_samples = count;
        if (audio->sample_fmt == AV_SAMPLE_FMT_FLTP) {
            auto* left = reinterpret_cast<float*>(sound->data[0]);
            auto* right = reinterpret_cast<float*>(sound->data[1]);
            for (int i = 0; i < count; ++i) {
                left[i] = pending[2 * i];
                right[i] = pending[2 * i + 1];
            }
        } else {
            std::copy(pending.begin(), pending.begin() + 2 * count, reinterpret_cast<float*>(sound->data[0]));
        }
        sound->pts = samples;
        samples += count;
        pending.erase(pending.begin(), pending.begin() + 2 * count);
        return Encode(audio, audioStream, sound);
    }
};

ClipWriter::ClipWriter() = default;
ClipWriter::~ClipWriter() = default;

bool ClipWriter::IsClipName(const std::string& path) { return EndsWith(path, ".webm") || EndsWith(path, ".mp4"); }

// Replaces any earlier state, which frees that clip. After a failure the partial state stays until
// the next Open or the destructor, but without a header it accepts nothing.
bool ClipWriter::Open(const std::string& path, const Settings& settings, std::string& error) {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' chatter is not the game's log
    _s = std::make_unique<State>();
    State& s = *_s;
    s.settings = settings;
    const bool webm = EndsWith(path, ".webm");
    if (!webm && !EndsWith(path, ".mp4")) {
        error = "a clip is a .webm or .mp4 file, not " + path;
        return false;
    }
    if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2 || settings.fps <= 0) {
        error = "a clip's width and height must be even and its frame rate positive";
        return false;
    }
    int made = avformat_alloc_output_context2(&s.format, nullptr, webm ? "webm" : "mp4", path.c_str());
    if (made < 0 || !s.format) {
        error = "cannot make a clip: " + Reason(made);
        return false;
    }

    // Video: VP9 (or VP8) in WebM, H.264 (or MPEG-4 part 2) in MP4, tuned for speed over size.
    const AVCodec* video = nullptr;
    for (const char* name : webm ? std::vector<const char*>{"libvpx-vp9", "libvpx"}
                                 : std::vector<const char*>{"libx264", "mpeg4"}) {
        if ((video = avcodec_find_encoder_by_name(name))) break;
    }
    const AVCodec* audio = avcodec_find_encoder_by_name(webm ? "libopus" : "aac");
    if (!video || !audio) {
        error = "this FFmpeg has no encoder for the clip's video or sound";
        return false;
    }
    s.video = avcodec_alloc_context3(video);
    s.video->width = settings.width;
    s.video->height = settings.height;
    // One tick per picture, so a picture's pts is simply its index.
    s.video->time_base = {1, settings.fps};
    s.video->framerate = {settings.fps, 1};
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // A keyframe at least every two seconds: 60 pictures apart at 30 fps.
    s.video->gop_size = settings.fps * 2;
    s.video->bit_rate = 2'500'000;
    s.video->thread_count = 0;
    if (std::string(video->name) == "libvpx-vp9" || std::string(video->name) == "libvpx") {
        av_opt_set(s.video->priv_data, "deadline", "realtime", 0);
        av_opt_set(s.video->priv_data, "cpu-used", "8", 0);
        av_opt_set(s.video->priv_data, "row-mt", "1", 0);
        av_opt_set(s.video->priv_data, "lag-in-frames", "0", 0);
    } else if (std::string(video->name) == "libx264") {
        av_opt_set(s.video->priv_data, "preset", "veryfast", 0);
    }

    s.audio = avcodec_alloc_context3(audio);
    s.audio->sample_rate = settings.sampleRate;
    s.audio->sample_fmt = webm ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&s.audio->ch_layout, 2);
    s.audio->bit_rate = 128'000;
    s.audio->time_base = {1, settings.sampleRate};
    // Such containers keep the codec setup in their header and not in the packets. The flag has to
    // be set before the encoders open, as that is when they produce this data.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
        s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    int opened = avcodec_open2(s.video, video, nullptr);
    if (opened < 0) {
        error = std::string("cannot start the clip's video encoder: ") + Reason(opened);
        return false;
    }
    opened = avcodec_open2(s.audio, audio, nullptr);
    if (opened < 0) {
        error = std::string("cannot start the clip's sound encoder: ") + Reason(opened);
        return false;
    }

    s.videoStream = avformat_new_stream(s.format, nullptr);
    s.audioStream = avformat_new_stream(s.format, nullptr);
    if (!s.videoStream || !s.audioStream) {
        error = "cannot make the clip's streams";
        return false;
    }
    s.videoStream->time_base = s.video->time_base;
    s.videoStream->avg_frame_rate = s.video->framerate;
    s.audioStream->time_base = s.audio->time_base;
    // Copied only after both encoders are open, because opening fills in the setup data the header
    // needs.
    avcodec_parameters_from_context(s.videoStream->codecpar, s.video);
    avcodec_parameters_from_context(s.audioStream->codecpar, s.audio);

    s.picture = av_frame_alloc();
    s.picture->format = s.video->pix_fmt;
    s.picture->width = settings.width;
    s.picture->height = settings.height;
    s.sound = av_frame_alloc();
    s.sound->format = s.audio->sample_fmt;
    s.sound->sample_rate = settings.sampleRate;
    av_channel_layout_copy(&s.sound->ch_layout, &s.audio->ch_layout);
    // A frame size of 0 means the encoder takes any count, so 960 is used (20 ms at 48000 Hz).
    // This count sizes the buffer below and is the chunk AddSound and Finish cut to.
    s.sound->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 960;
    s.packet = av_packet_alloc();
    if (av_frame_get_buffer(s.picture, 0) < 0 || av_frame_get_buffer(s.sound, 0) < 0 || !s.packet) {
        error = "out of memory for the clip";
        return false;
    }
    s.scale = sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGBA, settings.width, settings.height,
                             AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scale) {
        error = "cannot convert the clip's pictures";
        return false;
    }

    int io = avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (io < 0) {
        error = "cannot write " + path + ": " + Reason(io);
        return false;
    }
    int header = avformat_write_header(s.format, nullptr);
    if (header < 0) {
        error = "cannot write the clip's header: " + Reason(header);
        return false;
    }
    s.headerWritten = true;
    return true;
}

bool ClipWriter::AddFrame(const uint8_t* rgba, bool bottomUp) {
    if (!_s || !_s->headerWritten || _s->failed) return false;
    State& s = *_s;
    if (av_frame_make_writable(s.picture) < 0) return s.Fail("out of memory for a picture");
    const int stride = s.settings.width * 4;
    // For bottom-up input, conversion starts at the last row in memory and walks back with a
    // negative stride. At 540 × 960 the stride is 2160 bytes and the start is byte 2160 * 959 =
    // 2071440.
    const uint8_t* rows[1] = {bottomUp ? rgba + static_cast<size_t>(stride) * (s.settings.height - 1) : rgba};
    const int strides[1] = {bottomUp ? -stride : stride};
    sws_scale(s.scale, rows, strides, 0, s.settings.height, s.picture->data, s.picture->linesize);
    s.picture->pts = s.frames++;
    return s.Encode(s.video, s.videoStream, s.picture);
}

// `frames` counts left-right pairs, so 2 * frames floats are read. With a 960-sample encoder
// frame, 1600 pairs put 3200 floats in an empty buffer; one pass takes 1920 and 1280 wait for the
// next call.
bool ClipWriter::AddSound(const float* stereo, int frames) {
    if (!_s || !_s->headerWritten || _s->failed) return false;
    State& s = *_s;
    for (int i = 0; i < 2 * frames; ++i) s.pending.push_back(std::clamp(stereo[i], -1.0f, 1.0f));
    const int size = s.sound->nb_samples;
    while (static_cast<int>(s.pending.size()) >= 2 * size)
        if (!s.SoundFrame(size)) return false;
    return true;
}

bool ClipWriter::Finish(std::string& error) {
    if (!_s || !_s->headerWritten) {
        error = "the clip was never opened";
        return false;
    }
    State& s = *_s;
    // The last part-frame of sound, padded with silence to the encoder's frame.
    if (!s.pending.empty() && !s.failed) {
        const int size = s.sound->nb_samples;
        s.pending.resize(static_cast<size_t>(2 * size), 0.0f);
        s.SoundFrame(size);
    }
    // A null frame starts the flush, after which an encoder takes no more input; the padded sound
    // must therefore go in first.
    if (!s.failed) s.Encode(s.video, s.videoStream, nullptr);
    if (!s.failed) s.Encode(s.audio, s.audioStream, nullptr);
    // Written even after a failure, so the muxer can release what it holds. It must come after the
    // last packets and before the close, since it still writes to the file.
    int trailer = av_write_trailer(s.format);
    if (trailer < 0) s.Fail("cannot finish the clip: " + Reason(trailer));
    int closed = avio_closep(&s.format->pb);
    if (closed < 0) s.Fail("cannot close the clip: " + Reason(closed));
    error = s.error;
    return !s.failed;
}

int64_t ClipWriter::FramesWritten() const { return _s ? _s->frames : 0; }

}  // namespace eng
