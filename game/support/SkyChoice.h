#pragma once
// The uniform pick of a sky among several, shared by SkyBoxLoader and RandomSkyboxAtStart. It draws
// from a generator of its own, seeded by the run's seed and the object, never from the game's
// shared one: the same seed and save show the same skies, and the sky never changes a round.
#include "engine/core/Rng.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

#include <cstddef>

inline size_t ChooseSky(const eng::SceneObject& owner, size_t count) {
    if (count < 2) return 0;
    uint32_t seed = eng::Runtime::Require().Options().seed * 2654435761u + owner.InstanceId();
    eng::Rng rng(seed);
    return static_cast<size_t>(rng.Range(0, static_cast<int>(count)));
}
