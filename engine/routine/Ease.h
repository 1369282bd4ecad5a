#pragma once
// Easing curves for tweens: the standard in/out families, evaluated on a normalised time in [0, 1].
// Content files name them by their enumerator ("OutQuad", "Linear", ...).
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for `t` (clamped to [0, 1]). Back and elastic curves leave [0, 1] on purpose; every
// curve gives 0 at 0 and 1 at 1.
double EvaluateEase(Ease ease, double t);

// The enumerator's name, as content files spell it.
const char* EaseName(Ease ease);
// Case-insensitive lookup of a name written by EaseName; nullopt for anything else.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace eng
