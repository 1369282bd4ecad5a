/*
 * Checks how a running level number is turned into a catalogue entry. Group() and Versus() build
 * small catalogues whose scene names spell out their position, and Make() installs them in a
 * LevelConfig, so a returned name shows which entry was picked. Normal play wraps around the
 * groups, while versus play draws at random once the index is past the list.
 */
#include "game/levels/LevelConfig.h"

#include "engine/core/Logger.h"
#include "engine/core/Rng.h"
#include "fixtures/TestScene.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// A group of five levels whose scenes are named "g<group>l<level>"; the last one is the bonus level.
LevelGroupInfo Group(int id) {
    LevelGroupInfo group;
    group.ID = id;
    group.Icon = "icon" + std::to_string(id);
    for (int l = 0; l < 5; ++l) {
        LevelInfo info;
        info.ID = l;
        info.TypeLevel = l == 4 ? TypeLevel::Bonus : TypeLevel::Normal;
        info.Scene.name = "g" + std::to_string(id) + "l" + std::to_string(l);
        group.LevelInfos.push_back(info);
    }
    return group;
}

std::vector<PVPLevelInfo> Versus(int count) {
    std::vector<PVPLevelInfo> versus;
    for (int i = 0; i < count; ++i)
        versus.push_back(PVPLevelInfo{i, SceneReference{"v" + std::to_string(i)}});
    return versus;
}

class LevelConfigTest : public ::testing::Test {
protected:
    LevelConfig& Make(int groups, int versus) {
        std::vector<LevelGroupInfo> infos;
        for (int g = 0; g < groups; ++g) infos.push_back(Group(g));
        // The component is fetched through I() straight after being added, with no frame run in
        // between, so the instance must be available at once.
        scene.Create("LevelConfig")->AddComponent<LevelConfig>()->SetCatalogue(infos, Versus(versus));
        return *LevelConfig::I();
    }
    TestScene scene;
};

TEST_F(LevelConfigTest, LevelIndicesWalkTheGroupsInOrderAndThenStartOver) {
    LevelConfig& config = Make(2, 1);
    for (int level = 0; level < 10; ++level) {
        // Five levels to a group: level 7 is 7 / 5 = 1 and 7 % 5 = 2, so "g1l2".
        std::string expected = "g" + std::to_string(level / 5) + "l" + std::to_string(level % 5);
        EXPECT_EQ(config.GetLevelInfo(level).Scene.name, expected) << "level " << level;
    }
    EXPECT_EQ(config.GetLevelInfo(10).Scene.name, "g0l0");
    // 17 / 5 gives group 3, which wraps to 1 with two groups; 17 % 5 gives level 2.
    EXPECT_EQ(config.GetLevelInfo(17).Scene.name, "g1l2");
    EXPECT_EQ(config.GetLevelGroupInfo(10).ID, 0);
}

TEST_F(LevelConfigTest, EveryFifthLevelIsABonusLevel) {
    LevelConfig& config = Make(2, 1);
    // 14 and 19 lie past the ten levels of this catalogue, so the bonus rhythm must survive the
    // wrap.
    for (int level : {4, 9, 14, 19})
        EXPECT_EQ(config.GetLevelInfo(level).TypeLevel, TypeLevel::Bonus) << level;
    for (int level : {0, 3, 5, 8, 10, 13})
        EXPECT_EQ(config.GetLevelInfo(level).TypeLevel, TypeLevel::Normal) << level;
}

TEST_F(LevelConfigTest, TheGroupFiveLevelsAheadOfTheLastGroupIsTheFirst) {
    LevelConfig& config = Make(3, 1);
    for (int level = 10; level < 15; ++level) {
        EXPECT_EQ(config.GetLevelGroupInfo(level).Icon, "icon2");
        // Levels 15 to 19 would be group 3 of three, which wraps to group 0.
        EXPECT_EQ(config.GetLevelGroupInfo(level + 5).Icon, "icon0") << level;
    }
}

TEST_F(LevelConfigTest, NegativeIndicesReadAsZero) {
    LevelConfig& config = Make(2, 3);
    // In C++ -1 % 5 is -1, so a negative index has to be clamped before the arithmetic. -5 and -6
    // sit around a group boundary, and INT_MIN cannot be negated without overflow.
    for (int level : {-1, -4, -5, -6, INT_MIN}) {
        EXPECT_EQ(config.GetLevelInfo(level).Scene.name, "g0l0") << level;
        EXPECT_EQ(config.GetLevelGroupInfo(level).ID, 0) << level;
        EXPECT_EQ(config.GetPVPLevelInfo(level).Scene.name, "v0") << level;
    }
}

TEST_F(LevelConfigTest, VersusIndexInsideTheListPlaysThatEntry) {
    LevelConfig& config = Make(1, 3);
    EXPECT_EQ(config.GetPVPLevelInfo(0).Scene.name, "v0");
    EXPECT_EQ(config.GetPVPLevelInfo(1).Scene.name, "v1");
    EXPECT_EQ(config.GetPVPLevelInfo(2).Scene.name, "v2");
}

TEST_F(LevelConfigTest, VersusIndexPastTheListDrawsAnyEntryButTheLast) {
    LevelConfig& config = Make(1, 3);
    // A fixed seed makes the draws the same on each run, so the counts below cannot fail by chance
    // now and then.
    eng::Random::InitState(20240611);
    int drawn[3] = {0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        // Requests indices 3 to 7, starting with the first one past a list of three.
        const PVPLevelInfo& info = config.GetPVPLevelInfo(3 + i % 5);
        ASSERT_GE(info.ID, 0);
        ASSERT_LT(info.ID, 3);
        ++drawn[info.ID];
    }
    EXPECT_EQ(drawn[2], 0);
    // Uniform over the first two: both come up about half the time.
    EXPECT_GT(drawn[0], 240);
    // About 300 of the 600 draws are expected for each of the two; 240 leaves room for random
    // spread but still catches a lopsided draw.
    EXPECT_GT(drawn[1], 240);
}

TEST_F(LevelConfigTest, ASingleVersusLevelIsPlayedForEveryIndex) {
    LevelConfig& config = Make(1, 1);
    // With one entry, "any but the last" leaves nothing to draw from, so this size needs its own
    // answer.
    for (int level : {0, 1, 2, 50}) EXPECT_EQ(config.GetPVPLevelInfo(level).Scene.name, "v0") << level;
}

TEST_F(LevelConfigTest, AnEmptyCatalogueGivesEntriesWithoutAScene) {
    LevelConfig& config = Make(0, 0);
    // Drops earlier log lines, so the errors found below must come from the three lookups that
    // follow.
    eng::Logger::ClearCapture();
    EXPECT_EQ(config.GetLevelInfo(3).Scene.name, "");
    EXPECT_EQ(config.GetLevelGroupInfo(3).LevelInfos.size(), 0u);
    EXPECT_EQ(config.GetPVPLevelInfo(0).Scene.name, "");
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "no groups"));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "versus list is empty"));
}

}  // namespace
