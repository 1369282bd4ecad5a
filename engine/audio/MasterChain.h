#pragma once
// The last stage of the mix, on the rendered stereo: a make-up gain that brings a round to a phone
// game's loudness, then a true-peak limiter that keeps every combination of sounds under its
// ceiling. The limiter looks a millisecond ahead (the output is that much late) and estimates the
// peaks between samples by 4× interpolation, so even the reconstructed wave never clips.
#include <cstdint>

namespace eng {

class MasterChain {
public:
    static constexpr int kLookAhead = 48;  // samples: 1 ms at 48 kHz
    static constexpr int kTaps = 12;       // of the between-samples estimate
    // Samples the output lags the input by.
    static constexpr int kLatency = kLookAhead + kTaps / 2 - 1;

    MasterChain();

    // Off, the samples pass untouched and undelayed (the engine's own tests hear the raw mix).
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Enabled() const { return _enabled; }

    void SetGainDb(float decibels);
    float GainDb() const { return _gainDb; }
    // The highest true peak let out, in dBTP.
    void SetCeilingDb(float decibels);
    float CeilingDb() const { return _ceilingDb; }

    // In place, on `frames` interleaved stereo frames.
    void Process(float* stereo, int frames);
    // How far the limiter holds the sound down right now (0 or less), for meters and tests.
    float GainReductionDb() const;

private:
    static constexpr int kHold = kLookAhead + kTaps / 2;  // the minimum's window
    static constexpr int kRing = 64;                      // > kHold, a power of two
    float Requirement(float left, float right);

    bool _enabled = false;
    float _gainDb = 0.0f;
    float _gain = 1.0f;
    float _ceilingDb = -1.0f;
    float _ceiling = 0.0f;
    float _release = 0.0f;
    float _phase[3][kTaps] = {};
    // The last kTaps input frames, for the estimate: a ring written twice, so that the window
    // always lies whole in _history[c][_at + 1 .. _at + kTaps], oldest first.
    float _history[2][2 * kTaps] = {};
    int _at = 0;
    // Above this, a sample in the window could make an estimate reach the ceiling.
    float _quiet = 0.0f;
    // Frames since the last one above _quiet: from kTaps on, nothing in the window can reach it.
    int _sinceLoud = kTaps;
    // The delayed audio.
    float _delay[2][kRing] = {};
    // A falling-minimum queue over the last kHold requirements: values and their sample numbers.
    float _minValue[kRing] = {};
    int64_t _minAt[kRing] = {};
    uint32_t _minHead = 0, _minTail = 0;  // wrap round harmlessly: only their masks index
    // The released gain of the last kLookAhead samples and their running sum, for the smoothing.
    float _smooth[kLookAhead] = {};
    double _smoothSum = kLookAhead;
    float _released = 1.0f;
    // Samples in a row that required nothing and left the released gain where it was: from kHold
    // on, the limiter rests.
    int _restRun = 0;
    float _applied = 1.0f;
    int64_t _n = 0;
};

}  // namespace eng
