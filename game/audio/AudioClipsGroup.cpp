/*
 * Chooses which clip of a group plays next, remembering the last index between calls; random picks
 * draw from one generator shared by all groups.
 */
#include "game/audio/AudioClipsGroup.h"

namespace {

// The sound system's own generator, so picking a variant never moves the game's random sequence.
int PickIndex(int n) { return std::uniform_int_distribution<int>(0, n - 1)(AudioClipsGroup::Generator()); }

}  // namespace

std::minstd_rand& AudioClipsGroup::Generator() {
    static std::minstd_rand generator(0x50D1u);
    return generator;
}

// Unsigned arithmetic wraps, so any seed will do; seed 0 gives 0x50D1, the generator's starting
// state.
void AudioClipsGroup::Reseed(uint32_t seed) { Generator().seed(seed * 2654435761u + 0x50D1u); }

std::shared_ptr<const eng::AudioClip> AudioClipsGroup::GetNextClip() {
    int n = static_cast<int>(audioClips.size());
    if (n == 0) return nullptr;
    if (n == 1) return audioClips[0];
    int index = 0;
    if (_nextClipToPlay == -1) {
        index = sequenceMode == SequenceMode::Sequential ? 0 : PickIndex(n);
    } else {
        switch (sequenceMode) {
        case SequenceMode::Random: index = PickIndex(n); break;
        // Wraps at the end: with three clips, index 2 is followed by 0.
        case SequenceMode::Sequential: index = (_nextClipToPlay + 1) % n; break;
        // Needs at least two clips to end, which the early returns above ensure.
        case SequenceMode::RandomNoImmediateRepeat: do { index = PickIndex(n);
            } while (index == _lastClipPlayed);
            break;
        }
    }
    _nextClipToPlay = index;
    _lastClipPlayed = index;
    return audioClips[index];
}
