/*
 * Checks that an object drifts along its direction at its speed, in its own or the world's axes,
 * and on the game clock. One test body runs once for each row of the table at the end, which gives
 * the axes, the time scale and the position to expect.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Time.h"
#include "game/support/AutoMove.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

struct MoveCase {
    const char* name;
    float timeScale;
    eng::Space space;
    glm::vec3 expected;  // after one second of frames, for the object turned 90 degrees about Y
};

class AutoMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(AutoMoveTest, MovesByDirectionTimesSpeedTimesGameTime) {
    const MoveCase& c = GetParam();
    TestScene scene;
    eng::SceneObject* object = scene.Create("Cloud");
    object->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // own +Z is world +X
    auto* move = object->AddComponent<AutoMove>();
    move->_dir = {0.0f, 0.0f, 1.0f};
    move->_speed = 3.0f;
    move->_space = c.space;
    eng::Time::setTimeScale(c.timeScale);

    // Sixty frames make one second at scale 1, so a speed of 3 covers 3 units.
    scene->RunFrames(60);

    glm::vec3 p = object->GetTransform().Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
}

// The object's turn tells the axes apart: the same +Z direction ends on world X in its own axes
// and on world Z otherwise. At half time the distance is 3 * 0.5 = 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, AutoMoveTest,
                         ::testing::Values(MoveCase{"OwnAxes", 1.0f, eng::Space::Self, {3.0f, 0.0f, 0.0f}},
                                           MoveCase{"WorldAxes", 1.0f, eng::Space::World, {0.0f, 0.0f, 3.0f}},
                                           MoveCase{"HalfTime", 0.5f, eng::Space::World, {0.0f, 0.0f, 1.5f}},
                                           MoveCase{"Paused", 0.0f, eng::Space::World, {0.0f, 0.0f, 0.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
