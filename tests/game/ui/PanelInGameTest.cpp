/*
 * Exercises the in-game HUD panel in two set-ups: a whole booted game with a round under way, and
 * the panel alone under a canvas with its fields wired by hand. The booted game serves the checks
 * that depend on game flow, such as bonus levels, reloading and bone breaks. The bare panel serves
 * those on the timing of the rating text and the placing of the X-ray window. Simulated time moves
 * only through the run calls, so each check sits at a known point of an animation.
 */
#include "fixtures/BootedGame.h"
#include "fixtures/TestScene.h"

#include "engine/core/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayController.h"
#include "game/progression/DataManager.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE returns from the function it stands in, so this has to return void. A failed press
// is recorded under the button's name, but the calling test carries on.
void PressOrFail(BootedGame& game, const std::string& name) { ASSERT_TRUE(game.Press(name)) << name; }

// A round started with the Play button, its HUD popped in.
struct RoundGame : BootedGame {
    // A constructor cannot use the ASSERT macros, so a missing Play button is thrown as an
    // exception, which fails the test before it can check a HUD that never opened.
    explicit RoundGame(const std::string& dataDir = "") : BootedGame(dataDir) {
        runtime().RunFor(7.0);
        if (!Press("Play")) throw std::runtime_error("no Play button on the home screen");
        runtime().RunFor(0.6);
    }
};

// The HUD alone under a canvas, with the rating text and the X-ray window.
struct Hud {
    // Label and window start inactive, so a later check that one is active proves the panel
    // switched it on. One frame runs before a test touches the panel.
    Hud() {
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        panel = eng::SceneObject::Create("PanelInGame", &canvas->GetTransform())->AddComponent<PanelInGame>();
        label = eng::SceneObject::Create("StatusBreak", &panel->GetTransform())->AddComponent<eng::Text>();
        label->Owner().SetActive(false);
        window = eng::SceneObject::Create("XRay", &panel->GetTransform());
        window->SetActive(false);
        bone = scene.Create("Bone");
        panel->_tmpStatusBreak = label;
        panel->_uiXRay = window;
        scene->RunFrames(1);
    }
    float LabelScale() const { return label->GetTransform().LocalScale().x; }
    glm::vec3 WindowAt() const { return window->GetTransform().Position(); }

    // The scene holds the objects; the raw pointers below are borrowed from it and are of use only
    // while it lives.
    TestScene scene;
    PanelInGame* panel = nullptr;
    eng::Text* label = nullptr;
    eng::SceneObject* window = nullptr;
    eng::SceneObject* bone = nullptr;
};

TEST(PanelInGameTest, BonusLevelsSwapTheFallWidgetsForTheSteeringHint) {
    struct Case {
        int level;
        bool bonus;
    };
    for (const Case& c : {Case{0, false}, Case{4, true}}) {
        SCOPED_TRACE(c.level);
        // Declared outside the inner block because both games use this directory: the first writes
        // the save there, the second boots from it.
        TempDir data;
        {
            // The block ends this game before the second one boots, so the level reaches the
            // second through the saved data.
            BootedGame first(data.path);
            first.runtime().RunFor(0.5);
            DataManager::I()->SaveData().Level = c.level;
            DataManager::I()->Save();
            eng::Prefs::SetInt("IS_RATE", 1);  // no rate-us prompt over the Play button
        }
        RoundGame game(data.path);
        // Asserted first, since the widget checks below mean nothing if the level is not of the
        // expected kind.
        ASSERT_EQ(GamePlayController::I()->IsLevelBonus(), c.bonus);
        EXPECT_EQ(game.Shown("ProgressBar"), !c.bonus);
        EXPECT_EQ(game.Shown("BoneStatus"), !c.bonus);
        EXPECT_EQ(game.Shown("InGameJoystick"), !c.bonus);
        EXPECT_EQ(game.Shown("BonusHint"), c.bonus);
        EXPECT_TRUE(game.Shown("Reload"));
    }
}

