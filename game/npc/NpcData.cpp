/*
 * Draws a random name from an animation list and copies one character kind's settings over
 * another's.
 */
#include "game/npc/NpcData.h"

#include "engine/core/Rng.h"

std::string NpcData::GetRandomFromList(const std::vector<std::string>& list) {
    if (list.empty()) return "";
    // This relies on the integer Range leaving out its upper bound; an empty list has no index to
    // draw and has returned already.
    return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

// Fields are copied one by one, so a setting added to the class must be added here too, or the
// receiver keeps its old value.
void NpcData::CopySettings(const NpcData& other) {
    bravery = other.bravery;
    jumpForce = other.jumpForce;
    idleDuration = other.idleDuration;
    lookDownDuration = other.lookDownDuration;
    scaredDuration = other.scaredDuration;
    walkDuration = other.walkDuration;
    danceDuration = other.danceDuration;
    walkSpeed = other.walkSpeed;
    idleAnims = other.idleAnims;
    lookDownAnims = other.lookDownAnims;
    fallAnims = other.fallAnims;
    scaredAnims = other.scaredAnims;
    walkAnims = other.walkAnims;
    danceAnims = other.danceAnims;
    screamingSound = other.screamingSound;
}
