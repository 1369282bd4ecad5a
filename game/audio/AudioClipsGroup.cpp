#include "game/audio/AudioClipsGroup.h"

#include "engine/core/Rng.h"

std::shared_ptr<const eng::AudioClip> AudioClipsGroup::GetNextClip() {
    int n = static_cast<int>(audioClips.size());
    if (n == 0) return nullptr;
    if (n == 1) return audioClips[0];
    int index = 0;
    if (_nextClipToPlay == -1) {
        index = sequenceMode == SequenceMode::Sequential ? 0 : eng::Random::Range(0, n);
    } else {
        switch (sequenceMode) {
        case SequenceMode::Random: index = eng::Random::Range(0, n); break;
        case SequenceMode::Sequential: index = (_nextClipToPlay + 1) % n; break;
        case SequenceMode::RandomNoImmediateRepeat: do { index = eng::Random::Range(0, n);
            } while (index == _lastClipPlayed);
            break;
        }
    }
    _nextClipToPlay = index;
    _lastClipPlayed = index;
    return audioClips[index];
}
