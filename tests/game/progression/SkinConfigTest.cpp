/*
 * Checks the component that tells which skins exist, which are still locked and which one to offer
 * next. Each test calls Start, which runs a small scene with the catalogue and the data manager on
 * a temporary folder, and most then mark skins as owned through Unlock. Ownership lives in the
 * saved record and not in the catalogue, so the lookups need both components. Results are mostly
 * compared by skin number.
 */
#include "game/progression/SkinConfig.h"
#include "game/progression/DataManager.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Bit values, so 3 marks a skin that can be won both ways.
enum Unlock { Spin = 1, Daily = 2 };

SkinInfo Skin(int id, int group, int ways = 0, bool isDefault = false) {
    SkinInfo info;
    info.TypeSkin = static_cast<TypeSkin>(id);
    info.Name = ToString(info.TypeSkin);
    info.SkinGroup = group;
    // The mask leaves zero or one bit, and any nonzero result becomes true: ways 3 sets this flag
    // and the next.
    info.IsUnlockBySpin = ways & Spin;
    info.IsDailyReward = ways & Daily;
    info.IsDefault = isDefault;
    return info;
}

// Skin 0 is owned from the start; 6 belongs to no group.
std::vector<SkinInfo> SmallCatalogue() {
    // Group 0 holds 0 to 2 and group 1 holds 3 to 5. Skin 5 can be won both ways, so it is the
    // next answer to either lookup once 3 and 4 are owned.
    return {Skin(0, 0, 0, true), Skin(1, 0, Spin),         Skin(2, 0, Daily),       Skin(3, 1, Spin),
            Skin(4, 1, Daily),   Skin(5, 1, Spin | Daily), Skin(6, 2, Spin | Daily)};
}

std::vector<int> Ids(const std::vector<const SkinInfo*>& skins) {
    std::vector<int> ids;
    for (const SkinInfo* skin : skins) ids.push_back(static_cast<int>(skin->TypeSkin));
    return ids;
}

// No skin has the number -1, so a null answer shows up as a plain mismatch instead of a crash.
int IdOf(const SkinInfo* skin) { return skin ? static_cast<int>(skin->TypeSkin) : -1; }

class SkinConfigTest : public ::testing::Test {
protected:
    // Each test calls this itself, because one of them needs another catalogue.
    void Start(std::vector<SkinInfo> catalogue = SmallCatalogue()) {
        eng::Logger::ClearCapture();
        eng::RuntimeOptions options;
        options.persistentDataPath = dir.path;
        runtime = std::make_unique<eng::Runtime>(options);
        // The builder holds its own copy of the catalogue, as it may run after the parameter is
        // gone.
        runtime->Scenes().AddToBuild("Managers", [catalogue](eng::Scene& scene) {
            scene.CreateObject("SkinConfig")->AddComponent<SkinConfig>()->SetSkinInfos(catalogue);
            scene.CreateObject("DataManager")->AddComponent<DataManager>();
        });
        runtime->Scenes().Load(0, eng::LoadSceneMode::Single);
        runtime->RunFrames(2);
        config = SkinConfig::I();
        ASSERT_NE(config, nullptr);
    }
    void Own(std::initializer_list<int> ids) {
        // The number must be in the catalogue: outside it the lookup answers null, which is not
        // checked here.
        for (int id : ids) config->Get(id)->Unlock();
    }

    // Declared first and therefore destroyed last, so the folder outlives the runtime that writes
    // into it.
    TempDir dir;
    std::unique_ptr<eng::Runtime> runtime;
    SkinConfig* config = nullptr;
};

