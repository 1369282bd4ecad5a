/*
 * Asks each group for its next clip; a group without clips leaves a null entry that the caller
 * must skip.
 */
#include "game/audio/AudioCueSO.h"

std::vector<std::shared_ptr<const eng::AudioClip>> AudioCueSO::GetClips() {
    std::vector<std::shared_ptr<const eng::AudioClip>> clips;
    clips.reserve(_audioClipGroups.size());
    for (AudioClipsGroup& group : _audioClipGroups) clips.push_back(group.GetNextClip());
    return clips;
}
