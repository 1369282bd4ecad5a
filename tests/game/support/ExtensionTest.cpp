/*
 * Tests the shuffle and the enum parser in Extension. The shuffle tests reseed the shared
 * generator for each trial, count the resulting orders and compare their shares with an even
 * split. The parser tests check both the returned flag and the value left in the output argument.
 * The shuffle tests create a Runtime before they seed or shuffle.
 */
#include "game/support/Extension.h"
#include "engine/core/Rng.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(ExtensionShuffleTest, TwoItemsSwapAboutHalfTheTime) {
    eng::Runtime runtime;
    // The share of swaps has a standard deviation of sqrt(0.25 / 2000), about 0.0112, and four of
    // those give the 0.045 used below. Changing the trial count means working out the tolerance
    // again.
    constexpr int kTrials = 2000;
    int swapped = 0;
    for (int seed = 1; seed <= kTrials; ++seed) {
        // Seeding with the trial number makes the whole count repeatable, so the test gives the
        // same result on each run.
        eng::Random::InitState(static_cast<uint32_t>(seed));
        std::vector<int> list{1, 2};
        Extension::Shuffle(list);
        if (list == std::vector<int>{2, 1})
            ++swapped;
        else
            ASSERT_EQ(list, (std::vector<int>{1, 2}));
    }
    // Four standard deviations either side of one half.
    EXPECT_NEAR(swapped / double(kTrials), 0.5, 0.045);
}

TEST(ExtensionShuffleTest, ThreeItemsTakeEveryOrderAboutEquallyOften) {
    eng::Runtime runtime;
    constexpr int kTrials = 6000;
    std::map<std::string, int> orders;
    for (int seed = 1; seed <= kTrials; ++seed) {
        eng::Random::InitState(static_cast<uint32_t>(seed));
        std::string list = "abc";
        std::vector<char> items(list.begin(), list.end());
        Extension::Shuffle(items);
        ++orders[std::string(items.begin(), items.end())];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    // Three items have 3! = 6 orders.
    ASSERT_EQ(orders.size(), 6u) << "every order must be reachable";
    // The tolerance lets each order come up between 850 and 1150 times around the expected 1000.
    for (const auto& [order, count] : orders) EXPECT_NEAR(count / double(kTrials), 1.0 / 6, 0.025) << order;
}

TEST(ExtensionShuffleTest, ListsShorterThanTwoStayAsTheyAre) {
    eng::Runtime runtime;
    std::vector<int> empty;
    std::vector<int> one{5};
    Extension::Shuffle(empty);
    Extension::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
}

// One input text with the expected return value and the value the output argument must hold
// afterwards.
struct ParseCase {
    const char* name;
    const char* text;
    bool ok;
    TypeBone value;
};

class ExtensionTryParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ExtensionTryParseTest, DefinedNamesParseAndAnythingElseGivesTheDefault) {
    const ParseCase& c = GetParam();
    // No case expects Ribs, so an output left untouched fails even when parsing is refused.
    TypeBone value = TypeBone::Ribs;  // must be overwritten either way
    EXPECT_EQ(Extension::TryParse(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
}

// Skull is both a parsable name and the default after a failure, so only the returned flag tells
// ZeroValue apart from the three refused texts.
INSTANTIATE_TEST_SUITE_P(Names, ExtensionTryParseTest,
                         ::testing::Values(ParseCase{"Limb", "Leg_Left_1", true, TypeBone::Leg_Left_1},
                                           ParseCase{"ZeroValue", "Skull", true, TypeBone::Skull},
                                           ParseCase{"WrongCase", "leg_left_1", false, TypeBone::Skull},
                                           ParseCase{"Number", "7", false, TypeBone::Skull},
                                           ParseCase{"Empty", "", false, TypeBone::Skull}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExtensionTryParseEnumTest, WorksForOtherEnumerations) {
    TypeSound sound = TypeSound::SFX_Win;
    EXPECT_TRUE(Extension::TryParse("SfX_Bomb", sound));
    EXPECT_EQ(sound, TypeSound::SfX_Bomb);
    // Differs from the enumerator only in the case of one letter, and must also replace the value
    // parsed just before.
    EXPECT_FALSE(Extension::TryParse("SFX_Bomb", sound));
    EXPECT_EQ(static_cast<int>(sound), 0) << "the default of an enumeration is its zero value";
}

}  // namespace
