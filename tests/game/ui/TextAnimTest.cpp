/*
 * Runs the component that cycles a label through a list of texts at a fixed interval, and checks
 * the order, the wrap-around and the one-entry list.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Text.h"
#include "game/ui/TextAnim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Animated {
    explicit Animated(std::vector<std::string> contents) {
        eng::SceneObject* object = scene.Create("Hint");
        label = object->AddComponent<eng::Text>();
        anim = object->AddComponent<TextAnim>();
        anim->_contents = std::move(contents);
        anim->_timeInterval = 0.5f;
    }
    TestScene scene;
    eng::Text* label = nullptr;
    TextAnim* anim = nullptr;
};

TEST(TextAnimTest, CyclesThroughItsTextsEveryIntervalAndWraps) {
    Animated animated({"Loading", "Loading.", "Loading.."});
    std::vector<std::string> seen;
    animated.scene->RunFrames(1);
    seen.push_back(animated.label->text);
    // Moves sampling half an interval away from the changes, so a frame of rounding cannot flip a
    // result. Four more samples over three texts pass the end once.
    animated.scene->RunFor(0.25);  // sample between the changes
    for (int i = 0; i < 4; ++i) {
        animated.scene->RunFor(0.5);
        seen.push_back(animated.label->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading", "Loading."}));
}

TEST(TextAnimTest, ASingleTextIsSetAgainEveryInterval) {
    Animated animated({"Tap to play"});
    animated.scene->RunFrames(1);
    EXPECT_EQ(animated.label->text, "Tap to play");
    // A list of one wraps onto itself, so the next interval writes the same text over this change.
    animated.label->text = "overwritten";
    animated.scene->RunFor(0.6);
    EXPECT_EQ(animated.label->text, "Tap to play");
}

}  // namespace
