/*
 * Checks the state behaviour that writes a random integer into an animator parameter when its
 * state is entered. PickRig builds an animator with that behaviour on one of two states, and Draw
 * enters the state repeatedly and collects the values. The tests compare them with the allowed
 * range and with a second run from the same seed.
 */
#include "fixtures/TestScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Rng.h"
#include "game/support/SBMRandomInt.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

// An animator whose state "Pick" carries the behaviour; each Play("Pick") from "Away" enters it again.
struct PickRig {
    explicit PickRig(std::shared_ptr<SBMRandomInt> behaviour) {
        auto controller = std::make_shared<eng::AnimatorController>();
        // The parameter starts outside the tested ranges, so an entry that wrote nothing would
        // show up as -100. The name is read here, so it must be set on the behaviour before the
        // rig is built, and before the pointer is moved away below.
        controller->AddInt(behaviour->parameterName, -100);
        controller->AddState("Away", nullptr);
        controller->AddState("Pick", nullptr).behaviours.push_back(std::move(behaviour));
        animator = scene.Create("Model")->AddComponent<eng::Animator>();
        animator->SetController(controller);
    }
    std::vector<int> Draw(int times, const std::string& parameter) {
        std::vector<int> values;
        for (int i = 0; i < times; ++i) {
            animator->Play("Pick");
            // Read with no frame in between, so the behaviour has to run within Play itself.
            values.push_back(animator->GetInteger(parameter));
            animator->Play("Away");
        }
        return values;
    }

    TestScene scene;
    eng::Animator* animator = nullptr;
};

struct RangeCase {
    int minValue, maxValue;
    std::set<int> expected;  // every value drawn, and only these
};

TEST(SBMRandomIntTest, EnteringTheStateDrawsEveryValueOfTheRangeBothEndsIncluded) {
    const RangeCase cases[] = {{0, 1, {0, 1}}, {2, 4, {2, 3, 4}}, {-1, -1, {-1}}};
    for (const RangeCase& c : cases) {
        auto behaviour = std::make_shared<SBMRandomInt>();
        if (c.minValue != 0 || c.maxValue != 1) {  // the first case runs on the defaults
            behaviour->minValue = c.minValue;
            behaviour->maxValue = c.maxValue;
            behaviour->parameterName = "Variant";
        }
        PickRig rig(behaviour);
        // With three values at most in a range, 200 draws make it very unlikely that one is
        // missed.
        std::vector<int> values = rig.Draw(200, behaviour->parameterName);
        EXPECT_EQ(std::set<int>(values.begin(), values.end()), c.expected)
            << c.minValue << ".." << c.maxValue;
    }
}

TEST(SBMRandomIntTest, DrawsFollowTheRuntimesSharedGenerator) {
    PickRig rig(std::make_shared<SBMRandomInt>());
    // Seeded after the rig exists, because the rig's scene brings the runtime, and again before
    // the second run, so both series of 32 start from the same state.
    eng::Random::InitState(42);
    std::vector<int> first = rig.Draw(32, "RandomInt");
    eng::Random::InitState(42);
    EXPECT_EQ(rig.Draw(32, "RandomInt"), first);
}

}  // namespace
