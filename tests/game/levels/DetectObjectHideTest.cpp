/*
 * Checks which prop is hidden when it stands between the camera and the character. At most one is
 * hidden at a time, the nearest hit on the checked layers, and only if it carries the tag; it
 * comes back once it is no longer in the way. Hiding also needs a running round on a level that is
 * not a bonus level, so tests call Round to set one up, and leaving that out is a case of its own.
 */
#include "game/levels/DetectObjectHide.h"

#include "engine/physics/BoxCollider.h"
#include "fixtures/TestScene.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/levels/LevelConfig.h"
#include "game/levels/Tag.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPropLayer = 8;
constexpr int kOtherLayer = 9;

// A camera at the origin watching a character 10 m ahead along +Z, props in between.
class DetectObjectHideTest : public ::testing::Test {
protected:
    void SetUp() override {
        player = scene.Create("Player");
        player->GetTransform().SetPosition({0, 0, 10});
        camera = scene.Create("Camera");
        detect = camera->AddComponent<DetectObjectHide>();
        detect->_layerCheck = LayerMask::Of({kPropLayer});
        detect->_target = &player->GetTransform();
    }
    eng::SceneObject* Prop(const std::string& name, float z, int layer, bool hideable) {
        eng::SceneObject* prop = scene.Create(name);
        prop->GetTransform().SetPosition({0, 0, z});
        prop->SetLayer(layer);
        if (hideable) prop->SetTag(Tag::HideObject);
        // Reaches 1 m to each side of the view line, so moving the character aside can clear it.
        prop->AddComponent<eng::BoxCollider>()->size = {2, 2, 0.5f};
        return prop;
    }
    // The round's controller, on a level of the given kind.
    void Round(TypeLevel type) {
        LevelGroupInfo group;
        // The levels are all of one kind, so the round gets that kind whichever of them is picked.
        for (int i = 0; i < 5; ++i) {
            LevelInfo info;
            info.ID = i;
            info.TypeLevel = type;
            info.Scene.name = "level" + std::to_string(i);
            group.LevelInfos.push_back(info);
        }
        scene.Create("LevelConfig")
            ->AddComponent<LevelConfig>()
            ->SetCatalogue({group}, {PVPLevelInfo{0, SceneReference{"versus"}}});
        scene.Create("GameMaster")->AddComponent<GameMaster>();
        // Init comes last, when the catalogue and the game master are already in the scene.
        scene.Create("GamePlayController")->AddComponent<GamePlayController>()->Init();
    }

    TestScene scene;
    eng::SceneObject* player = nullptr;
    eng::SceneObject* camera = nullptr;
    DetectObjectHide* detect = nullptr;
};

TEST_F(DetectObjectHideTest, OnlyTheNearerOfTwoPropsInLineIsHiddenAndNeverShows) {
    Round(TypeLevel::Normal);
    eng::SceneObject* nearProp = Prop("Near", 3, kPropLayer, true);
    eng::SceneObject* farProp = Prop("Far", 6, kPropLayer, true);
    // Several frames are needed: a prop that is switched off could drop out of the search, come
    // back on the next frame and flicker, or let the far one be hidden in its place.
    for (int frame = 0; frame < 5; ++frame) {
        scene->RunFrames(1);
        EXPECT_FALSE(nearProp->ActiveSelf()) << "frame " << frame;
        EXPECT_TRUE(farProp->ActiveSelf()) << "frame " << frame;
    }
    EXPECT_EQ(detect->CurrentHide(), nearProp);

    // From 4.5 the view line starts behind the near prop at 3 and meets the far one at 6.
    camera->GetTransform().SetPosition({0, 0, 4.5f});  // the camera has passed the near prop
    scene->RunFrames(1);
    EXPECT_TRUE(nearProp->ActiveSelf());
    EXPECT_FALSE(farProp->ActiveSelf());

    // The line from (0, 0, 4.5) to (5, 0, 10) is about 1.36 m off centre at z = 6, outside the
    // prop's 1 m half-width.
    player->GetTransform().SetPosition({5, 0, 10});  // out from behind both
    scene->RunFrames(1);
    EXPECT_TRUE(nearProp->ActiveSelf());
    EXPECT_TRUE(farProp->ActiveSelf());
}

TEST_F(DetectObjectHideTest, OnlyTaggedPropsOnTheCheckedLayersHide) {
    Round(TypeLevel::Normal);
    eng::SceneObject* offMask = Prop("OffMask", 2, kOtherLayer, true);
    scene->RunFrames(2);
    EXPECT_TRUE(offMask->ActiveSelf()) << "tagged, but on a layer outside the mask";

    eng::SceneObject* untagged = Prop("Untagged", 4, kPropLayer, false);
    // This prop would qualify by itself, but the untagged one in front takes the hit and the
    // search does not go on past it.
    eng::SceneObject* behind = Prop("Behind", 6, kPropLayer, true);
    scene->RunFrames(2);
    EXPECT_TRUE(untagged->ActiveSelf());
    EXPECT_TRUE(behind->ActiveSelf()) << "only the nearest hit counts";
}

TEST_F(DetectObjectHideTest, NothingHidesOnABonusLevelOrWithoutARound) {
    eng::SceneObject* prop = Prop("Prop", 3, kPropLayer, true);
    scene->RunFrames(2);
    EXPECT_TRUE(prop->ActiveSelf()) << "no round controller";

    Round(TypeLevel::Bonus);
    // Makes sure the level really counts as bonus; otherwise the prop could stay visible for
    // another reason.
    ASSERT_TRUE(GamePlayController::I()->IsLevelBonus());
    scene->RunFrames(2);
    EXPECT_TRUE(prop->ActiveSelf()) << "bonus level";
}

TEST_F(DetectObjectHideTest, AnInactiveCharacterHidesNothing) {
    Round(TypeLevel::Normal);
    eng::SceneObject* prop = Prop("Prop", 3, kPropLayer, true);
    // The prop is still in line with the character's position, so its inactive state is what
    // prevents the hiding.
    player->SetActive(false);
    scene->RunFrames(2);
    EXPECT_TRUE(prop->ActiveSelf());
}

}  // namespace