TEST(PanelInGameTest, JoystickIsTheOneOnTheHud) {
    RoundGame game;
    PanelInGame* hud = UIManager::I()->GetPanel<PanelInGame>();
    ASSERT_NE(hud->Joystick(), nullptr);
    // Compares object addresses, so another joystick of the same type elsewhere in the scene would
    // not pass.
    EXPECT_EQ(&hud->Joystick()->Owner(), game.Find("InGameJoystick"));
    EXPECT_NE(hud->UIProgressBar(), nullptr);
    EXPECT_NE(hud->UIBoneStatus(), nullptr);
}

TEST(PanelInGameTest, RatingTextPopsInStaysAndHides) {
    Hud hud;
    hud.panel->ShowTextStatusBreak("GREAT! +20");
    EXPECT_EQ(hud.label->text, "GREAT! +20");
    EXPECT_TRUE(hud.label->Owner().ActiveSelf());
    // No frame has run yet: the call itself activates the label and sets its scale to zero.
    EXPECT_FLOAT_EQ(hud.LabelScale(), 0.0f);
    hud.scene->RunFor(0.3);
    EXPECT_NEAR(hud.LabelScale(), 1.0f, 1e-4f);
    hud.scene->RunFor(1.6);  // 1.9 s: still shown, the shrink starts at 1.75 s
    EXPECT_TRUE(hud.label->Owner().ActiveSelf());
    EXPECT_LT(hud.LabelScale(), 1.0f);
    hud.scene->RunFor(0.4);  // 2.3 s
    EXPECT_FALSE(hud.label->Owner().ActiveSelf());
}

TEST(PanelInGameTest, AnEarlierShrinkCutsAQuickSecondTextShort) {
    Hud hud;
    hud.panel->ShowTextStatusBreak("GOOD! +10");
    hud.scene->RunFor(1.0);
    hud.panel->ShowTextStatusBreak("COOL! +15");
    hud.scene->RunFor(1.3);  // 2.3 s after the first text, 1.3 s after the second
    EXPECT_EQ(hud.label->text, "COOL! +15");
    EXPECT_FALSE(hud.label->Owner().ActiveSelf());
}

TEST(PanelInGameTest, XRayWindowPopsInOverTheBoneAndFollowsItWithinTheMiddleBand) {
    Hud hud;
    glm::vec3 screenPoint(300.0f, 900.0f, 0.0f);
    // Stands in for a camera. The lambda captures screenPoint by reference, so assigning to that
    // variable later moves the bone on screen without touching the bone itself.
    hud.panel->_worldToScreenPoint = [&](const glm::vec3&) { return screenPoint; };
    hud.panel->StartRoutine(hud.panel->IE_ShowUIXRayDelay(0.0f, &hud.bone->GetTransform()));
    EXPECT_FALSE(hud.window->ActiveSelf()) << "a zero delay still waits a frame";
    hud.scene->RunFrames(1);
    ASSERT_TRUE(hud.window->ActiveSelf());
    EXPECT_TRUE(hud.panel->IsXRayActive());
    EXPECT_GE(hud.window->GetTransform().LocalScale().x, 0.3f);
    EXPECT_LT(hud.window->GetTransform().LocalScale().x, 0.6f) << "pops in from 0.3";
    EXPECT_NEAR(hud.WindowAt().x, 300.0f, 1.0f);
    EXPECT_NEAR(hud.WindowAt().y, 900.0f, 1.0f);
    hud.scene->RunFor(1.1);
    EXPECT_NEAR(hud.window->GetTransform().LocalScale().x, 1.0f, 1e-4f);

    // The window's height is held between 20% and 80% of the screen, here 384 to 1536. A point at
    // 50 therefore ends at 384 and one at 1900 at 1536. A point at 1000 lies inside the band, yet
    // the window must settle within 1 of 1001.5, so resting exactly on 1000 would fail.
    const float height = 1920.0f;
    struct Case {
        float y;
        float expected;
    };
    for (const Case& c : {Case{50, 0.2f * height}, Case{1900, 0.8f * height}, Case{1000, 1001.5f}}) {
        screenPoint = {700.0f, c.y, 0.0f};
        // The window follows over time, so it gets six seconds to settle before it is measured.
        hud.scene->RunFor(6.0);
        EXPECT_NEAR(hud.WindowAt().y, c.expected, 1.0f) << c.y;
        EXPECT_NEAR(hud.WindowAt().x, 700.0f, 1.0f) << "x is never clamped";
    }

    hud.panel->HideUIXRay();
    EXPECT_FALSE(hud.window->ActiveSelf());
    EXPECT_FALSE(hud.panel->IsXRayActive());
}

