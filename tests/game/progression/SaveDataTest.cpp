/*
 * Pins down the JSON text of the save record and what reading it back accepts. SaveData is used by
 * itself here, with no game running: ToJson gives the text and LoadFromJson merges a text into an
 * existing record. A field whose key is absent keeps its value, and a refused text changes
 * nothing. Most checks compare whole texts, so a renamed, moved or added key shows up here.
 */
#include "game/progression/SaveData.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveDataJson, WritesEveryKeyInDeclarationOrderCompactly) {
    SaveData record;
    // A new record has no skin selected, written as -1, and RoundCoins is left out while it is
    // zero.
    EXPECT_EQ(
        record.ToJson(),
        R"({"Level":0,"PVPLevel":0,"Gem":0,"NamePlayer":"","IsHapic":true,"IsSound":true,"IsMusic":true,)"
        R"("PlayerRank":{"rank":0,"score":0},"IDSkinSelected":-1,"SkinDatas":[],)"
        R"("SkinAdsDatas":{"keyData":[],"valueData":[]}})");

    record.Level = 12;
    record.PVPLevel = 1;
    record.Gem = 5000000000;  // beyond 32 bits
    // The two bytes of the accented letter must come out as they are, while the quotation marks
    // gain backslashes.
    record.NamePlayer = "Zo\xC3\xAB \"Z\"";
    record.IsHapic = false;
    record.PlayerRank.rank = 7;
    record.PlayerRank.score = 31;
    record.IDSkinSelected = 4;
    record.SkinDatas = {true, false, true};
    // Key 5 goes in before key 2 on purpose: a sorted container would write [2,5] and fail the
    // comparison.
    record.SkinAdsDatas.Set(5, 1);
    record.SkinAdsDatas.Set(2, 3);
    EXPECT_EQ(record.ToJson(), "{\"Level\":12,\"PVPLevel\":1,\"Gem\":5000000000,\"NamePlayer\":\"Zo\xC3\xAB "
                               "\\\"Z\\\"\",\"IsHapic\":false,\"IsSound\":true,\"IsMusic\":true,"
                               "\"PlayerRank\":{\"rank\":7,\"score\":31},\"IDSkinSelected\":4,"
                               "\"SkinDatas\":[true,false,true],"
                               "\"SkinAdsDatas\":{\"keyData\":[5,2],\"valueData\":[1,3]}}")
        << "ad counters in the order they were added";

    SaveData copy;
    ASSERT_TRUE(copy.LoadFromJson(record.ToJson()));
    EXPECT_EQ(copy.ToJson(), record.ToJson());

    // A won round's coins not yet taken come last, only while there are some.
    record.RoundCoins = 35;
    std::string withCoins = record.ToJson();
    // The expected ending is 17 characters long: comma, quoted key of 12, colon, two digits and
    // the closing brace.
    EXPECT_EQ(withCoins.substr(withCoins.size() - 17), ",\"RoundCoins\":35}");
    SaveData pending;
    ASSERT_TRUE(pending.LoadFromJson(withCoins));
    EXPECT_EQ(pending.RoundCoins, 35);
}

TEST(SaveDataJson, ReadsPresentKeysInAnyOrderAndLeavesTheRest) {
    SaveData record;
    // These values are set first to tell the cases apart: Level and the ad counter are absent from
    // the text and must survive, while the three skins must shrink to the one given.
    record.Level = 4;
    record.SkinDatas = {true, true, true};
    record.SkinAdsDatas.Set(1, 1);
    std::string error;
    ASSERT_TRUE(record.LoadFromJson(R"({"SkinDatas":[false],"Unknown":{"a":[1]},"Gem":9,)"
                                    R"("PlayerRank":{"score":6}})",
                                    &error))
        << error;
    EXPECT_EQ(record.Level, 4);
    EXPECT_EQ(record.Gem, 9);
    EXPECT_EQ(record.SkinDatas, std::vector<bool>{false}) << "an array replaces the list";
    EXPECT_EQ(record.PlayerRank.score, 6);
    EXPECT_EQ(record.PlayerRank.rank, 0);
    EXPECT_TRUE(record.SkinAdsDatas.ContainsKey(1));
}

TEST(SaveDataJson, AcceptsTheFullRangeOfEachIntegerField) {
    SaveData record;
    ASSERT_TRUE(record.LoadFromJson(R"({"Level":-2147483648,"PVPLevel":2147483647,)"
                                    R"("Gem":9223372036854775807,"IDSkinSelected":-1})"));
    EXPECT_EQ(record.Level, INT32_MIN);
    EXPECT_EQ(record.PVPLevel, INT32_MAX);
    EXPECT_EQ(record.Gem, INT64_MAX);
    // The sign has to count in the range check: 9223372036854775808 is one too many without the
    // minus and the exact minimum with it.
    ASSERT_TRUE(record.LoadFromJson(R"({"Gem":-9223372036854775808})"));
    EXPECT_EQ(record.Gem, INT64_MIN);
}

TEST(SaveDataJson, RejectsTextThatIsNotAValidRecordAndLeavesTheRecordUntouched) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a piece the error message must contain; for a bad value it is the quoted key.
    // Key names are case-sensitive and count at the top level, so "level" and a "Gem" nested in
    // "Extra" do not make a save. 2147483648 is one above the 32-bit maximum.
    const Case cases[] = {
        {"", "empty"},
        {R"({"Level":3,"Gem":)", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        // Some other file's JSON is not progress.
        {"{}", "none of the save's keys"},
        {R"({"level":3,"Extra":{"Gem":5}})", "none of the save's keys"},
        {R"({"Level":"3"})", "\"Level\""},
        {R"({"Level":2147483648})", "\"Level\""},
        {R"({"Gem":1.5})", "\"Gem\""},
        {R"({"Gem":9223372036854775808})", "\"Gem\""},
        {R"({"NamePlayer":null})", "\"NamePlayer\""},
        {R"({"IsSound":1})", "\"IsSound\""},
        {R"({"PlayerRank":[1000,0]})", "\"PlayerRank\""},
        {R"({"PlayerRank":{"rank":true}})", "\"rank\""},
        {R"({"SkinDatas":[true,0]})", "\"SkinDatas\""},
        {R"({"SkinAdsDatas":{"keyData":[1],"valueData":[1.5]}})", "\"valueData\""},
        {R"({"SkinAdsDatas":[]})", "\"SkinAdsDatas\""},
        {R"({"Level":1,"RoundCoins":"35"})", "\"RoundCoins\""},
        // A good key before a bad one must not be half-applied.
        {R"({"Level":9,"IsMusic":"no"})", "\"IsMusic\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SaveData record;
        // Values other than the defaults, so that a load which cleared the record before failing
        // would be noticed as well.
        record.Level = 2;
        record.SkinAdsDatas.Set(3, 1);
        std::string before = record.ToJson();
        std::string error;
        EXPECT_FALSE(record.LoadFromJson(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(record.ToJson(), before);
    }
}

}  // namespace