TEST_F(SkinConfigTest, GroupsFollowTheCatalogueWhenCreatedAndWhenTheCatalogueIsSetLater) {
    Start();
    EXPECT_EQ(Ids(config->SkinGroup0()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Ids(config->SkinGroup1()), (std::vector<int>{3, 4, 5}));

    // Added outside a scene build, the component is created before the catalogue arrives.
    auto* late = eng::SceneObject::Create("Late")->AddComponent<SkinConfig>();
    // Groups are crossed compared with the catalogue above: skin 1 alone is in group 0, so groups
    // left over from before would show.
    late->SetSkinInfos({Skin(0, 1), Skin(1, 0), Skin(2, 1)});
    EXPECT_EQ(Ids(late->SkinGroup0()), (std::vector<int>{1}));
    EXPECT_EQ(Ids(late->SkinGroup1()), (std::vector<int>{0, 2}));
}

TEST_F(SkinConfigTest, GetAnswersNullOutsideTheCatalogue) {
    Start();
    EXPECT_EQ(IdOf(config->Get(0)), 0);
    EXPECT_EQ(IdOf(config->Get(6)), 6);
    EXPECT_EQ(config->Get(-1), nullptr);
    // There are seven skins, so 6 is the last valid number and 7 the first one past the end.
    EXPECT_EQ(config->Get(7), nullptr);
}

TEST_F(SkinConfigTest, SpinAndDailyLookupsGiveTheFirstLockedSkinOfTheGroup) {
    Start();
    EXPECT_EQ(IdOf(config->GetLockSkinSpin(0)), 1);
    EXPECT_EQ(IdOf(config->GetLockSkinSpin(1)), 3);
    EXPECT_EQ(IdOf(config->GetDailySkinSpin(0)), 2);
    EXPECT_EQ(IdOf(config->GetDailySkinSpin(1)), 4);
    // Group 0 then has no spin skin left. In group 1 the spin lookup moves from 3 to 5 and the
    // daily one from 4 to 5.
    Own({1, 3, 4});
    EXPECT_EQ(config->GetLockSkinSpin(0), nullptr);
    EXPECT_EQ(IdOf(config->GetLockSkinSpin(1)), 5);
    EXPECT_EQ(IdOf(config->GetDailySkinSpin(1)), 5);
    Own({5});
    EXPECT_EQ(config->GetLockSkinSpin(1), nullptr);
    EXPECT_EQ(config->GetDailySkinSpin(1), nullptr);
}

TEST_F(SkinConfigTest, BestDealPrefersGroupZeroThenFallsToGroupOne) {
    Start();
    std::set<int> offered;
    // The set gathers which skins are offered over sixty draws, not how often each one comes.
    for (int i = 0; i < 60; ++i) offered.insert(IdOf(config->GetLockSkinBestDeal()));
    EXPECT_EQ(offered, (std::set<int>{1, 2})) << "a random start inside group 0";

    Own({1, 2});
    offered.clear();
    for (int i = 0; i < 60; ++i) offered.insert(IdOf(config->GetLockSkinBestDeal()));
    // 3 is won by spin, 4 as a daily reward and 5 by either, so the way of winning a skin does not
    // limit this offer.
    EXPECT_EQ(offered, (std::set<int>{3, 4, 5}));

    Own({3, 4});
    // With one locked skin in the group, the search must pass the owned ones from whatever place
    // it starts at.
    EXPECT_EQ(IdOf(config->GetLockSkinBestDeal()), 5);
    Own({5});
    EXPECT_EQ(config->GetLockSkinBestDeal(), nullptr) << "skins of no group are never offered";
}

TEST_F(SkinConfigTest, BestDealWithAnEmptyGroupZeroOffersGroupOne) {
    Start({Skin(0, 1, 0, true), Skin(1, 1), Skin(2, 1)});
    // Group 0 has no skins at all here, not merely none that are locked, so it offers no index to
    // start from.
    EXPECT_EQ(IdOf(config->GetLockSkinBestDeal()), 1);
}

TEST_F(SkinConfigTest, RandomLockFindsTheLockedSkinAndReportsWhenNoneIsLeft) {
    Start();
    // Skin 6 is owned too, though it is in no group, which leaves 5 as the only locked skin of the
    // whole catalogue.
    Own({1, 2, 3, 4, 6});
    EXPECT_FALSE(config->IsUnlockAll());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(IdOf(config->GetRandomLock()), 5);
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);

    Own({5});
    EXPECT_TRUE(config->IsUnlockAll());
    EXPECT_EQ(config->GetRandomLock(), nullptr);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, "BUG-GetRandomLock"));
}

TEST_F(SkinConfigTest, SkinPastTheSavedFlagsReadsLockedAndUnlockingItPadsAndSaves) {
    Start();
    SaveData& record = DataManager::I()->SaveData();
    // Two flags for seven skins: index 5 lies past the end of the list.
    record.SkinDatas = {true, true};
    const SkinInfo* skin = config->Get(5);
    EXPECT_FALSE(skin->IsUnlocked());

    skin->Unlock();
    EXPECT_TRUE(skin->IsUnlocked());
    // The list grows to six flags, with false for 2, 3 and 4, so the skins skipped over stay
    // locked.
    EXPECT_EQ(record.SkinDatas, (std::vector<bool>{true, true, false, false, false, true}));
    SaveData onDisk;
    std::string text;
    // The test never asks for a save, so the file must have been written by Unlock.
    ASSERT_TRUE(eng::ReadWholeFile(dir.File("save.chop"), text));
    ASSERT_TRUE(onDisk.LoadFromJson(text));
    EXPECT_EQ(onDisk.SkinDatas, record.SkinDatas);
}

}  // namespace
