/*
 * Runs one frame on a 1000 by 2000 screen and checks where the component puts its object and that
 * it logs the position.
 */
#include "fixtures/TestScene.h"

#include "engine/core/Logger.h"
#include "game/support/SetPosition.h"

#include <gtest/gtest.h>

namespace {

TEST(SetPositionTest, PutsItsObjectAtTheScreenPointAndLogsIt) {
    eng::RuntimeOptions options;
    options.screenWidth = 1000;
    options.screenHeight = 2000;
    TestScene scene(options);
    eng::SceneObject* object = scene.Create("Marker");
    object->AddComponent<SetPosition>();
    eng::Logger::ClearCapture();

    scene->RunFrames(1);

    glm::vec3 p = object->GetTransform().Position();
    // 1000 / 1.9 is about 526.316, which the log line shows rounded to 526.32.
    EXPECT_NEAR(p.x, 1000 / 1.9f, 1e-3f);
    EXPECT_NEAR(p.y, 1560.0f, 1e-3f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "(526.32, 1560.00, 0.00)"));
}

}  // namespace
