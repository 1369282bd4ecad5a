#pragma once
// Names one playing instance of a cue: the serial number the audio manager gave the request, and
// the cue that was played. Copied by value.
#include <cstddef>
#include <cstdint>
#include <functional>

class AudioCueSO;

struct AudioCueKey {
    int32_t Value = -1;
    const AudioCueSO* AudioCue = nullptr;

    // The answer to a request nobody carried out.
    static const AudioCueKey Invalid;

    friend bool operator==(const AudioCueKey& a, const AudioCueKey& b) {
        return a.Value == b.Value && a.AudioCue == b.AudioCue;
    }
    friend bool operator!=(const AudioCueKey& a, const AudioCueKey& b) { return !(a == b); }
    size_t GetHashCode() const {
        return std::hash<int32_t>{}(Value) ^ std::hash<const AudioCueSO*>{}(AudioCue);
    }
};

inline const AudioCueKey AudioCueKey::Invalid{-1, nullptr};
