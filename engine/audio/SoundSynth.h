#pragma once
// Turns sound recipes into clips, at start-up or on first use. Every recipe renders the same samples
// on every run, on whichever thread: its random numbers come from a seed made of its name and
// variant, never from the game's generator.
#include "engine/audio/SoundRecipes.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

class SoundSynth {
public:
    static constexpr int kSampleRate = 48000;

    using Clips = std::map<std::string, std::vector<std::shared_ptr<const AudioClip>>>;

    // One variant of a recipe, normalised to its peak level.
    static std::vector<float> Render(const SoundRecipe& recipe, int variant);
    // The number of samples Render gives for the recipe.
    static size_t SampleCount(const SoundRecipe& recipe);
    // Every variant of every recipe, by recipe name, rendered side by side before returning.
    static Clips Build(const std::vector<SoundRecipe>& recipes);
    // The same clips, each rendered when its samples are first asked for (see Prepare).
    static Clips Deferred(const std::vector<SoundRecipe>& recipes);
    // Jobs that render each clip not rendered yet, for worker threads to get ahead of the players.
    static std::vector<std::function<void()>> Prepare(const Clips& clips);
};

}  // namespace eng