// With no projection function set, the delay and the activation still work, but the position given
// here must survive. The first check comes at 0.4 s, inside the 0.5 s delay, the second at 2.4 s.
TEST(PanelInGameTest, WithoutACameraTheXRayWindowStaysWhereItIs) {
    Hud hud;
    hud.window->GetTransform().SetPosition({540.0f, 960.0f, 0.0f});
    hud.panel->ShowUIXray(0.5f, &hud.bone->GetTransform());
    hud.scene->RunFor(0.4);
    EXPECT_FALSE(hud.window->ActiveSelf()) << "waits its delay";
    hud.scene->RunFor(2.0);
    EXPECT_TRUE(hud.window->ActiveSelf());
    EXPECT_NEAR(hud.WindowAt().x, 540.0f, 1e-3f);
    EXPECT_NEAR(hud.WindowAt().y, 960.0f, 1e-3f);
}

TEST(PanelInGameTest, ReloadButtonReloadsOncePerShowing) {
    RoundGame game;
    int requests = 0;
    VoidEventChannelSO* reload = GameAssets::Get(game.runtime().Assets()).reloadGame;
    // The address of the counter serves as the key under which the handler is added and later
    // removed.
    reload->OnEventRaised.Add(&requests, [&] { ++requests; });
    PressOrFail(game, "Reload");
    // This press still finds the button, so the helper passes, but it must raise no second
    // request.
    PressOrFail(game, "Reload");
    EXPECT_EQ(requests, 1);
    // Showing the panel again re-arms the button.
    UIManager::I()->Show<PanelInGame>();
    PressOrFail(game, "Reload");
    EXPECT_EQ(requests, 2);
    // The handler refers to a local that is destroyed before the game is, so it is taken off the
    // channel here.
    reload->OnEventRaised.Remove(&requests);
    game.runtime().RunFor(3.0);
    // Boot plus one reload makes 2, even though two requests were raised.
    EXPECT_EQ(game.gameReady, 2) << "the scene reloads once";
    EXPECT_EQ(GameMaster::I()->TypeStateGame(), TypeStateGame::Lobby);
    EXPECT_EQ(GameMaster::I()->LEVEL(), 0) << "a reload replays the level";
}

TEST(PanelInGameTest, ABoneBreakShowsItsRatingAndLightsItsGroup) {
    RoundGame game;
    glm::vec3 zero(0.0f);
    // No frame runs between the break and the checks, so text and indicator must both change
    // within the call.
    GamePlayController::I()->BreakBone(TypeBone::Ribs, zero, zero, zero);
    EXPECT_EQ(game.Find("StatusBreak")->GetComponent<eng::Text>()->text, "GREAT! +20");
    EXPECT_TRUE(game.Shown("StatusBreak"));
    EXPECT_TRUE(game.Shown("HipBreak"));
    for (const char* other : {"SkullBreak", "PevisBreak", "HandBreak", "LegBreak"})
        EXPECT_FALSE(game.Shown(other)) << other;
    GamePlayController::I()->BreakBone(TypeBone::Leg_Left_1, zero, zero, zero);
    EXPECT_EQ(game.Find("StatusBreak")->GetComponent<eng::Text>()->text, "COOL! +15");
    EXPECT_TRUE(game.Shown("LegBreak"));
    EXPECT_TRUE(game.Shown("HipBreak")) << "indicators stay lit for the round";
}

}  // namespace
