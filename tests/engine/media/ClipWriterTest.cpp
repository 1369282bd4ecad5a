// A clip written frame by frame reads back as what was put in: its size, rate, length, both
// streams, and pictures the right way up.
#include "engine/media/ClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Probe {
    int width = 0, height = 0, videoStreams = 0, audioStreams = 0;
    double fps = 0, seconds = 0;
    int64_t frames = 0;
    std::vector<uint8_t> firstFrameRgb;  // the first picture decoded, top row first
};

Probe Read(const std::string& path) {
    Probe p;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return p;
    avformat_find_stream_info(format, nullptr);
    int video = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++p.videoStreams;
            video = static_cast<int>(i);
            p.width = par->width;
            p.height = par->height;
            p.fps = av_q2d(format->streams[i]->avg_frame_rate);
        }
        if (par->codec_type == AVMEDIA_TYPE_AUDIO) ++p.audioStreams;
    }
    p.seconds = format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0;
    if (video >= 0) {
        const AVCodecParameters* par = format->streams[video]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        AVCodecContext* decoder = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoder, par);
        avcodec_open2(decoder, codec, nullptr);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        auto take = [&] {
            while (avcodec_receive_frame(decoder, frame) == 0) {
                if (p.frames++ == 0) {
                    p.firstFrameRgb.resize(static_cast<size_t>(frame->width) * frame->height * 3);
                    SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                                     frame->width, frame->height, AV_PIX_FMT_RGB24, SWS_BILINEAR,
                                                     nullptr, nullptr, nullptr);
                    uint8_t* out[1] = {p.firstFrameRgb.data()};
                    int stride[1] = {frame->width * 3};
                    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, out, stride);
                    sws_freeContext(sws);
                }
            }
        };
        while (av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == video && avcodec_send_packet(decoder, packet) == 0) take();
            av_packet_unref(packet);
        }
        avcodec_send_packet(decoder, nullptr);
        take();
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
    }
    avformat_close_input(&format);
    return p;
}

TEST(ClipWriterTest, AClipOfEitherKindReadsBackWithItsSizeRateLengthSoundAndPicturesUpright) {
    for (const char* name : {"clip.webm", "clip.mp4"}) {
        SCOPED_TRACE(name);
        fs::path path = fs::path(testing::TempDir()) / name;
        eng::ClipWriter writer;
        eng::ClipWriter::Settings settings;
        settings.width = 180;
        settings.height = 320;
        std::string error;
        ASSERT_TRUE(writer.Open(path.string(), settings, error)) << error;
        // Two seconds: GL's rows come bottom-up, the bottom half red and the top half blue.
        std::vector<uint8_t> rgba(static_cast<size_t>(settings.width) * settings.height * 4);
        std::vector<float> sound(1600 * 2);
        for (int f = 0; f < 60; ++f) {
            for (int y = 0; y < settings.height; ++y)
                for (int x = 0; x < settings.width; ++x) {
                    uint8_t* px = &rgba[(static_cast<size_t>(y) * settings.width + x) * 4];
                    bool bottom = y < settings.height / 2;
                    px[0] = bottom ? 230 : 20;
                    px[1] = static_cast<uint8_t>(f * 4);
                    px[2] = bottom ? 20 : 230;
                    px[3] = 255;
                }
            ASSERT_TRUE(writer.AddFrame(rgba.data(), true));
            for (size_t i = 0; i < 1600; ++i)
                sound[2 * i] = sound[2 * i + 1] = 0.3f * std::sin(static_cast<float>(f * 1600 + i) * 0.06f);
            ASSERT_TRUE(writer.AddSound(sound.data(), 1600));
        }
        ASSERT_TRUE(writer.Finish(error)) << error;

        Probe p = Read(path.string());
        EXPECT_EQ(p.videoStreams, 1);
        EXPECT_EQ(p.audioStreams, 1);
        EXPECT_EQ(p.width, 180);
        EXPECT_EQ(p.height, 320);
        EXPECT_NEAR(p.fps, 30.0, 0.5);
        EXPECT_NEAR(p.seconds, 2.0, 0.15);
        EXPECT_EQ(p.frames, 60);
        ASSERT_FALSE(p.firstFrameRgb.empty());
        const uint8_t* top = &p.firstFrameRgb[(10 * 180 + 90) * 3];
        const uint8_t* bottom = &p.firstFrameRgb[(310 * 180 + 90) * 3];
        EXPECT_GT(top[2], 150);  // blue at the top of the picture
        EXPECT_GT(bottom[0], 150);
    }
}

TEST(ClipWriterTest, ABadNameOrSizeIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        int width;
        const char* says;
    };
    const Case cases[] = {
        {"clip.avi", 180, ".webm or .mp4"},
        {"clip.webm", 181, "even"},
        {"no-such-folder/clip.webm", 180, "cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::ClipWriter writer;
        eng::ClipWriter::Settings settings;
        settings.width = c.width;
        settings.height = 320;
        std::string error;
        fs::path path = fs::path(testing::TempDir()) / c.name;
        EXPECT_FALSE(writer.Open(path.string(), settings, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(writer.AddFrame(nullptr, true));
    }
}

}  // namespace
