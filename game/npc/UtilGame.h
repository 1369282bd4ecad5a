#pragma once
// Game-wide helpers: the nicknames of NPCs and leaderboard rows, short money texts, chance tests and
// the layer-mask test.
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace eng {
class SceneObject;
}

class UtilGame {
public:
    static const std::array<const char*, 100> NAMES;
    // Threshold -> suffix, walked from the largest down.
    static const std::map<int64_t, std::string> abbrevations;

    // A pronounceable made-up name of about `len` letters, from a time-seeded generator of its own.
    static std::string GenerateName(int len);
    // True with a chance of `valueCheck` percent.
    static bool GetRandom(int valueCheck);
    // Layer 31 never matches: the bit test is read as a signed 32-bit number.
    static bool IsInLayerMask(const eng::SceneObject& obj, int32_t layerMask);
    // 999 -> "999", 1500 -> "1.5K", 2000000 -> "2M"; below 1 -> "0".
    static std::string ConvertMoneyToText(int64_t val);
    // True while any finger rests on an interface element.
    static bool CheckTouchUI();
    // A random entry of NAMES.
    static std::string RandomName();
};
