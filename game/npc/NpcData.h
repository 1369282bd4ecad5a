#pragma once
// One kind of non-player character: how brave it is, how long each of its moods lasts, how it walks
// and jumps, the animation triggers of each mood and the scream of its jump.
#include "engine/core/DataAsset.h"
#include "game/flow/GameTypes.h"

#include <string>
#include <vector>

class NpcData : public eng::DataAsset {
public:
    float bravery = 0.5f;  // the draw after looking down dances below it, cowers otherwise
    float jumpForce = 5.0f;
    float idleDuration = 4.0f;
    float lookDownDuration = 2.0f;
    float scaredDuration = 1.0f;
    float walkDuration = 3.0f;
    float danceDuration = 3.0f;
    float walkSpeed = 2.0f;
    std::vector<std::string> idleAnims{"Idle"};
    std::vector<std::string> lookDownAnims{"LookDown"};
    std::vector<std::string> fallAnims{"Fall"};
    std::vector<std::string> scaredAnims{"Scared"};
    std::vector<std::string> walkAnims{"Walk"};
    std::vector<std::string> danceAnims{"Dance"};
    TypeSound screamingSound = TypeSound::SFX_Screaming_Man;

    std::string GetRandomIdleAnim() const { return GetRandomFromList(idleAnims); }
    std::string GetRandomLookDownAnim() const { return GetRandomFromList(lookDownAnims); }
    std::string GetRandomFallAnim() const { return GetRandomFromList(fallAnims); }
    std::string GetRandomScaredAnim() const { return GetRandomFromList(scaredAnims); }
    std::string GetRandomWalkAnim() const { return GetRandomFromList(walkAnims); }
    std::string GetRandomDanceAnim() const { return GetRandomFromList(danceAnims); }

    // Takes every setting of `other`; the name stays.
    void CopySettings(const NpcData& other);

    // A uniformly drawn entry, or the empty name for an empty list.
    static std::string GetRandomFromList(const std::vector<std::string>& list);
};
