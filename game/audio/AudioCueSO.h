#pragma once
// A sound cue: groups of clips played together, one clip from every group per request.
#include "engine/core/DataAsset.h"
#include "game/audio/AudioClipsGroup.h"

#include <memory>
#include <vector>

class AudioCueSO : public eng::DataAsset {
public:
    bool looping = false;
    std::vector<AudioClipsGroup> _audioClipGroups;

    // One clip per group, in group order; advances every group once, so ask once per play.
    std::vector<std::shared_ptr<const eng::AudioClip>> GetClips();
};
