/*
 * Puts a camera, a target point and at most one obstacle in a fresh scene per case, then checks
 * whether the sight query returns a blocker. The obstacle's layer, active flag, cutout material
 * and position decide whether it hides the point, and the cases vary these around a plain solid
 * box.
 */
#include "game/levels/CameraSight.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/TestScene.h"
#include "game/levels/CutoutObject.h"
#include "game/levels/Layers.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A camera at the origin looking along +Z at the pelvis 10 m away, and one thing on the way.
TEST(CameraSightTest, TheLevelHidesThePelvisOnlyWhereItIsDrawnBetween) {
    enum class Thing { Nothing, Solid, HiddenProp, CutOpenWall, WallCutElsewhere, Character, AroundCamera };
    struct Case {
        const char* what;
        Thing thing;
        bool hidden;
    };
    const Case cases[] = {
        {"nothing", Thing::Nothing, false},
        {"a ledge between", Thing::Solid, true},
        {"a prop switched off by the view keeper", Thing::HiddenProp, false},
        {"a wall with its hole open over the pelvis", Thing::CutOpenWall, false},
        {"a wall whose hole is somewhere else", Thing::WallCutElsewhere, true},
        {"a character between", Thing::Character, false},
        {"a solid the camera sits inside", Thing::AroundCamera, true},
    };
    for (const Case& c : cases) {
        TestScene scene;
        eng::SceneObject* eye = scene.Create("Camera");
        auto* camera = eye->AddComponent<eng::Camera>();
        const glm::vec3 pelvis(0, 0, 10);
        if (c.thing != Thing::Nothing) {
            eng::SceneObject* thing = scene.Create("Thing");
            thing->SetLayer(c.thing == Thing::Character ? Layers::Npc : Layers::Enviroment);
            // The box is 1 m deep, so at z 5 it fills 4.5 to 5.5, between camera and pelvis. At z
            // 0 it surrounds the camera, and the line of sight starts inside the solid.
            thing->GetTransform().SetPosition({0, 0, c.thing == Thing::AroundCamera ? 0.0f : 5.0f});
            thing->AddComponent<eng::BoxCollider>()->size = {4, 4, 1};
            if (c.thing == Thing::CutOpenWall || c.thing == Thing::WallCutElsewhere) {
                thing->SetLayer(Layers::Wall);
                auto* renderer = thing->AddComponent<eng::MeshRenderer>();
                renderer->sharedMaterials = {std::make_shared<eng::Material>()};
                glm::vec2 centre = CutoutObject::HoleCentre(*camera, pelvis);
                // The centre is computed from this camera and pelvis, so unshifted the hole lies
                // over the pelvis. Moving x by 0.3 puts it elsewhere, and the wall blocks the view
                // again.
                if (c.thing == Thing::WallCutElsewhere) centre.x += 0.3f;
                renderer->GetMaterial().SetVector("_CutoutPos", {centre.x, centre.y, 0, 0});
                renderer->GetMaterial().SetFloat("_CutoutSize", CutoutObject::kCutoutSize);
            }
            if (c.thing == Thing::HiddenProp) thing->SetActive(false);
        }
        scene->RunFrames(1);
        CameraSight sight;
        EXPECT_EQ(sight.Blocker(*camera, pelvis) != nullptr, c.hidden) << c.what;
    }
}

}  // namespace
