/*
 * Checks the component that turns the screen's safe rectangle into the anchors of its own
 * RectTransform and logs the rectangle. The area is taken up once, by the first frame, so a test
 * has to set it on the app before that frame runs.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/SafeArea.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Anchors are fractions of a 1080 by 1920 screen: the minimum is the rectangle's corner, the
// maximum that corner plus its size. For the rounded corners, 54 / 1080 = 0.05 and (96 + 1776) /
// 1920 = 0.975.
struct SafeAreaCase {
    const char* name;
    eng::ScreenRect safeArea;  // as the platform reports it; empty is the whole screen
    glm::vec2 anchorMin, anchorMax;
    const char* logLine;
};

TEST(SafeAreaTest, AnchorsFitTheSafeAreaAndTheAreaIsLogged) {
    const SafeAreaCase cases[] = {
        {"whole screen",
         {},
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         "Safe Area: (x:0.00, y:0.00, width:1080.00, height:1920.00)"},
        {"notch and home bar",
         {0.0f, 90.0f, 1080.0f, 1740.0f},
         {0.0f, 90.0f / 1920.0f},
         {1.0f, 1830.0f / 1920.0f},
         "Safe Area: (x:0.00, y:90.00, width:1080.00, height:1740.00)"},
        {"rounded corners on every side",
         {54.0f, 96.0f, 972.0f, 1776.0f},
         {0.05f, 0.05f},
         {0.95f, 0.975f},
         "Safe Area: (x:54.00, y:96.00, width:972.00, height:1776.00)"},
    };
    for (const SafeAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene scene;
        scene->GetApp().safeArea = c.safeArea;
        // Emptied for each case, so a line logged by an earlier one cannot satisfy the check.
        eng::Logger::ClearCapture();
        auto* canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        eng::SceneObject* content = eng::SceneObject::Create("Content", &canvas->GetTransform());
        eng::RectTransform& rect = eng::RectTransform::Of(*content);
        content->AddComponent<SafeArea>();
        scene->RunFrames(1);
        EXPECT_NEAR(rect.AnchorMin().x, c.anchorMin.x, 1e-5f);
        EXPECT_NEAR(rect.AnchorMin().y, c.anchorMin.y, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().x, c.anchorMax.x, 1e-5f);
        EXPECT_NEAR(rect.AnchorMax().y, c.anchorMax.y, 1e-5f);
        EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, c.logLine));
    }
}

TEST(SafeAreaTest, LaterChangesOfTheSafeAreaAreNotFollowed) {
    TestScene scene;
    scene->GetApp().safeArea = {0.0f, 90.0f, 1080.0f, 1740.0f};
    eng::SceneObject* content = scene.Create("Content");
    eng::RectTransform& rect = eng::RectTransform::Of(*content);
    content->AddComponent<SafeArea>();
    scene->RunFrames(1);
    scene->GetApp().safeArea = {};
    // Not even switching the object off and on makes the component read the area again, so the
    // lower anchor stays at 90 / 1920 instead of dropping to 0.
    content->SetActive(false);
    content->SetActive(true);
    scene->RunFrames(3);
    EXPECT_NEAR(rect.AnchorMin().y, 90.0f / 1920.0f, 1e-5f);
}

}  // namespace
