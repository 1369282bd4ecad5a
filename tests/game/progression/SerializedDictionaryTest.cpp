/*
 * Checks a dictionary that is stored as two parallel lists, one of keys and one of values. The
 * tests edit the entries or hand in the lists, run the step that follows a read or precedes a
 * write, and compare the other side. Two of them go through the JSON of a whole save record.
 * Entries are compared as a sequence, so the right pairs in another order fail.
 */
#include "game/progression/IntIntDictionary.h"
#include "game/progression/SaveData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

using Entries = std::vector<std::pair<int32_t, int32_t>>;

// Copies the entries in iteration order, so comparing two results compares their order as well.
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
        // Both lists go in before the rebuild, since it pairs them by position.
        dict.SetKeyData(c.keys);
        dict.SetValueData(c.values);
        dict.OnAfterDeserialize();
        EXPECT_EQ(EntriesOf(dict), c.expected);
        // With keys {1, 2, 3} and the single value 5 one entry results, yet three keys must still
        // be returned: the rebuild must not trim its input.
        EXPECT_EQ(dict.KeyData(), c.keys) << "the lists stay as read";
        EXPECT_EQ(dict.ValueData(), c.values);
    }
}

TEST(SerializedDictionary, MirrorsEntriesInInsertionOrderBeforeWriting) {
    IntIntDictionary dict;
    dict.Set(8, 1);
    dict.Set(2, 1);
    dict.Set(5, 1);
    // The reference leads to the stored value: 1 + 4 gives the 5 that heads the value list below.
    dict[2] += 4;  // an update keeps its place
    EXPECT_FALSE(dict.Add(8, 0));
    EXPECT_TRUE(dict.Remove(8));
    dict.Set(8, 7);  // back, now last
    // Removing 8 gave up its first place, so the entries now run 2, 5, 8 with the values 5, 1, 7.
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.KeyData(), (std::vector<int32_t>{2, 5, 8}));
    EXPECT_EQ(dict.ValueData(), (std::vector<int32_t>{5, 1, 7}));
}

TEST(SerializedDictionary, SavedAdCountersAreRebuiltFromTheFileLists) {
    SaveData record;
    // Three keys meet two values: 3 takes 1 and then 2, and 4 has no partner, so one entry
    // remains.
    ASSERT_TRUE(record.LoadFromJson(R"({"SkinAdsDatas":{"keyData":[3,3,4],"valueData":[1,2]}})"));
    int32_t count = 0;
    EXPECT_TRUE(record.SkinAdsDatas.TryGetValue(3, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(record.SkinAdsDatas.ContainsKey(4));
    EXPECT_NE(record.ToJson().find(R"("SkinAdsDatas":{"keyData":[3],"valueData":[2]})"), std::string::npos)
        << "the next write mirrors the entries, not the lists as read";
}

// Random edits against a plain list searched from the front: the index must never disagree with it.
TEST(SerializedDictionary, LookupsAgreeWithTheEntriesThroughAnyMixOfEdits) {
    IntIntDictionary dict;
    Entries model;
    auto modelFind = [&model](int32_t key) {
        return std::find_if(model.begin(), model.end(), [key](const auto& e) { return e.first == key; });
    };
    // The fixed seed repeats the same edits on each run, so a failing step can be reproduced.
    std::mt19937 rng(5);
    for (int step = 0; step < 20000; ++step) {
        // Only 64 keys over 20000 steps make repeated adds and removals of present keys frequent.
        int32_t key = static_cast<int32_t>(rng() % 64);
        int32_t value = static_cast<int32_t>(rng() % 1000);
        switch (rng() % 4) {
        case 0:
            dict.Set(key, value);
            if (auto it = modelFind(key); it != model.end())
                it->second = value;
            else
                model.emplace_back(key, value);
            break;
        case 1:
            // Both sides must answer for the same state, so the model changes only after the
            // comparison.
            EXPECT_EQ(dict.Add(key, value), modelFind(key) == model.end());
            if (modelFind(key) == model.end()) model.emplace_back(key, value);
            break;
        case 2:
            EXPECT_EQ(dict.Remove(key), modelFind(key) != model.end());
            // Erasing from the vector keeps the order of the rest, and the final comparison
            // demands the same of Remove; moving the last entry into the gap would fail.
            if (auto it = modelFind(key); it != model.end()) model.erase(it);
            break;
        default: {
            const int32_t* found = dict.Find(key);
            auto it = modelFind(key);
            // This has to stop the test on a mismatch, because the next step dereferences the
            // model's iterator, which may be the end.
            ASSERT_EQ(found != nullptr, it != model.end()) << "step " << step;
            if (found) {
                EXPECT_EQ(*found, it->second);
            }
        }
        }
    }
    EXPECT_EQ(EntriesOf(dict), model);
}

TEST(SerializedDictionary, AHundredThousandSavedCountersLoadWithTheLaterValueOfEachKey) {
    std::string keys, values;
    for (int i = 0; i < 100000; ++i) {
        // Keys run from 0 to 49999 twice while values run from 0 to 99999. Key 123 comes at i =
        // 123 and again at i = 50123, which is the value expected below.
        keys += (i ? "," : "") + std::to_string(i % 50000);
        values += (i ? "," : "") + std::to_string(i);
    }
    SaveData record;
    ASSERT_TRUE(record.LoadFromJson(R"({"SkinAdsDatas":{"keyData":[)" + keys + R"(],"valueData":[)" + values +
                                    "]}}"));
    ASSERT_EQ(record.SkinAdsDatas.Count(), 50000u);
    int32_t count = 0;
    EXPECT_TRUE(record.SkinAdsDatas.TryGetValue(123, count));
    EXPECT_EQ(count, 50123);
}

}  // namespace
