/*
 * Turns normalised time into eased progress, and curve values into names and back. EvaluateEase
 * settles the two ends first, so the formulas in its switch see only times strictly between 0 and
 * 1. The bounce curves share one helper and the in-out power curves another. Name lookup in both
 * directions goes through one table indexed by the enum's value. Nothing here keeps state between
 * calls.
 */
#include "engine/routine/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// Indexed by the enum's value, so the order must follow Ease exactly. The assert below checks only
// the count: two swapped names would still compile.
constexpr const char* kNames[] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1, "one name per ease");

double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The in-out form of an "in" power curve: the first half rises as the in curve, the second mirrors it.
double InOutPower(double t, double power) {
    // With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875. Both halves give 0.5 at the
    // middle, and the second base stays between 0 and 1, so pow never sees a negative one.
    return t < 0.5 ? std::pow(2.0, power - 1.0) * std::pow(t, power)
                   : 1.0 - std::pow(-2.0 * t + 2.0, power) / 2.0;
}

}  // namespace

double EvaluateEase(Ease ease, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // Exact ends: elastic and exponential curves only approach them.
    if (t == 0.0 || t == 1.0) return t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine: return std::sin(t * kPi / 2.0);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0 - (1.0 - t) * (1.0 - t);
    case Ease::InOutQuad: return InOutPower(t, 2.0);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0 - std::pow(1.0 - t, 3.0);
    case Ease::InOutCubic: return InOutPower(t, 3.0);
    case Ease::InQuart: return std::pow(t, 4.0);
    case Ease::OutQuart: return 1.0 - std::pow(1.0 - t, 4.0);
    case Ease::InOutQuart: return InOutPower(t, 4.0);
    case Ease::InQuint: return std::pow(t, 5.0);
    case Ease::OutQuint: return 1.0 - std::pow(1.0 - t, 5.0);
    case Ease::InOutQuint: return InOutPower(t, 5.0);
    // At t = 0 this would give 2^-10, about 0.001, hence the early return above.
    case Ease::InExpo: return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo: return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
        return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
        return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                       : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2.0)) + 1.0) / 2.0;
    // A sine with a period of 0.3 in t, under an envelope that doubles every 0.1.
    case Ease::InElastic:
        return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((t * 10.0 - 10.75) * (2.0 * kPi / 3.0));
    case Ease::OutElastic:
        return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
    case Ease::InOutElastic: {
        constexpr double c = 2.0 * kPi / 4.5;
        return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * c)) / 2.0
                       : std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * c) / 2.0 + 1.0;
    }
    // Negative until t reaches about 0.63: at t = 0.5 it gives about -0.088.
    case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        double u = t - 1.0;
        return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5 ? (std::pow(2.0 * t, 2.0) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                       : (std::pow(2.0 * t - 2.0, 2.0) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) +
                          2.0) /
                             2.0;
    // The out curve turned round in both time and value.
    case Ease::InBounce: return 1.0 - OutBounce(1.0 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    int index = static_cast<int>(ease);
    return index >= 0 && index < kCount ? kNames[index] : "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    auto same = [](std::string_view a, std::string_view b) {
        // Sizes are compared first because std::equal reads as many characters of b as a has. The
        // unsigned char casts keep tolower defined for negative chars.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (int i = 0; i < kCount; ++i)
        if (same(name, kNames[i])) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace eng
