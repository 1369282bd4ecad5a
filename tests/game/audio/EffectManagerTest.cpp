/*
 * Checks the pool of timed visual effects. A list of kinds, each with a prefab and a number of
 * copies, is turned into hidden copies when the manager wakes; playing a kind shows its first idle
 * copy at a position and, for a time above zero, hides it again later. The tests hold on to the
 * copies' pointers and let simulated time pass, so they can see which copy was used, when it was
 * hidden and under which parent it ended up. Warnings are counted from a log that is emptied after
 * start-up.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/EffectManager.h"
#include "game/flow/GamePlayManager.h"

#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Makes a prefab in the form of a function. It captures the kind by value, so it can be stored in
// the manager's list and called long after this returns.
eng::Prefab Burst(TypeEffect type) {
    return [type](eng::Transform* parent) {
        eng::SceneObject* object = eng::SceneObject::Create(ToString(type), parent);
        object->AddComponent<eng::ParticleSystem>();
        return object;
    };
}

// Fills the entry in member order: name, kind, prefab, number of copies made at start-up.
EffectObject Kind(TypeEffect type, int countInit) { return {ToString(type), type, Burst(type), countInit}; }

// A loaded scene with an effect manager made from `effects`, the log cleared after its start-up.
struct Effects {
    explicit Effects(std::vector<EffectObject> effects) {
        eng::SceneObject* object = scene.Create("EffectManager");
        object->SetActive(false);  // the list must be in place when the manager wakes
        manager = object->AddComponent<EffectManager>();
        manager->_effects = std::move(effects);
        object->SetActive(true);
        scene->RunFrames(1);
        // Drops whatever the start-up logged, so Warnings counts only what a test itself brings
        // about.
        eng::Logger::ClearCapture();
    }
    eng::SceneObject* Play(TypeEffect type, float time, glm::vec3 pos = glm::vec3(0.0f)) {
        return manager->PlayEffect(type, pos, time);
    }
    std::vector<eng::SceneObject*> Clones(TypeEffect type) { return manager->Clones(type); }
    bool Shown(eng::SceneObject* clone) { return clone->ActiveSelf(); }
    bool UnderManager(eng::SceneObject* clone) {
        return clone->GetTransform().Parent() == &manager->GetTransform();
    }
    int Warnings() { return eng::Logger::Count(eng::LogType::Warning); }

    TestScene scene;
    EffectManager* manager = nullptr;
};

TEST(EffectManagerTest, StartUpMakesEachKindsCopiesHiddenUnderTheManagerInOneListPerKind) {
    Effects fx({Kind(TypeEffect::FX_Bounce, 2), Kind(TypeEffect::Eff_Break_Bone, 1),
                Kind(TypeEffect::FX_Bounce, 1)});
    // The kind is listed twice, with 2 and 1 copies, and both entries feed one list of 3.
    EXPECT_EQ(fx.Clones(TypeEffect::FX_Bounce).size(), 3u);
    EXPECT_EQ(fx.Clones(TypeEffect::Eff_Break_Bone).size(), 1u);
    for (TypeEffect type : {TypeEffect::FX_Bounce, TypeEffect::Eff_Break_Bone})
        for (eng::SceneObject* clone : fx.Clones(type)) {
            EXPECT_FALSE(fx.Shown(clone));
            EXPECT_TRUE(fx.UnderManager(clone));
        }
}

TEST(EffectManagerTest, ShowsTheFirstIdleCopyAtThePositionAndHidesItAfterItsTime) {
    Effects fx({Kind(TypeEffect::FX_Bounce, 2)});
    // Taken before anything is played, so the order of the copies is known from the start.
    const auto clones = fx.Clones(TypeEffect::FX_Bounce);
    eng::SceneObject* first = fx.Play(TypeEffect::FX_Bounce, 0.5f, {1, 2, 3});
    eng::SceneObject* second = fx.Play(TypeEffect::FX_Bounce, 0.5f);
    ASSERT_EQ(first, clones[0]);
    // The first copy is busy, so the search moves on to the next one.
    ASSERT_EQ(second, clones[1]);
    EXPECT_TRUE(fx.Shown(first));
    EXPECT_LT(glm::distance(first->GetTransform().Position(), glm::vec3(1, 2, 3)), 1e-5f);
    EXPECT_TRUE(first->GetComponent<eng::ParticleSystem>()->IsPlaying());

    // Both effects last half a second: still shown at 0.4, hidden at 0.6.
    fx.scene->RunFor(0.4);
    EXPECT_TRUE(fx.Shown(first));
    fx.scene->RunFor(0.2);
    EXPECT_FALSE(fx.Shown(first));
    EXPECT_FALSE(fx.Shown(second));
    // Hiding also clears the particles, so none are left over when the copy is shown again.
    EXPECT_FALSE(first->GetComponent<eng::ParticleSystem>()->IsAlive());
    // The search begins at the front again, so the first copy is reused before the second.
    EXPECT_EQ(fx.Play(TypeEffect::FX_Bounce, 0.5f), clones[0]);
    EXPECT_EQ(fx.Warnings(), 0);
}

TEST(EffectManagerTest, EveryCopyBusyAddsOneWithAWarningAndKeepsItForReuse) {
    Effects fx({Kind(TypeEffect::FX_Bounce, 2)});
    fx.Play(TypeEffect::FX_Bounce, 1.0f);
    fx.Play(TypeEffect::FX_Bounce, 1.0f);
    // Both copies are showing, so this request makes a third. It is placed and shown like any
    // other, and the warning says that the kind was given too few.
    eng::SceneObject* third = fx.Play(TypeEffect::FX_Bounce, 1.0f, {0, 5, 0});
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(fx.Warnings(), 1);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "PLEASE ADD MORE POOL: FX_Bounce"));
    const auto clones = fx.Clones(TypeEffect::FX_Bounce);
    ASSERT_EQ(clones.size(), 3u);
    EXPECT_EQ(clones[2], third);
    EXPECT_TRUE(fx.Shown(third));
    EXPECT_TRUE(fx.UnderManager(third));
    EXPECT_LT(glm::distance(third->GetTransform().Position(), glm::vec3(0, 5, 0)), 1e-5f);

    fx.scene->RunFor(1.1);
    for (eng::SceneObject* clone : clones) EXPECT_FALSE(fx.Shown(clone));
    // The copies are idle again, so no fourth is made and the warning count stays at 1: the added
    // copy has raised the kind's stock for good.
    EXPECT_EQ(fx.Play(TypeEffect::FX_Bounce, 1.0f), clones[0]);
    EXPECT_EQ(fx.Clones(TypeEffect::FX_Bounce).size(), 3u);
    EXPECT_EQ(fx.Warnings(), 1);
}

TEST(EffectManagerTest, ATimeOfZeroKeepsTheEffectUntilEverythingIsHidden) {
    Effects fx({Kind(TypeEffect::FX_Explosian_Dust, 1), Kind(TypeEffect::FX_Bounce, 1)});
    eng::SceneObject* dust = fx.Play(TypeEffect::FX_Explosian_Dust, 0.0f);
    eng::SceneObject* bounce = fx.Play(TypeEffect::FX_Bounce, 0.0f);
    // A time of zero sets no hide, so even ten seconds later the effect is showing.
    fx.scene->RunFor(10.0);
    EXPECT_TRUE(fx.Shown(dust));
    // Hides the copies of the named kind and leaves the dust alone.
    fx.manager->HideEffectOne(TypeEffect::FX_Bounce);
    EXPECT_FALSE(fx.Shown(bounce));
    EXPECT_TRUE(fx.Shown(dust));
    fx.manager->HideEffectAll();
    EXPECT_FALSE(fx.Shown(dust));
}

TEST(EffectManagerTest, AKindWithoutCopiesShowsNothingAndOnlyAListedOneWarns) {
    Effects fx({Kind(TypeEffect::FX_Explosian_Stone, 0)});
    EXPECT_EQ(fx.Play(TypeEffect::FX_Explosian_Dust, 1.0f), nullptr);
    EXPECT_EQ(fx.Warnings(), 0) << "a kind that is not listed";
    EXPECT_EQ(fx.Play(TypeEffect::FX_Explosian_Stone, 1.0f), nullptr);
    EXPECT_EQ(fx.Play(TypeEffect::FX_Explosian_Stone, 1.0f), nullptr);
    // A copy is made only when all existing ones are busy. With none to start from, each request
    // warns and answers null, and the list stays empty.
    EXPECT_EQ(fx.Warnings(), 2) << "a listed kind with no copies, on every request";
}

TEST(EffectManagerTest, APendingHideStillBringsTheCopyHomeAfterItWasHiddenAndShownAgain) {
    Effects fx({Kind(TypeEffect::Eff_Break_Bone, 1)});
    eng::SceneObject* bone = fx.scene.Create("Bone");
    bone->GetTransform().SetPosition({5, 0, 0});
    eng::SceneObject* glow = fx.Play(TypeEffect::Eff_Break_Bone, 2.0f);
    // Attaches the effect to another object, as a game would to make it follow that object. From
    // here on only the timed hide brings it back under the manager.
    glow->GetTransform().SetParent(&bone->GetTransform(), false);

    fx.manager->HideEffectAll();  // a reload right after the break
    EXPECT_FALSE(fx.Shown(glow));
    EXPECT_EQ(glow->GetTransform().Parent(), &bone->GetTransform()) << "hiding leaves it where it is";

    fx.scene->RunFor(1.0);
    // Shown again one second in, with a time of zero, so this show plans no hide of its own. At
    // 2.1 seconds the copy is hidden all the same, by the 2 second wait of the first show, which
    // hiding it by hand did not cancel.
    ASSERT_EQ(fx.Play(TypeEffect::Eff_Break_Bone, 0.0f), glow);
    fx.scene->RunFor(1.1);
    EXPECT_FALSE(fx.Shown(glow)) << "the first show's hide came due";
    EXPECT_TRUE(fx.UnderManager(glow));
}

TEST(EffectManagerTest, ACopyDestroyedWithAnotherParentStopsItsKindAndTheHideAll) {
    Effects fx({Kind(TypeEffect::Eff_Break_Bone, 1), Kind(TypeEffect::FX_Bounce, 1)});
    eng::SceneObject* bone = fx.scene.Create("Bone");
    // As a child of the bone the copy is destroyed together with it, while the manager's list
    // still has its entry.
    fx.Play(TypeEffect::Eff_Break_Bone, 0.0f)->GetTransform().SetParent(&bone->GetTransform());
    eng::SceneObject* bounce = fx.Play(TypeEffect::FX_Bounce, 0.0f);
    eng::SceneObject::Destroy(bone);
    fx.scene->RunFrames(1);
    EXPECT_EQ(fx.Play(TypeEffect::Eff_Break_Bone, 1.0f), nullptr);
    fx.manager->HideEffectAll();
    EXPECT_TRUE(fx.Shown(bounce)) << "the hide stops silently at the lost copy";
    EXPECT_EQ(fx.Warnings(), 0);
}

TEST(EffectManagerTest, ReloadsHideEveryEffect) {
    // The two reload paths go through the same check, each with a new scene, so neither can pass
    // on what the other hid.
    const std::function<void(GamePlayManager&)> reloads[] = {[](GamePlayManager& m) { m.ReloadGame(); },
                                                             [](GamePlayManager& m) { m.ReloadToPVPMode(); }};
    for (const auto& reload : reloads) {
        Effects fx({Kind(TypeEffect::FX_Bounce, 1)});
        auto* flow = fx.scene.Create("GamePlayManager")->AddComponent<GamePlayManager>();
        eng::SceneObject* bounce = fx.Play(TypeEffect::FX_Bounce, 0.0f);
        // No frame runs before the check, and a time of zero leaves no hide pending: the effect
        // must be hidden by the reload itself, within the call.
        reload(*flow);
        EXPECT_FALSE(fx.Shown(bounce));
    }
}

}  // namespace
