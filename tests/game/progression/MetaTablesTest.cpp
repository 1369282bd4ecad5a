/*
 * Checks that the shipped spin and daily reward tables load, and that damaged ones are refused
 * with a message a content editor can act on. The bad tables are made by changing one thing in the
 * real file, so the rest of the table stays as shipped and the expected message can be tied to
 * that change.
 */
#include "game/progression/MetaTables.h"

#include "app/ContentPaths.h"
#include "engine/core/FileUtil.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A read failure is recorded with its reason, and parsing the empty text then throws, which ends
// the test. The ordered JSON type keeps the keys in file order when the table is written out
// again.
nlohmann::ordered_json Content(const std::string& name) {
    std::string text, error;
    EXPECT_TRUE(eng::ReadWholeFile(ContentPaths::File(ContentPaths::Find(), name), text, &error)) << error;
    return nlohmann::ordered_json::parse(text);
}

TEST(MetaTablesTest, TheGameWheelAndCalendarLoad) {
    std::string error;
    auto spin = SpinTable::Load(ContentPaths::File(ContentPaths::Find(), "spin.json"), error);
    ASSERT_TRUE(spin) << error;
    // Slot 1 and one other offer skins, so both skin groups can be won.
    ASSERT_GE(spin->slots.size(), 4u);
    EXPECT_EQ(spin->slots[1].type, TypeSpinReward::Skin);
    auto daily = DailyCalendar::Load(ContentPaths::File(ContentPaths::Find(), "daily.json"), error);
    ASSERT_TRUE(daily) << error;
    EXPECT_EQ(daily->days[0].type, TypeDailyReward::Coin);
    EXPECT_EQ(daily->days[0].count, 100);
}

struct Case {
    const char* file;
    // Damages a parsed copy of the table in place.
    std::function<void(nlohmann::ordered_json&)> edit;
    // Only part of the error is given, since the loader also puts the source name in front.
    std::string message;
};

TEST(MetaTablesTest, BadTablesAreRefusedNamingTheEntryAndTheField) {
    const Case cases[] = {
        {"spin.json", [](auto& j) { j["slots"][2]["type"] = "Gem"; }, "slot 2: \"type\" must be \"Coin\" or \"Skin\""},
        {"spin.json", [](auto& j) { j["slots"][0]["weight"] = -1; }, "slot 0: \"weight\" must be a whole number"},
        {"spin.json", [](auto& j) { j["slots"][4]["coins"] = 2.5; }, "slot 4: \"coins\" must be a whole number"},
        {"spin.json", [](auto& j) { j["slots"][1]["colour"] = "red"; }, "slot 1: unknown field \"colour\""},
        {"spin.json", [](auto& j) { j["slots"] = nlohmann::ordered_json::array({j["slots"][0]}); }, "1 slots"},
        {"spin.json",
         [](auto& j) {
             // With every weight at 0 there would be nothing to draw from, even though a weight of
             // 0 is a whole number.
             for (auto& slot : j["slots"]) slot["weight"] = 0;
         },
         "every slot has weight 0"},
        {"spin.json", [](auto& j) { j.erase("adSpinsPerDay"); }, "\"adSpinsPerDay\" must be a whole number"},
        {"spin.json", [](auto& j) { j["slots"][3]["icon"] = ""; }, "slot 3: \"icon\" must be a non-empty string"},
        {"daily.json", [](auto& j) { j["days"][6]["type"] = 1; }, "day 6: \"type\" must be \"Coin\" or \"Skin\""},
        {"daily.json", [](auto& j) { j["days"][0].erase("count"); }, "day 0: \"count\" must be a whole number"},
        {"daily.json", [](auto& j) { j["days"] = nlohmann::ordered_json::array(); }, "0 days"},
        {"daily.json", [](auto& j) { j = nlohmann::ordered_json::array(); }, "expected an object with a \"days\" array"},
    };
    for (const Case& c : cases) {
        // Read again for each case, so one case's damage never reaches the next.
        nlohmann::ordered_json doc = Content(c.file);
        c.edit(doc);
        std::string error;
        const std::string source = std::string("content/") + c.file;
        // The two parsers return different types, so each result is reduced to whether it holds a
        // table.
        bool loaded = std::string(c.file) == "spin.json"
                          ? SpinTable::Parse(doc.dump(), source, error).has_value()
                          : DailyCalendar::Parse(doc.dump(), source, error).has_value();
        EXPECT_FALSE(loaded) << c.message;
        // The message must begin with the source, so that an editor knows which file to open.
        EXPECT_EQ(error.rfind(source + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // Broken syntax is tested apart, because dumping an edited document always gives valid JSON.
    EXPECT_FALSE(SpinTable::Parse("{\"slots\": [", "spin.json", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
}

}  // namespace
