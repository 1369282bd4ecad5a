/*
 * Plays a CountdownEffect and checks the text, colour, scale and visibility of its label as time
 * passes. CountIn builds the effect with a hidden label, so a test can see StartCountdown bring it
 * up. Sample() then steps the scene along a list of times and notes what the label shows at each.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Text.h"
#include "game/ui/CountdownEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CountIn {
    CountIn() {
        effect = scene.Create("CountIn")->AddComponent<CountdownEffect>();
        label = eng::SceneObject::Create("Label", &effect->GetTransform())->AddComponent<eng::Text>();
        label->Owner().SetActive(false);
        effect->countdownText = label;
    }
    // The label's text at each sample time (seconds after the start), or "-" while it is hidden.
    std::vector<std::string> Sample(const std::vector<double>& times) {
        // Times must ascend, and they count from this call, because now starts at zero each time.
        std::vector<std::string> seen;
        double now = 0.0;
        for (double t : times) {
            scene->RunFor(t - now);
            now = t;
            seen.push_back(label->Owner().ActiveSelf() ? label->text : "-");
        }
        return seen;
    }

    TestScene scene;
    CountdownEffect* effect = nullptr;
    eng::Text* label = nullptr;
};

TEST(CountdownEffectTest, EachValuePopsInAndHoldsForOneInterval) {
    CountIn countIn;
    int completed = 0;
    countIn.effect->StartCountdown([&] { ++completed; });
    EXPECT_TRUE(countIn.label->Owner().ActiveSelf());
    EXPECT_EQ(countIn.label->text, "5");
    EXPECT_EQ(countIn.label->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)) << "starts white and clear";
    EXPECT_EQ(countIn.label->GetTransform().LocalScale(), glm::vec3(0.0f));

    countIn.scene->RunFor(0.4);
    EXPECT_FLOAT_EQ(countIn.label->color.w, 1.0f);
    EXPECT_FLOAT_EQ(countIn.label->GetTransform().LocalScale().x, 1.5f);

    // After the 0.4 s already run, these samples fall 1.0, 1.9, 2.9, 3.9, 4.9 and 5.9 s into the
    // countdown, one in each value's turn.
    std::vector<std::string> seen = countIn.Sample({0.6, 1.5, 2.5, 3.5, 4.5, 5.5});
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "GO!"}));
    EXPECT_EQ(completed, 0);
    countIn.scene->RunFor(0.7);
    EXPECT_EQ(completed, 1) << "runs once the last value has had its interval";
    EXPECT_FALSE(countIn.label->Owner().ActiveSelf());
}

TEST(CountdownEffectTest, AuthoredValuesAndIntervalSetThePaceWithoutACallback) {
    CountIn countIn;
    countIn.effect->countdownValues = {"Ready", "Go"};
    countIn.effect->interval = 2.0f;
    // Two values of 2 s each end at 4 s, so the label is already hidden at 4.2 s, and a null
    // callback must not disturb that ending.
    countIn.effect->StartCountdown(nullptr);
    std::vector<std::string> seen = countIn.Sample({1.9, 2.2, 3.9, 4.2});
    EXPECT_EQ(seen, (std::vector<std::string>{"Ready", "Go", "Go", "-"}));
}

}  // namespace
