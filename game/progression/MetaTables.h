#pragma once
// The lucky-spin wheel and the daily-reward calendar as content (spin.json, daily.json), checked at
// load so a bad file names itself, the entry and the field.
//
// spin.json:  {"spinTime": 5, "adSpinsPerDay": 3, "freeSpinHours": 4, "iconCoin": "coin",
//              "slots": [{"type": "Coin"|"Skin", "coins": 100, "weight": 30, "icon": "coin"}, ...]}
//             slot i sits where the wheel stops for i; a skin slot pays its coins once no skin is left.
// daily.json: {"days": [{"type": "Coin"|"Skin", "count": 100, "icon": "coin"}, ...]}, day i at i;
//             a skin day with no skin left to give pays its count.
#include "game/flow/GameTypes.h"

#include <optional>
#include <string>
#include <vector>

struct SpinSlot {
    TypeSpinReward type = TypeSpinReward::Coin;
    int coins = 0;
    int weight = 0;
    std::string icon;
};

struct SpinTable {
    float spinTime = 5.0f;
    int adSpinsPerDay = 3;
    int freeSpinHours = 4;
    std::string iconCoin;
    std::vector<SpinSlot> slots;

    static constexpr int kMinSlots = 2;
    static constexpr int kMaxSlots = 12;
    static std::optional<SpinTable> Load(const std::string& path, std::string& error);
    static std::optional<SpinTable> Parse(const std::string& text, const std::string& source, std::string& error);
};

struct DailyDay {
    TypeDailyReward type = TypeDailyReward::Coin;
    int count = 0;
    std::string icon;
};

struct DailyCalendar {
    std::vector<DailyDay> days;

    static constexpr int kMaxDays = 31;
    static std::optional<DailyCalendar> Load(const std::string& path, std::string& error);
    static std::optional<DailyCalendar> Parse(const std::string& text, const std::string& source,
                                              std::string& error);
};
