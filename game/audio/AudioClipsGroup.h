#pragma once
// One group of a cue's clips and the rule that picks the next one to play.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace eng {
class AudioClip;
}

enum class SequenceMode { Random = 0, RandomNoImmediateRepeat = 1, Sequential = 2 };

class AudioClipsGroup {
public:
    SequenceMode sequenceMode = SequenceMode::RandomNoImmediateRepeat;
    std::vector<std::shared_ptr<const eng::AudioClip>> audioClips;
    // Where across the front this group is heard (-1 left .. 1 right), on top of the configuration's
    // pan: two groups of a bed to either side make it wide.
    float pan = 0.0f;

    // The next clip by the group's mode; a group of one clip always gives it and keeps its state.
    // Random picks use a generator of the sound system's own, never the game's. Null for a group with no clips.
    std::shared_ptr<const eng::AudioClip> GetNextClip();

    // The sound system's generator: picks and per-play spreads. Seeded from the run's seed when the
    // audio manager comes up, so a take differs from seed to seed while the game's sequence is untouched.
    static std::minstd_rand& Generator();
    static void Reseed(uint32_t seed);

    int NextClipToPlay() const { return _nextClipToPlay; }
    int LastClipPlayed() const { return _lastClipPlayed; }

private:
    int _nextClipToPlay = -1;
    int _lastClipPlayed = -1;
};
