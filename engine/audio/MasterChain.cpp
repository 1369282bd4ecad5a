#include "engine/audio/MasterChain.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;

float DbToGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

}  // namespace

MasterChain::MasterChain() {
    // 120 ms to come back after a peak: quick enough to keep the loudness, slow enough not to pump.
    _release = 1.0f - std::exp(-1.0f / (0.12f * 48000.0f));
    // Windowed sinc at a quarter, half and three quarters between the two middle taps.
    for (int p = 0; p < 3; ++p) {
        double frac = (p + 1) * 0.25, sum = 0.0;
        for (int i = 0; i < kTaps; ++i) {
            double x = (i - (kTaps / 2 - 1)) - frac;
            double sinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            double window = 0.5 + 0.5 * std::cos(kPi * x / (kTaps / 2));
            _phase[p][i] = static_cast<float>(sinc * window);
            sum += _phase[p][i];
        }
        for (float& tap : _phase[p]) tap = static_cast<float>(tap / sum);
    }
    SetCeilingDb(_ceilingDb);
    std::fill(std::begin(_smooth), std::end(_smooth), 1.0f);
}

void MasterChain::SetGainDb(float decibels) {
    _gainDb = std::isfinite(decibels) ? std::clamp(decibels, -60.0f, 30.0f) : 0.0f;
    _gain = DbToGain(_gainDb);
}

void MasterChain::SetCeilingDb(float decibels) {
    _ceilingDb = std::isfinite(decibels) ? std::clamp(decibels, -30.0f, 0.0f) : -1.0f;
    // A little under the ceiling: the estimate of a peak between samples can fall short by a hair.
    _ceiling = DbToGain(_ceilingDb - 0.4f);
    // No estimate exceeds the window's largest sample times the taps' absolute sum, give or take
    // the rounding of twelve products, which the thousandth covers many times over.
    double reach = 1.0;
    for (const float* taps : _phase) {
        double sum = 0.0;
        for (int i = 0; i < kTaps; ++i) sum += std::fabs(taps[i]);
        reach = std::max(reach, sum);
    }
    _quiet = static_cast<float>(_ceiling / (reach * 1.001));
    // The window was judged against the old ceiling.
    _sinceLoud = 0;
}

float MasterChain::GainReductionDb() const { return 20.0f * std::log10(std::max(_applied, 1e-6f)); }

float MasterChain::Requirement(float left, float right) {
    _at = _at + 1 == kTaps ? 0 : _at + 1;
    const float in[2] = {left, right};
    for (int c = 0; c < 2; ++c) _history[c][_at] = _history[c][_at + kTaps] = in[c];
    // Most of a mix stays well under the ceiling: then the estimate could only say so.
    _sinceLoud = std::fabs(left) > _quiet || std::fabs(right) > _quiet ? 0 : std::min(_sinceLoud + 1, kTaps);
    if (_sinceLoud >= kTaps) return 1.0f;
    float peak = 0.0f;
    for (int c = 0; c < 2; ++c) {
        const float* h = _history[c] + _at + 1;
        peak = std::max(peak, std::fabs(in[c]));
        for (const float* taps : _phase) {
            float v = 0.0f;
            for (int i = 0; i < kTaps; ++i) v += taps[i] * h[i];
            peak = std::max(peak, std::fabs(v));
        }
    }
    return peak > _ceiling ? _ceiling / peak : 1.0f;
}

void MasterChain::Process(float* stereo, int frames) {
    if (!_enabled) return;
    for (int f = 0; f < frames; ++f, ++_n) {
        float left = stereo[2 * f] * _gain, right = stereo[2 * f + 1] * _gain;
        // A NaN or infinity from upstream would stick in the filters for good.
        if (!std::isfinite(left)) left = 0.0f;
        if (!std::isfinite(right)) right = 0.0f;
        float need = Requirement(left, right);
        int write = static_cast<int>(_n & (kRing - 1));
        int read = static_cast<int>((_n - kLatency) & (kRing - 1));
        if (need == 1.0f && _restRun >= kHold) {
            // At rest: every requirement of the window is 1 and the released gain has not moved for
            // longer than the smoothing averages, so the queue holds this one requirement, the sum
            // and the gain stay as they are, and the sample only goes through the delay.
            _minValue[_minHead & (kRing - 1)] = need;
            _minAt[_minHead & (kRing - 1)] = _n;
            _minTail = _minHead + 1;
            _delay[0][write] = left;
            _delay[1][write] = right;
            stereo[2 * f] = _delay[0][read] * _applied;
            stereo[2 * f + 1] = _delay[1][read] * _applied;
            continue;
        }
        // The smallest requirement of the last kHold samples.
        while (_minTail != _minHead && _minValue[(_minTail - 1u) & (kRing - 1)] >= need) --_minTail;
        _minValue[_minTail & (kRing - 1)] = need;
        _minAt[_minTail & (kRing - 1)] = _n;
        ++_minTail;
        while (_minAt[_minHead & (kRing - 1)] <= _n - kHold) ++_minHead;
        float held = _minValue[_minHead & (kRing - 1)];
        // Down at once, up slowly; then averaged over the look-ahead, which starts the fall early
        // enough that the held minimum is reached by the time the peak comes out.
        const float before = _released;
        _released = held < _released ? held : _released + (held - _released) * _release;
        int slot = static_cast<int>(_n % kLookAhead);
        _smoothSum += _released - _smooth[slot];
        _smooth[slot] = _released;
        _applied = static_cast<float>(_smoothSum / kLookAhead);
        // The release can settle a hair under 1, where its step rounds to nothing: rest there too.
        _restRun = need == 1.0f && held == 1.0f && _released == before ? std::min(_restRun + 1, kHold) : 0;
        _delay[0][write] = left;
        _delay[1][write] = right;
        stereo[2 * f] = _delay[0][read] * _applied;
        stereo[2 * f + 1] = _delay[1][read] * _applied;
    }
    // The running sum drifts by rounding over hours: renew it once a block.
    double sum = 0.0;
    for (float v : _smooth) sum += v;
    _smoothSum = sum;
    // The gain a sample at rest keeps is the one the renewed sum gives.
    _applied = static_cast<float>(_smoothSum / kLookAhead);
}

}  // namespace eng
