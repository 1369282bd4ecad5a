#pragma once
// A sound cue: groups of clips played together, one clip from every group per request.
#include "engine/core/DataAsset.h"
#include "game/audio/AudioClipsGroup.h"

#include <memory>
#include <vector>

class AudioCueSO : public eng::DataAsset {
public:
    bool looping = false;
    // Every play moves the pitch by up to this many semitones either way and takes up to this much
    // off the highs, so no two plays are the same.
    float pitchSpread = 0.0f;
    float highsSpread = 0.0f;
    // A sound of the screens (a click, a fanfare): it plays to its end through a scene reload.
    bool outlivesRound = false;
    std::vector<AudioClipsGroup> _audioClipGroups;

    // One clip per group, in group order; advances every group once, so ask once per play.
    std::vector<std::shared_ptr<const eng::AudioClip>> GetClips();
};
