/*
 * Checks that ObjectHideSetting tags the objects with a renderer under a prop and gives each one
 * HideObject component. The small hierarchy holds a direct child, an inactive grandchild and a
 * pivot without a renderer, and AddBehaviour runs twice to show that repeating it adds nothing.
 */
#include "game/levels/ObjectHideSetting.h"

#include "engine/render/MeshRenderer.h"
#include "fixtures/TestScene.h"
#include "game/levels/HideObject.h"
#include "game/levels/Tag.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectHideSettingTest, MarksEveryRendererUnderThePropOnce) {
    TestScene scene;
    eng::SceneObject* prop = scene.Create("Prop");
    auto* setting = prop->AddComponent<ObjectHideSetting>();
    eng::SceneObject* body = eng::SceneObject::Create("Body", &prop->GetTransform());
    body->AddComponent<eng::MeshRenderer>();
    eng::SceneObject* pivot = eng::SceneObject::Create("Pivot", &prop->GetTransform());
    eng::SceneObject* lamp = eng::SceneObject::Create("Lamp", &pivot->GetTransform());
    lamp->AddComponent<eng::MeshRenderer>();
    lamp->SetActive(false);  // inactive parts count too
    // Added by hand beforehand, so the count of one below proves that a component already present
    // is kept and not doubled.
    lamp->AddComponent<HideObject>();

    setting->AddBehaviour();
    setting->AddBehaviour();
    EXPECT_TRUE(body->CompareTag(Tag::HideObject));
    EXPECT_TRUE(lamp->CompareTag(Tag::HideObject));
    EXPECT_FALSE(pivot->CompareTag(Tag::HideObject)) << "no renderer";
    // The prop has no renderer of its own, so it stays untagged although it carries the setting.
    EXPECT_FALSE(prop->CompareTag(Tag::HideObject));
    EXPECT_EQ(body->GetComponents<HideObject>().size(), 1u);
    EXPECT_EQ(lamp->GetComponents<HideObject>().size(), 1u);
    EXPECT_EQ(pivot->GetComponent<HideObject>(), nullptr);
}

}  // namespace
