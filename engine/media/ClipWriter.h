#pragma once
// Encodes a short video clip with its sound: RGBA frames and interleaved stereo samples in, a WebM
// file (VP9 video, Opus sound) or an MP4 file (H.264 video, AAC sound) out, chosen by the file's
// name. Frames are written as they come, so a clip of any length needs no more than a frame's
// memory. No FFmpeg type leaves this class.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class ClipWriter {
public:
    struct Settings {
        int width = 540;         // even, as 4:2:0 video needs
        int height = 960;
        int fps = 30;
        int sampleRate = 48000;  // stereo
    };

    ClipWriter();
    ~ClipWriter();
    ClipWriter(const ClipWriter&) = delete;
    ClipWriter& operator=(const ClipWriter&) = delete;

    // False with the reason when the name is neither .webm nor .mp4, a size is odd, no encoder is
    // there or the file cannot be created.
    bool Open(const std::string& path, const Settings& settings, std::string& error);
    // One frame of width × height RGBA pixels; `bottomUp` for rows as GL reads them back.
    bool AddFrame(const uint8_t* rgba, bool bottomUp);
    // Interleaved stereo samples in [-1, 1]; any count, buffered into the encoder's frames.
    bool AddSound(const float* stereo, int frames);
    // Flushes the encoders and closes the file; false with the reason if anything failed.
    bool Finish(std::string& error);

    int64_t FramesWritten() const;
    static bool IsClipName(const std::string& path);

private:
    struct State;
    std::unique_ptr<State> _s;
};

}  // namespace eng
