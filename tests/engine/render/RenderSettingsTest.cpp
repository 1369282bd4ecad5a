/*
 * Follows a sky material into the render settings at two levels. SetSkybox copies a sky into the
 * scene-wide settings that Scene() returns, while ForFrame() gives the look of a frame, in which
 * an enabled Skybox with a material on the main camera comes before the scene's sky. The settings
 * are reached through static calls, and each test sets up a TestScene before it touches them.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Camera.h"
#include "engine/render/SkyMaterial.h"
#include "engine/render/Skybox.h"
#include "fixtures/TestScene.h"

#include <gtest/gtest.h>

namespace {

// The colours all differ from one another, so a value copied into the wrong setting makes a
// comparison fail.
std::shared_ptr<const eng::SkyMaterial> Dusk() {
    eng::SkyMaterial sky;
    sky.name = "dusk";
    sky.top = {0.3f, 0.2f, 0.5f};
    sky.horizon = {0.9f, 0.5f, 0.4f};
    sky.ground = {0.3f, 0.2f, 0.2f};
    sky.ambient = {0.4f, 0.3f, 0.5f};
    sky.lightColor = {1.0f, 0.6f, 0.4f};
    sky.lightDirection = {0.5f, -0.3f, 0.2f};
    sky.fogColor = {0.8f, 0.5f, 0.5f};
    sky.fogStart = 20.0f;
    sky.fogEnd = 150.0f;
    return std::make_shared<const eng::SkyMaterial>(sky);
}

TEST(RenderSettingsTest, TheSceneSkySetsTheSkyAmbientKeyLightAndFogAndKeepsTheLetterbox) {
    TestScene scene;
    // A copy, not a reference, so it still holds the old letterbox colour after the sky has
    // changed.
    const eng::RenderSettings before = eng::RenderSettings::Scene();
    EXPECT_EQ(before.skybox, nullptr) << "the built-in look until a sky is set";
    auto dusk = Dusk();
    eng::RenderSettings::SetSkybox(dusk);
    const eng::RenderSettings& look = eng::RenderSettings::Scene();
    EXPECT_EQ(look.skybox, dusk);
    EXPECT_EQ(look.skyColor, dusk->top);
    EXPECT_EQ(look.horizonColor, dusk->horizon);
    EXPECT_EQ(look.groundColor, dusk->ground);
    EXPECT_EQ(look.ambientSky, dusk->ambient);
    EXPECT_EQ(look.lightColor, dusk->lightColor);
    EXPECT_EQ(look.lightDirection, dusk->lightDirection);
    EXPECT_EQ(look.fogColor, dusk->fogColor);
    EXPECT_EQ(look.fogStart, 20.0f);
    EXPECT_EQ(look.fogEnd, 150.0f);
    EXPECT_EQ(look.letterboxColor, before.letterboxColor);
    eng::RenderSettings::SetSkybox(nullptr);
    EXPECT_EQ(eng::RenderSettings::Scene().skybox, dusk) << "no sky leaves the scene's";
}

TEST(RenderSettingsTest, TheBuiltInSkyIsTheDefaultLook) {
    TestScene scene;
    // Moves the settings away from the defaults first; otherwise the checks would pass even if
    // setting the default sky did nothing.
    eng::RenderSettings::SetSkybox(Dusk());
    eng::RenderSettings::SetSkybox(std::make_shared<const eng::SkyMaterial>(eng::SkyMaterial::Default()));
    const eng::RenderSettings defaults;
    const eng::RenderSettings& look = eng::RenderSettings::Scene();
    EXPECT_EQ(look.skyColor, defaults.skyColor);
    // In the built-in look the fog has the colour of the horizon, so it is compared with that.
    EXPECT_EQ(look.fogColor, defaults.horizonColor);
    EXPECT_EQ(look.fogEnd, defaults.fogEnd);
}

TEST(RenderSettingsTest, AFrameIsDrawnUnderTheMainCamerasOwnSkyWhileItsSkyboxIsOn) {
    TestScene scene;
    eng::SceneObject* cameraObject = scene.Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<eng::Camera>();
    auto* own = cameraObject->AddComponent<eng::Skybox>();
    scene->RunFrames(1);
    EXPECT_EQ(eng::RenderSettings::ForFrame().skyColor, eng::RenderSettings::Scene().skyColor)
        << "a Skybox without a material shows the scene's sky";

    // No frame runs after this assignment: ForFrame has to read the component's material at the
    // time of the call.
    own->material = Dusk();
    EXPECT_EQ(eng::RenderSettings::ForFrame().skyColor, own->material->top);
    EXPECT_EQ(eng::RenderSettings::ForFrame().fogEnd, 150.0f);
    EXPECT_EQ(eng::RenderSettings::Scene().skybox, nullptr) << "the camera's sky is its own, not the scene's";

    // The material stays assigned, so it is the disabled state alone that brings the scene's sky
    // back.
    own->SetEnabled(false);
    EXPECT_EQ(eng::RenderSettings::ForFrame().skyColor, eng::RenderSettings::Scene().skyColor);
}

}  // namespace
