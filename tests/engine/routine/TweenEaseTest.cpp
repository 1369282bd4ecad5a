/*
 * Checks the easing curves by known points, by a sweep over each curve and by times outside 0 to
 * 1, and checks that their names can be parsed. The sweeps reach the curves by casting 0 to
 * kEaseCount - 1 to the enum, so its values must run without gaps.
 */
#include "engine/routine/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Counts on InOutBounce being the last value; a curve placed after it would be left out of the
// loops below.
constexpr int kEaseCount = static_cast<int>(eng::Ease::InOutBounce) + 1;

struct EasePoint {
    eng::Ease ease;
    double t;
    double expected;
};

class EaseValueTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValueTest, CurveHasItsTextbookValue) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(eng::EvaluateEase(p.ease, p.t), p.expected, 1e-6) << eng::EaseName(p.ease) << " at " << p.t;
}

// The InOut curves need a point in each half, as each half has its own formula: InOutQuad gives 2
// * 0.25 * 0.25 = 0.125 at 0.25 and 1 - 2 * 0.25 * 0.25 = 0.875 at 0.75.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseValueTest,
    ::testing::Values(
        EasePoint{eng::Ease::Linear, 0.3, 0.3}, EasePoint{eng::Ease::InQuad, 0.5, 0.25},
        EasePoint{eng::Ease::OutQuad, 0.5, 0.75}, EasePoint{eng::Ease::InOutQuad, 0.25, 0.125},
        EasePoint{eng::Ease::InOutQuad, 0.75, 0.875}, EasePoint{eng::Ease::InCubic, 0.5, 0.125},
        EasePoint{eng::Ease::OutCubic, 0.5, 0.875}, EasePoint{eng::Ease::InOutCubic, 0.25, 0.0625},
        EasePoint{eng::Ease::InQuart, 0.5, 0.0625}, EasePoint{eng::Ease::OutQuint, 0.5, 0.96875},
        EasePoint{eng::Ease::InSine, 0.5, 1.0 - std::sqrt(0.5)},
        EasePoint{eng::Ease::OutSine, 0.5, std::sqrt(0.5)}, EasePoint{eng::Ease::InExpo, 0.5, 0.03125},
        EasePoint{eng::Ease::OutExpo, 0.5, 0.96875}, EasePoint{eng::Ease::InCirc, 0.6, 0.2},
        EasePoint{eng::Ease::OutCirc, 0.4, 0.8}, EasePoint{eng::Ease::InBack, 0.5, -0.0876975},
        EasePoint{eng::Ease::OutBack, 0.5, 1.0876975}, EasePoint{eng::Ease::OutBounce, 0.5, 0.765625},
        EasePoint{eng::Ease::InBounce, 0.5, 0.234375}, EasePoint{eng::Ease::OutElastic, 0.1, 1.25},
        EasePoint{eng::Ease::InOutElastic, 0.5, 0.5}),
    [](const auto& info) {
        // Test names must be unique and InOutQuad occurs twice, so the index is added.
        return std::string(eng::EaseName(info.param.ease)) + "_" + std::to_string(info.index);
    });

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<eng::Ease>(i);
        EXPECT_EQ(eng::EvaluateEase(ease, 0.0), 0.0) << eng::EaseName(ease);
        EXPECT_EQ(eng::EvaluateEase(ease, 1.0), 1.0) << eng::EaseName(ease);
        // A wrong branch of a piecewise curve shows as a jump.
        double previous = 0.0;
        // Steps of 0.001 with a limit of 0.05 let steep curves pass but not a break between two
        // pieces.
        for (int step = 1; step <= 1000; ++step) {
            double value = eng::EvaluateEase(ease, step / 1000.0);
            ASSERT_LT(std::abs(value - previous), 0.05) << eng::EaseName(ease) << " at " << step / 1000.0;
            previous = value;
        }
    }
}

TEST(EaseTest, TimeOutsideTheUnitRangeIsClamped) {
    EXPECT_EQ(eng::EvaluateEase(eng::Ease::OutQuad, -0.5), 0.0);
    EXPECT_EQ(eng::EvaluateEase(eng::Ease::OutBack, 2.0), 1.0);
}

TEST(EaseTest, NamesFromContentFilesParseBack) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto ease = static_cast<eng::Ease>(i);
        EXPECT_EQ(eng::ParseEase(eng::EaseName(ease)), ease);
    }
    // Letter case is ignored, but the whole name must match: OutQuad with more letters after it is
    // refused.
    EXPECT_EQ(eng::ParseEase("outback"), eng::Ease::OutBack);
    EXPECT_EQ(eng::ParseEase("LINEAR"), eng::Ease::Linear);
    EXPECT_FALSE(eng::ParseEase("OutQuadratic").has_value());
    EXPECT_FALSE(eng::ParseEase("").has_value());
}

}  // namespace
