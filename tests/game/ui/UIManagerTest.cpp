/*
 * Checks the manager that finds panels by class and shows or hides them, with callbacks that run
 * once the animations are over. A small world of inactive panels is built under one root, and
 * tests add scale elements with chosen durations. The longest duration among a panel's elements
 * decides when its callback runs, and when hiding switches the panel off.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScale.h"

#include <gtest/gtest.h>

// Test panels live in the global namespace like the game's, so their names are the registry keys.
class PanelAlpha : public PanelBase {};
class PanelBeta : public PanelBase {};
// Not added to the test world, so it plays the part of a class with no registered panel.
class PanelGamma : public PanelBase {};

namespace {

// A user-interface root with its manager and panels, built like a scene builder would.
struct UiWorld {
    UiWorld() {
        scene->GetWorld().BeginBatch();
        root = scene.Create("UI");
        root->AddComponent<UIManager>()->m_IsNeedDestroy = true;
        home = AddPanel<PanelAlpha>("Home");
        settings = AddPanel<PanelBeta>("Settings");
        // Same class as the first panel but added later, so it must lose the registration.
        duplicate = AddPanel<PanelAlpha>("Home (2)");
        scene->GetWorld().EndBatch();
    }
    template <class T> T* AddPanel(const char* name) {
        eng::SceneObject* object = eng::SceneObject::Create(name, &root->GetTransform());
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    // The manager reads a panel's elements from m_elementAnims, so appending here is what makes it
    // wait for the new one.
    UIScale* AddElement(PanelBase* panel, float show, float hide) {
        auto* element =
            eng::SceneObject::Create("Element", &panel->Owner().GetTransform())->AddComponent<UIScale>();
        element->_durationShow = show;
        element->_durationHide = hide;
        panel->m_elementAnims.emplace_back(element);
        return element;
    }
    TestScene scene;
    eng::SceneObject* root;
    PanelAlpha* home;
    PanelBeta* settings;
    PanelAlpha* duplicate;
};

TEST(UIManagerTest, FirstPanelOfAClassWinsAndTheDuplicateIsReported) {
    // Cleared before the world is built, because the warning about the duplicate is raised during
    // the build.
    eng::Logger::ClearCapture();
    UiWorld ui;
    EXPECT_EQ(UIManager::I()->GetPanel<PanelAlpha>(), ui.home);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "PanelAlphahas been register !"));
    EXPECT_EQ(UIManager::I()->GetPanel<PanelGamma>(), nullptr);
}

TEST(UIManagerTest, UnregisteredPanelsAreWarnedAboutAndTheirCallbacksNeverRun) {
    UiWorld ui;
    eng::Logger::ClearCapture();
    int calls = 0;
    UIManager::I()->Show<PanelGamma>([&] { ++calls; });
    UIManager::I()->Hide<PanelGamma>([&] { ++calls; });
    ui.scene->RunFor(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "PanelGamma not register"));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "PanelGammanot register"));
}

TEST(UIManagerTest, PanelWithoutElementsShowsAtOnceAndReportsAtTheNextTweenUpdate) {
    UiWorld ui;
    bool shown = false;
    UIManager::I()->Show<PanelBeta>([&] { shown = true; });
    EXPECT_TRUE(ui.settings->Owner().ActiveSelf());
    EXPECT_FALSE(shown) << "never inside the call";
    ui.scene->RunFrames(1);
    EXPECT_TRUE(shown);

    UIManager::I()->Hide<PanelBeta>();
    // Hiding also finishes on the next tween update, so the panel is still active right after the
    // call.
    EXPECT_TRUE(ui.settings->Owner().ActiveSelf());
    ui.scene->RunFrames(1);
    EXPECT_FALSE(ui.settings->Owner().ActiveSelf());
}

TEST(UIManagerTest, ShowCallbackWaitsForTheLongestElement) {
    UiWorld ui;
    ui.AddElement(ui.home, 0.5f, 0.25f);
    ui.AddElement(ui.home, 0.8f, 0.25f);
    // Its show time of 0.3 s is not the longest, but its hide time of 0.9 s is. Showing therefore
    // ends at 0.8 s, between the checks at 0.78 and 0.83 s, and hiding at 0.9 s, between those at
    // 0.85 and 0.95 s.
    UIScale* inactive = ui.AddElement(ui.home, 0.3f, 0.9f);
    inactive->Owner().SetActive(false);  // skips its tween, but its time still counts
    bool shown = false, hidden = false;
    UIManager::I()->Show<PanelAlpha>([&] { shown = true; });
    ui.scene->RunFor(0.78);
    EXPECT_FALSE(shown);
    ui.scene->RunFor(0.05);
    EXPECT_TRUE(shown);

    UIManager::I()->Hide<PanelAlpha>([&] { hidden = true; });
    ui.scene->RunFor(0.85);
    EXPECT_TRUE(ui.home->Owner().ActiveSelf()) << "stays up until the longest hide time has passed";
    ui.scene->RunFor(0.1);
    EXPECT_FALSE(ui.home->Owner().ActiveSelf());
    EXPECT_TRUE(hidden);
}

TEST(UIManagerTest, ElementsAlwaysShowFromTheirHideValue) {
    UiWorld ui;
    UIScale* element = ui.AddElement(ui.home, 0.5f, 0.25f);
    // Linear easing makes the half-way value easy to predict. Starting from the scale of 3 set
    // below would give 2 at that point, while starting from the hide value gives 0.5.
    element->_easeShow = eng::Ease::Linear;
    ui.home->Owner().SetActive(true);
    element->GetTransform().SetLocalScale(glm::vec3(3.0f));
    UIManager::I()->Show<PanelAlpha>();
    ui.scene->RunFor(0.25);
    EXPECT_NEAR(element->GetTransform().LocalScale().x, 0.5f, 0.05f) << "half way from 0 to 1";
    ui.scene->RunFor(0.3);
    EXPECT_FLOAT_EQ(element->GetTransform().LocalScale().x, 1.0f);
}

TEST(UIManagerTest, HidingBeforeTheShowEndsStillRunsTheShowCallback) {
    UiWorld ui;
    ui.AddElement(ui.home, 0.5f, 0.25f);
    int shown = 0;
    UIManager::I()->Show<PanelAlpha>([&] { ++shown; });
    // Hiding begins at 0.1 s and takes 0.25 s, so the panel is down before the show's 0.5 s are
    // over. The show callback must still run, exactly once, and must not leave the panel active.
    ui.scene->RunFor(0.1);
    UIManager::I()->Hide<PanelAlpha>();
    ui.scene->RunFor(1.0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(ui.home->Owner().ActiveSelf());
    EXPECT_EQ(UIManager::I()->ActivePanelNames(), std::vector<std::string>{});
}

}  // namespace
