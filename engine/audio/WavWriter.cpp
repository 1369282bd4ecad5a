/*
 * Streams float samples to disk as a WAV whose length is unknown until the end. Open puts a
 * 44-byte header with zero data size at the front, Write appends converted samples and counts
 * frames, and Close goes back to overwrite that header with the final sizes. A failed write, seek
 * or close sets a flag that lasts until the next successful Open, and Close reports it.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
// Lowest byte first whatever the host's order: 48000, or 0xBB80, becomes 80 BB 00 00.
void Put32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* at, uint16_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}
}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, std::string& error) {
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    _sampleRate = sampleRate;
    _frames = 0;
    _failed = false;
    WriteHeader(0);
    return true;
}

void WavWriter::WriteHeader(uint32_t dataBytes) {
    unsigned char h[44];
    std::memcpy(h, "RIFF", 4);
    // Counts the bytes after this field: 36 of header plus the samples.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, 2);
    Put32(h + 24, static_cast<uint32_t>(_sampleRate));
    Put32(h + 28, static_cast<uint32_t>(_sampleRate) * 4);
    Put16(h + 32, 4);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
    if (std::fwrite(h, 1, sizeof h, _file) != sizeof h) _failed = true;
}

void WavWriter::Write(const float* stereo, int frames) {
    if (!_file || frames <= 0) return;
    _pcm.resize(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < _pcm.size(); ++i) {
        // The clamp alone would let NaN through, so non-finite samples become silence.
        float v = std::isfinite(stereo[i]) ? std::clamp(stereo[i], -1.0f, 1.0f) : 0.0f;
        _pcm[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
    }
    // Little-endian on every machine we build for.
    if (std::fwrite(_pcm.data(), sizeof(int16_t), _pcm.size(), _file) != _pcm.size()) _failed = true;
    _frames += frames;
}

bool WavWriter::Close() {
    if (!_file) return !_failed;
    // A RIFF size holds 32 bits: past about 6 hours of audio the header says "as much as fits".
    uint64_t bytes = static_cast<uint64_t>(_frames) * 4;
    // Adding the 36 header bytes to this cap gives exactly 0xFFFFFFFF, so the RIFF size cannot
    // wrap.
    uint32_t dataBytes = bytes > 0xFFFFFFDBull ? 0xFFFFFFDBu : static_cast<uint32_t>(bytes);
    if (std::fseek(_file, 0, SEEK_SET) != 0) _failed = true;
    WriteHeader(dataBytes);
    if (std::fclose(_file) != 0) _failed = true;
    _file = nullptr;
    return !_failed;
}

}  // namespace eng
