/*
 * Checks how the level parser reads the "npcs" list of a level file. Both tests put their own npcs
 * JSON into a small valid level made by Level, dump it to text and hand that text to
 * LevelSceneBuilder::Parse, so the npcs list decides the outcome. One test looks at the values and
 * defaults that come back, the other at the error text for a table of bad entries.
 */
#include "game/levels/LevelSceneBuilder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using ordered_json = nlohmann::ordered_json;

// A Bonus level swaps the final plane for a door and a finish. Without that swap the Bonus case
// could be refused for its missing parts before its characters were looked at.
ordered_json Level(ordered_json npcs, const char* type = "Normal") {
    ordered_json level = ordered_json::parse(R"({
      "name": "level_03", "type": "Normal",
      "spawn": {"position": [0, 20, 0]},
      "geometry": [{"shape": "box", "position": [0, 19.5, 0], "size": [2, 1, 4]}],
      "finalPlane": {"position": [0, 0.25, 0], "size": [30, 0.5, 30]}
    })");
    level["type"] = type;
    if (std::string(type) == "Bonus") {
        level.erase("finalPlane");
        level["doors"] = ordered_json::parse(
            R"([{"type": "Add", "value": 5, "position": [0, 2, 5], "size": [4, 4, 0.4]}])");
        level["finish"] = ordered_json::parse(R"({"position": [0, 2, 20], "size": [10, 4, 1]})");
    }
    level["npcs"] = std::move(npcs);
    return level;
}

// The first entry gives a position and nothing else, so its name "Npc 0", built from its index,
// and its kind, skin and versus flag are defaults.
TEST(LevelNpcReaderTest, ReadsEachCharacterWithItsDefaults) {
    std::string error;
    auto level = LevelSceneBuilder::Parse(Level(ordered_json::parse(R"([
        {"position": [0.8, 20, 1]},
        {"name": "Rex", "kind": "Rival", "skin": "FrogMan", "position": [-1, 20, 0], "rotation": [0, 90, 0], "versus": true}
    ])"))
                                              .dump(),
                                          "content/levels/level_03.json", error);
    ASSERT_TRUE(level) << error;
    ASSERT_EQ(level->npcs.size(), 2u);
    const LevelNpcData& first = level->npcs[0];
    EXPECT_EQ(first.name, "Npc 0");
    EXPECT_EQ(first.kind, "NpcData");
    EXPECT_EQ(first.typeSkin, TypeSkin::Man);
    EXPECT_FALSE(first.versus);
    const LevelNpcData& rex = level->npcs[1];
    EXPECT_EQ(rex.kind, "Rival");
    EXPECT_EQ(rex.typeSkin, TypeSkin::FrogMan);
    EXPECT_FLOAT_EQ(rex.rotation.y, 90.0f);
    EXPECT_TRUE(rex.versus);
    // One character with versus set is enough to make the whole level a versus level, since the
    // first entry has it off.
    EXPECT_TRUE(level->IsVersus());
}

TEST(LevelNpcReaderTest, ABadCharacterIsReportedWithTheFileTheEntryAndTheField) {
    struct Case {
        const char* npcs;
        const char* type;
        const char* error;
    };
    const Case cases[] = {
        {R"({"position": [0, 20, 0]})", "Normal", "npcs: expected a list"},
        {R"([{"skin": "Man"}])", "Normal", "npcs[0].position: missing"},
        {R"([{"position": [0, 20, 0]}, {"position": [0, 20, 0], "skin": "Batman"}])", "Normal",
         "npcs[1].skin: unknown skin \"Batman\""},
        {R"([{"position": [0, 20, 0], "versus": 1}])", "Normal", "npcs[0].versus: expected true or false"},
        {R"([{"position": [0, 20, 0], "kind": ""}])", "Normal", "npcs[0].kind"},
        {R"([{"position": [0, 20, 0], "hat": "red"}])", "Normal", "npcs[0]"},
        {R"([{"position": [0, 2, 0]}])", "Bonus", "npcs: only a falling level has characters standing by"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.npcs);
        std::string error;
        auto level = LevelSceneBuilder::Parse(Level(ordered_json::parse(c.npcs), c.type).dump(),
                                              "content/levels/level_03.json", error);
        EXPECT_FALSE(level);
        EXPECT_EQ(error.rfind("content/levels/level_03.json: ", 0), 0u) << error;
        // The expected text may stand anywhere in the message, which lets a case such as
        // "npcs[0].kind" pin the field without the wording after it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
