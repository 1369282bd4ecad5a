// The sky choice components: the scene's sky from a level's options, and a camera's own sky.
#include "game/support/SkyBoxLoader.h"
#include "engine/core/Logger.h"
#include "engine/core/Rng.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "fixtures/TestScene.h"
#include "game/support/RandomSkyboxAtStart.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Differs from the default material only in its name, which the tests compare, and the red part of
// its top colour.
std::shared_ptr<const eng::SkyMaterial> Sky(const std::string& name, float red) {
    eng::SkyMaterial sky = eng::SkyMaterial::Default();
    sky.name = name;
    sky.top = {red, 0.5f, 0.5f};
    return std::make_shared<const eng::SkyMaterial>(sky);
}

// Built during static initialisation, before a test has created a scene, so making a sky must not
// depend on a running engine. The tests share these same material objects.
const std::vector<std::shared_ptr<const eng::SkyMaterial>> kThree = {Sky("noon", 0.1f), Sky("dusk", 0.2f),
                                                                     Sky("night", 0.3f)};

// The sky a loader with `options` sets on the scene, in a fresh run with `seed`.
std::string SceneSkyAfterLoading(uint32_t seed,
                                 const std::vector<std::shared_ptr<const eng::SkyMaterial>>& options) {
    eng::RuntimeOptions runOptions;
    runOptions.seed = seed;
    TestScene scene(runOptions);
    // The options are filled in after the component is added to an active object, so the loader
    // must not read them before the frame below.
    scene.Create("Level")->AddComponent<SkyBoxLoader>()->skyboxOptions = options;
    scene->RunFrames(1);
    const auto& sky = eng::RenderSettings::Scene().skybox;
    // Returns a copy of the name, since the scene ends with this function. An empty string means
    // that no sky was set.
    return sky ? sky->name : "";
}

TEST(SkyBoxLoaderTest, SetsOneOfItsSkiesOnTheSceneAndLogsItsName) {
    // The capture is read after the run's scene is gone, so it must be emptied before the run, not
    // inside it.
    eng::Logger::ClearCapture();
    std::string chosen = SceneSkyAfterLoading(5, kThree);
    EXPECT_TRUE(chosen == "noon" || chosen == "dusk" || chosen == "night") << chosen;
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Skybox: " + chosen));
}

TEST(SkyBoxLoaderTest, ChoosesEverySkyOverManyRunsAndTheSameOneForTheSameSeed) {
    std::set<std::string> seen;
    // The seeds are fixed, so the set of skies seen is the same each time the test runs.
    for (uint32_t seed = 1; seed <= 40; ++seed) seen.insert(SceneSkyAfterLoading(seed, kThree));
    EXPECT_EQ(seen, (std::set<std::string>{"noon", "dusk", "night"}));
    // Two separate runs with equal seeds, so the choice has to follow from the run's seed alone.
    EXPECT_EQ(SceneSkyAfterLoading(17, kThree), SceneSkyAfterLoading(17, kThree));
}

TEST(SkyBoxLoaderTest, WithOneSkyThatIsTheSky) {
    EXPECT_EQ(SceneSkyAfterLoading(3, {Sky("only", 0.4f)}), "only");
}

TEST(SkyBoxLoaderTest, WithoutSkiesWarnsAndLeavesTheSceneAsItIs) {
    eng::Logger::ClearCapture();
    // The empty name shows that the scene's sky was still unset after the frame.
    EXPECT_EQ(SceneSkyAfterLoading(3, {}), "");
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "No skybox materials assigned!"));
}

TEST(SkyBoxLoaderTest, TheChoiceLeavesTheGamesRandomSequenceAlone) {
    // Returns the number the shared generator gives after one frame, with or without a loader in
    // the scene. Both runs start from seed 9, so a loader that took even one draw from that
    // generator would shift the sequence and change the result.
    auto nextDraw = [](bool withSky) {
        TestScene scene;
        // Seeded once the scene exists, so whatever its creation draws does not count.
        eng::Random::InitState(9);
        if (withSky) scene.Create("Level")->AddComponent<SkyBoxLoader>()->skyboxOptions = kThree;
        scene->RunFrames(1);
        return eng::Random::Range(0, 1000000);
    };
    EXPECT_EQ(nextDraw(true), nextDraw(false));
}

TEST(RandomSkyboxAtStartTest, GivesTheSkyboxBesideItOneOfItsMaterials) {
    TestScene scene;
    eng::SceneObject* camera = scene.Create("Camera");
    auto* skybox = camera->AddComponent<eng::Skybox>();
    camera->AddComponent<RandomSkyboxAtStart>()->_materials = kThree;
    // The component is already on an active object with its list filled, yet the choice must wait
    // for the frame.
    EXPECT_EQ(skybox->material, nullptr) << "not before its first frame";
    scene->RunFrames(1);
    ASSERT_NE(skybox->material, nullptr);
    std::string name = skybox->material->name;
    EXPECT_TRUE(name == "noon" || name == "dusk" || name == "night") << name;
    EXPECT_EQ(eng::RenderSettings::Scene().skybox, nullptr) << "the scene's sky is not touched";
}

TEST(RandomSkyboxAtStartTest, AnEmptyListLeavesTheSkyboxUnchanged) {
    TestScene scene;
    eng::SceneObject* camera = scene.Create("Camera");
    auto* skybox = camera->AddComponent<eng::Skybox>();
    skybox->material = kThree[1];
    camera->AddComponent<RandomSkyboxAtStart>();
    scene->RunFrames(1);
    // Compares pointers, so even an equal copy of the material would fail.
    EXPECT_EQ(skybox->material, kThree[1]);
}

TEST(RandomSkyboxAtStartTest, WithoutASkyboxItDoesNothing) {
    TestScene scene;
    scene.Create("Camera")->AddComponent<RandomSkyboxAtStart>()->_materials = kThree;
    scene->RunFrames(1);
    // Without a skybox beside it, the component must not fall back to setting the scene's sky.
    EXPECT_EQ(eng::RenderSettings::Scene().skybox, nullptr);
}

}  // namespace
