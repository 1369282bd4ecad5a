#pragma once
// Turns sound recipes into clips at start-up. Every recipe renders the same samples on every run:
// its random numbers come from a seed made of its name and variant, never from the game's generator.
#include "engine/audio/SoundRecipes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

class SoundSynth {
public:
    static constexpr int kSampleRate = 48000;

    // One variant of a recipe, normalised to its peak level.
    static std::vector<float> Render(const SoundRecipe& recipe, int variant);
    // Every variant of every recipe, by recipe name.
    static std::map<std::string, std::vector<std::shared_ptr<const AudioClip>>>
    Build(const std::vector<SoundRecipe>& recipes);
};

}  // namespace eng
