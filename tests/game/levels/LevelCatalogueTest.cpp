/*
 * Checks the level catalogue both as shipped and when damaged. The shipped file goes through Load;
 * damaged ones are made by editing a parsed copy in memory and passing its text to Parse, with a
 * callback that answers whether a scene exists. A rejected catalogue gives no value and an error
 * text that starts with the file and, where one is at fault, the field.
 */
#include "game/levels/LevelCatalogue.h"

#include "app/ContentPaths.h"
#include "engine/core/FileUtil.h"
#include "game/levels/Layers.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

std::string LevelsFolder() { return ContentPaths::File(ContentPaths::Find(), "levels"); }

TEST(LevelCatalogue, ShippedCatalogueHoldsGroupsOfFourNormalLevelsAndABonus) {
    std::string error;
    auto catalogue = LevelCatalogue::Load(LevelsFolder(), error);
    ASSERT_TRUE(catalogue) << error;
    ASSERT_GE(catalogue->groups.size(), 2u);
    for (size_t g = 0; g < catalogue->groups.size(); ++g) {
        const LevelGroupInfo& group = catalogue->groups[g];
        // Ids have to equal list positions, for groups here and for levels below; the rejection
        // cases further down hold Parse to the same rule.
        EXPECT_EQ(group.ID, static_cast<int>(g));
        EXPECT_FALSE(group.Icon.empty());
        // An ASSERT, because the loop below indexes five entries and would read past the end of a
        // shorter list.
        ASSERT_EQ(group.LevelInfos.size(), 5u);
        for (int l = 0; l < 5; ++l) {
            EXPECT_EQ(group.LevelInfos[l].ID, l);
            EXPECT_EQ(group.LevelInfos[l].TypeLevel, l == 4 ? TypeLevel::Bonus : TypeLevel::Normal);
        }
    }
    EXPECT_FALSE(catalogue->versus.empty());
    // Bones break on the level, not on characters or trigger volumes.
    EXPECT_TRUE(catalogue->enviroment.Contains(Layers::Enviroment));
    for (int layer : {Layers::Player, Layers::Npc, Layers::Trigger})
        EXPECT_FALSE(catalogue->enviroment.Contains(layer)) << Layers::Name(layer);
}

TEST(LevelCatalogue, RejectsBadCataloguesNamingTheFileAndField) {
    std::string text, readError;
    ASSERT_TRUE(eng::ReadWholeFile(eng::JoinPath(LevelsFolder(), "catalogue.json"), text, &readError))
        << readError;
    // Parsed once as the valid starting point. ordered_json keeps the fields in file order, so a
    // dumped copy differs from the shipped data just where a case edits it.
    const nlohmann::ordered_json good = nlohmann::ordered_json::parse(text);
    // Accepts any scene but level_99, so the other cases cannot fail over a missing file.
    // "../skins" passes this check too and must be refused for its form as a name.
    auto exists = [](const std::string& scene) { return scene != "level_99"; };
    using Edit = std::function<void(nlohmann::ordered_json&)>;
    struct Case {
        Edit edit;
        std::string message;
    };
    const std::string file = "content/levels/catalogue.json: ";
    // Indices in the messages count from zero: groups[1].levels[4] is the fifth level of the
    // second group. The last case replaces the root itself, so its message has no field path.
    const Case cases[] = {
        {[](auto& d) { d["groups"][1]["levels"][4]["type"] = "Normal"; },
         "groups[1].levels[4].type: the last level of a group must be Bonus"},
        {[](auto& d) { d["groups"][0]["levels"][2]["type"] = "Bonus"; },
         "groups[0].levels[2].type: only the last level of a group is Bonus; this one must be Normal"},
        {[](auto& d) { d["groups"][0]["levels"][2]["type"] = "Hard"; },
         "groups[0].levels[2].type: expected \"Normal\" or \"Bonus\""},
        {[](auto& d) { d["groups"][1]["id"] = 0; }, "groups[1].id: a group's id must equal its index (1)"},
        {[](auto& d) { d["groups"][0]["levels"][3]["id"] = 4; },
         "groups[0].levels[3].id: a level's id must equal its index (3)"},
        {[](auto& d) { d["groups"][0]["levels"][0]["id"] = "0"; },
         "groups[0].levels[0].id: expected a whole number"},
        {[](auto& d) { d["groups"][0]["levels"].erase(4); },
         "groups[0].levels: 4 levels; a group has exactly 5"},
        {[](auto& d) { d["groups"][1]["levels"].push_back(d["groups"][1]["levels"][0]); },
         "groups[1].levels: 6 levels; a group has exactly 5"},
        {[](auto& d) { d["groups"] = nlohmann::ordered_json::array(); },
         "groups: the catalogue needs at least one group"},
        {[](auto& d) { d["groups"] = 2; }, "groups: expected a list"},
        {[](auto& d) { d["versus"] = nlohmann::ordered_json::array(); },
         "versus: the catalogue needs at least one versus level"},
        {[](auto& d) { d.erase("versus"); }, "versus: missing"},
        {[](auto& d) { d["groups"][0]["levels"][1]["scene"] = "level_99"; },
         "groups[0].levels[1].scene: no level file \"level_99.json\" beside the catalogue"},
        {[](auto& d) { d["versus"][0]["scene"] = "../skins"; },
         "versus[0].scene: \"../skins\" is not a scene name (letters, digits, '_' and '-')"},
        {[](auto& d) { d["groups"][1]["icon"] = ""; }, "groups[1].icon: expected a non-empty text"},
        {[](auto& d) { d["enviroment"][0] = "Ground"; }, "enviroment[0]: unknown layer \"Ground\""},
        {[](auto& d) { d["enviroment"] = nlohmann::ordered_json::array(); },
         "enviroment: name at least one layer"},
        {[](auto& d) { d["groups"][0]["levels"][0]["sceen"] = "level_01"; },
         "groups[0].levels[0].sceen: unknown field"},
        {[](auto& d) { d["groups"][1]["levels"][2] = "level_07"; },
         "groups[1].levels[2]: expected an object"},
        {[](auto& d) { d = d["groups"]; }, "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh copy per case keeps one edit from leaking into the next, where it could raise a
        // different error first.
        nlohmann::ordered_json doc = good;
        c.edit(doc);
        std::string error;
        EXPECT_FALSE(LevelCatalogue::Parse(doc.dump(), "content/levels/catalogue.json", exists, error));
        // The whole text is compared, so rewording a message in the parser means changing it here
        // as well.
        EXPECT_EQ(error, file + c.message);
    }

    // Half of the text is cut-off JSON. What follows the bracket is not fixed here, so just the
    // beginning is compared: rfind with position 0 returns 0 exactly when the text starts with the
    // given prefix.
    std::string error;
    EXPECT_FALSE(LevelCatalogue::Parse(text.substr(0, text.size() / 2), "content/levels/catalogue.json",
                                       exists, error));
    EXPECT_EQ(error.rfind(file + "not valid JSON (", 0), 0u) << error;
    // Load appends the file name itself, so the error names catalogue.json inside the folder that
    // does not exist.
    EXPECT_FALSE(LevelCatalogue::Load("/no/such/levels", error));
    EXPECT_EQ(error.rfind("/no/such/levels/catalogue.json: cannot open", 0), 0u) << error;
}

}  // namespace
