#pragma once
// Streams 16-bit stereo PCM to a WAV file; the sizes in the header are filled in when it closes,
// so a run of any length is written as it goes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with the system's reason when the file cannot be created.
    bool Open(const std::string& path, int sampleRate, std::string& error);
    // Interleaved stereo floats, clamped to [-1, 1] and rounded to 16 bits.
    void Write(const float* stereo, int frames);
    // Fixes the header; false if anything failed to reach the disk.
    bool Close();
    int64_t Frames() const { return _frames; }

private:
    void WriteHeader(uint32_t dataBytes);
    std::FILE* _file = nullptr;
    int _sampleRate = 0;
    int64_t _frames = 0;
    bool _failed = false;
    std::vector<int16_t> _pcm;
};

}  // namespace eng
