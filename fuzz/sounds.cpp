// The sound recipes: any text is read or refused with a reason, and a short recipe that is accepted
// renders to finite samples that never pass full scale.
#include "engine/audio/SoundRecipes.h"
#include "engine/audio/SoundSynth.h"
#include "fuzz/FuzzLog.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto recipes = eng::SoundRecipes::Parse(text, "sounds.json", error);
    if (!recipes) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (const eng::SoundRecipe& recipe : *recipes) {
        // Long sounds cost milliseconds each; the short ones reach the same code.
        if (recipe.seconds * static_cast<float>(recipe.variants) > 0.25f) continue;
        for (int variant = 0; variant < recipe.variants; ++variant)
            for (float sample : eng::SoundSynth::Render(recipe, variant))
                if (!std::isfinite(sample) || std::fabs(sample) > 1.0f) __builtin_trap();
    }
    return 0;
}
