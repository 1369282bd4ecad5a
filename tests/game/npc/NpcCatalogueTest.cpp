/*
 * Checks how NPC kinds are read from JSON: the defaults, the error messages and the content file
 * itself. Parse takes the text and a file name used in messages; on failure its result tests false
 * and `error` holds the reason. Load does the same from a path.
 */
#include "game/npc/NpcCatalogue.h"

#include "app/ContentPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(NpcCatalogueTest, AKindKeepsTheDefaultsOfWhatItLeavesOut) {
    std::string error;
    auto kinds = NpcCatalogue::Parse(
        R"({"kinds": [{"name": "NpcData"}, {"name": "Coward", "bravery": 0.1, "danceAnims": [], "screamingSound": "SFX_Screaming_Women"}]})",
        "content/npcs.json", error);
    ASSERT_TRUE(kinds) << error;
    ASSERT_EQ(kinds->size(), 2u);
    // Kinds keep the order of the file, so index 0 is the entry that gives nothing but a name and
    // shows the defaults.
    const NpcData& plain = *(*kinds)[0];
    EXPECT_FLOAT_EQ(plain.bravery, 0.5f);
    EXPECT_FLOAT_EQ(plain.jumpForce, 5.0f);
    EXPECT_FLOAT_EQ(plain.idleDuration, 4.0f);
    EXPECT_EQ(plain.idleAnims, std::vector<std::string>{"Idle"});
    EXPECT_EQ(plain.fallAnims, std::vector<std::string>{"Fall"});
    EXPECT_EQ(plain.screamingSound, TypeSound::SFX_Screaming_Man);
    const NpcData& coward = *(*kinds)[1];
    EXPECT_EQ(coward.Name(), "Coward");
    EXPECT_FLOAT_EQ(coward.bravery, 0.1f);
    // A list given as empty is accepted as it stands, and asking for a random entry must then
    // return an empty string instead of indexing into nothing.
    EXPECT_EQ(coward.GetRandomDanceAnim(), "") << "an empty list gives no trigger";
    EXPECT_EQ(coward.screamingSound, TypeSound::SFX_Screaming_Women);
}

TEST(NpcCatalogueTest, ABadKindIsReportedWithTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each message gives the path to the faulty value, with indices counted from 0: the second of
    // two kinds named A is reported as kinds[1].name.
    const Case cases[] = {
        {R"({"kinds": []})", "kinds: needs at least one kind"},
        {R"({"kinds": [{"bravery": 0.5}]})", "kinds[0].name: missing"},
        {R"({"kinds": [{"name": "A", "bravery": 1.5}]})", "kinds[0].bravery: expected a number from 0 to 1"},
        {R"({"kinds": [{"name": "A", "walkAnims": ["Run"]}]})",
         "kinds[0].walkAnims[0]: unknown trigger \"Run\""},
        {R"({"kinds": [{"name": "A", "screamingSound": "SFX_Moo"}]})",
         "kinds[0].screamingSound: unknown sound"},
        {R"({"kinds": [{"name": "A"}, {"name": "A"}]})", "kinds[1].name: \"A\" is named twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(NpcCatalogue::Parse(c.text, "content/npcs.json", error));
        // `rfind` with position 0 matches at the very start or not at all, so this asks whether
        // the message begins with the file name.
        EXPECT_EQ(error.rfind("content/npcs.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(NpcCatalogueTest, TheShippedKindsLoad) {
    std::string error;
    auto kinds = NpcCatalogue::Load(ContentPaths::File(BONEFALL_SOURCE_DIR "/content", "npcs.json"), error);
    ASSERT_TRUE(kinds) << error;
    // Pins the first entry as well as the parse, so reordering the content file fails here.
    EXPECT_EQ((*kinds)[0]->Name(), "NpcData");
}

}  // namespace
