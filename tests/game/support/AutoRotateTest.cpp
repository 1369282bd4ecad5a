/*
 * Checks a spinning object: the angle turned for a given axis, speed and time scale, then the
 * random variant. Angles are read back as a heading from the object's forward vector. The random
 * tests ask for three things: values within their ranges, copies that differ, and a game random
 * sequence left as it was.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "game/support/AutoRotate.h"

#include <cmath>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

// Heading about +Y in degrees, from the object's forward vector.
float Yaw(const eng::SceneObject& object) {
    glm::vec3 f = object.GetTransform().Forward();
    // Forward along +Z gives 0 and along +X gives 90. The result wraps at 180, so the tests keep
    // their turns below that.
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

struct RotateCase {
    const char* name;
    float timeScale;
    float expectedYaw;  // after one second of frames at 60 degrees per second about Y
};

class AutoRotateTest : public ::testing::TestWithParam<RotateCase> {};

TEST_P(AutoRotateTest, TurnsByAxisTimesSpeedTimesGameTime) {
    const RotateCase& c = GetParam();
    TestScene scene;
    eng::SceneObject* object = scene.Create("Fan");
    auto* rotate = object->AddComponent<AutoRotate>();
    rotate->_dirRotate = {0.0f, 1.0f, 0.0f};
    rotate->_speedRotate = 60.0f;
    eng::Time::setTimeScale(c.timeScale);

    // One second of frames: 60 degrees at scale 1, and 60 * 0.7 = 42 when slowed.
    scene->RunFrames(60);

    EXPECT_NEAR(Yaw(*object), c.expectedYaw, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, AutoRotateTest,
                         ::testing::Values(RotateCase{"Normal", 1.0f, 60.0f}, RotateCase{"Slow", 0.7f, 42.0f},
                                           RotateCase{"Paused", 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutoRotateRandomTest, RandomAxisAndSpeedStayWithinTheirRanges) {
    TestScene scene;
    // Twenty copies, so that equal draws for all of them are as good as impossible.
    for (int i = 0; i < 20; ++i) {
        auto* rotate = scene.Create("Fan")->AddComponent<AutoRotate>();
        rotate->_isRandomDir = true;
        rotate->_dirRandom = {0.0f, 1.0f, 0.0f};
        rotate->_dirRotate = {0.0f, 2.0f, 0.0f};
        rotate->_speedRotate = 10.0f;
        // Added on top of the base speed of 10, which gives 10 to 20.
        rotate->_randomSpeedAdd = {0.0f, 10.0f};
    }
    scene->RunFrames(60);

    // Axis y in [1, 2] and speed in [10, 20]: between 10 and 40 degrees in one second.
    float first = 0.0f;
    bool allSame = true;
    for (const auto& object : scene->GetWorld().Objects()) {
        // The world may hold objects other than the fans, and those have no spin to check.
        if (!object->GetComponent<AutoRotate>()) continue;
        float yaw = Yaw(*object);
        EXPECT_GE(yaw, 10.0f - 0.01f);
        EXPECT_LE(yaw, 40.0f + 0.01f);
        // Zero stands for "no heading yet", which works because a valid heading is at least about
        // 10.
        if (first == 0.0f)
            first = yaw;
        else if (std::abs(yaw - first) > 1e-3f)
            allSame = false;
    }
    EXPECT_FALSE(allSame) << "copies started in the same frame must not turn in step";
}

TEST(AutoRotateRandomTest, SpinDoesNotDisturbTheSeededGameSequence) {
    TestScene scene;
    eng::Random::InitState(99);
    scene->RunFrames(1);
    // The first draw of a separate generator with the same seed: what the game's generator must
    // still give after the fan has run.
    int expected = eng::Rng(99).Range(0, 1000000);
    // Seeded again, so that anything drawn in the frame above does not count.
    eng::Random::InitState(99);
    auto* rotate = scene.Create("Fan")->AddComponent<AutoRotate>();
    rotate->_isRandomDir = true;
    rotate->_dirRotate = {0.0f, 2.0f, 0.0f};
    scene->RunFrames(2);
    EXPECT_EQ(eng::Random::Range(0, 1000000), expected);
}

}  // namespace
