#include "game/progression/IntIntDictionary.h"
#include "game/progression/SaveData.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::pair<int32_t, int32_t>>;

Entries EntriesOf(const IntIntDictionary& dict) { return Entries(dict.begin(), dict.end()); }

TEST(SerializedDictionary, RebuildsEntriesFromTheListsPairByPair) {
    struct Case {
        std::vector<int32_t> keys;
        std::vector<int32_t> values;
        Entries expected;
    };
    const Case cases[] = {
        {{3, 3}, {1, 2}, {{3, 2}}},  // a repeated key takes the later value
        {{1, 2, 3}, {5}, {{1, 5}}},  // surplus keys are ignored
        {{4}, {7, 8}, {{4, 7}}},     // surplus values too
        {{}, {1}, {}},
        {{9, 2, 6}, {1, 2, 3}, {{9, 1}, {2, 2}, {6, 3}}},  // list order, not key order
    };
    for (const Case& c : cases) {
        IntIntDictionary dict;
        dict.Set(11, 11);  // entries from before the read are dropped
        dict.SetKeyData(c.keys);
        dict.SetValueData(c.values);
        dict.OnAfterDeserialize();
        EXPECT_EQ(EntriesOf(dict), c.expected);
        EXPECT_EQ(dict.KeyData(), c.keys) << "the lists stay as read";
        EXPECT_EQ(dict.ValueData(), c.values);
    }
}

TEST(SerializedDictionary, MirrorsEntriesInInsertionOrderBeforeWriting) {
    IntIntDictionary dict;
    dict.Set(8, 1);
    dict.Set(2, 1);
    dict.Set(5, 1);
    dict[2] += 4;  // an update keeps its place
    EXPECT_FALSE(dict.Add(8, 0));
    EXPECT_TRUE(dict.Remove(8));
    dict.Set(8, 7);  // back, now last
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.KeyData(), (std::vector<int32_t>{2, 5, 8}));
    EXPECT_EQ(dict.ValueData(), (std::vector<int32_t>{5, 1, 7}));
}

TEST(SerializedDictionary, SavedAdCountersAreRebuiltFromTheFileLists) {
    SaveData record;
    ASSERT_TRUE(record.LoadFromJson(R"({"SkinAdsDatas":{"keyData":[3,3,4],"valueData":[1,2]}})"));
    int32_t count = 0;
    EXPECT_TRUE(record.SkinAdsDatas.TryGetValue(3, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(record.SkinAdsDatas.ContainsKey(4));
    EXPECT_NE(record.ToJson().find(R"("SkinAdsDatas":{"keyData":[3],"valueData":[2]})"), std::string::npos)
        << "the next write mirrors the entries, not the lists as read";
}

}  // namespace
