/*
 * Checks that opponents' name tags stay over their bodies and hide when the camera is far off. The
 * first test runs whole frames and lets the characters fall, so it sees the tags as the game loop
 * moves them. The second runs no frames after Build and calls the visibility step by hand, so the
 * camera's distance is all that changes between calls.
 */
#include "game/npc/NpcFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/npc/NameTag.h"
#include "game/npc/UtilGame.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

namespace {

eng::Camera* MainCamera(TestScene& scene, const glm::vec3& position, const glm::vec3& euler) {
    eng::SceneObject* object = scene.Create("MainCamera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(euler);
    return object->AddComponent<eng::Camera>();
}

TEST(NameTagTest, EachOpponentsTagShowsItsOwnNameOverItsFallingBodyFacingTheWayTheCameraLooks) {
    NpcRoof roof(30.0f);
    eng::Camera* camera = MainCamera(roof.scene, {0.0f, 20.0f, -12.0f}, {30.0f, 10.0f, 0.0f});
    // The roof is 30 m wide, so its edge lies at z = 15 and the row, from x = -10 to 10, stands
    // half a metre from it. The jump below then carries the bodies over.
    for (int i = 0; i < 6; ++i) roof.Add("Rival" + std::to_string(i), -10.0f + 4.0f * i, 14.5f, 0.0f, true);
    roof.Build();
    roof.scene->RunFrames(2);

    std::set<std::string> names;
    for (int i = 0; i < 6; ++i) {
        auto& npc = static_cast<PvpNpcController&>(roof.Npc("Rival" + std::to_string(i)));
        ASSERT_TRUE(npc.nameTag) << "found beside its character";
        NameTag& tag = *npc.nameTag;
        EXPECT_TRUE(tag.Owner().ActiveSelf());
        EXPECT_EQ(tag.nameText->text, tag.characterName);
        bool listed = false;
        for (const char* name : UtilGame::NAMES) listed = listed || tag.characterName == name;
        EXPECT_TRUE(listed) << tag.characterName;
        names.insert(tag.characterName);
    }
    EXPECT_EQ(names.size(), 6u) << "no two opponents of a fall share a name";

    EventManager::PlayerJumped();
    roof.RunFor(1.5);
    NameTag& tag = *static_cast<PvpNpcController&>(roof.Npc("Rival2")).nameTag;
    // Rebuilt from where the body is now: a tag trailing a falling body by a frame would miss by
    // far more than a millimetre.
    glm::vec3 expected = tag.target->Position() + tag.offset;
    EXPECT_LT(glm::length(tag.GetTransform().Position() - expected), 1e-3f);
    EXPECT_LT(tag.target->Position().y, NpcRoof::kRoofTop - 1.0f) << "it followed the body down";
    glm::vec3 forward = tag.GetTransform().Forward(), looking = camera->GetTransform().Forward();
    // A dot product of 0.9999 allows about 0.8 degrees between the two directions.
    EXPECT_GT(glm::dot(forward, looking), 0.9999f);
}

TEST(NameTagTest, TheVisibilityStepHidesATagBeyondItsDistanceAndShowsItAgainNearer) {
    NpcRoof roof;
    eng::Camera* camera = MainCamera(roof.scene, {0.0f, 12.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    roof.Add("Rex", 0.0f, 0.0f, 0.0f, true);
    roof.Build();
    NameTag& tag = *static_cast<PvpNpcController&>(roof.Npc("Rex")).nameTag;
    tag.UpdatePositionAndVisibility();
    EXPECT_TRUE(tag.Owner().ActiveSelf());
    camera->GetTransform().SetPosition({0.0f, 12.0f, -40.0f});
    tag.UpdatePositionAndVisibility();
    EXPECT_FALSE(tag.Owner().ActiveSelf());
    camera->GetTransform().SetPosition({0.0f, 12.0f, -20.0f});
    // The tag's object is inactive at this point, so the step has to work on a hidden tag too, or
    // it could never come back.
    tag.UpdatePositionAndVisibility();
    EXPECT_TRUE(tag.Owner().ActiveSelf());
}

}  // namespace
