#pragma once
// How the bot plays a falling round.
#include <optional>
#include <string>

enum class BotStyle {
    Steer,     // aims at hazards and the ground, and steers off resting places
    HandsOff,  // walks off the ledge and never touches the joystick again
    Random,    // holds a seeded random joystick direction, a new one every second or so
};

inline std::optional<BotStyle> BotStyleFromName(const std::string& name) {
    if (name == "steer") return BotStyle::Steer;
    if (name == "hands-off") return BotStyle::HandsOff;
    if (name == "random") return BotStyle::Random;
    return std::nullopt;
}
