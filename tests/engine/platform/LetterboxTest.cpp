/*
 * Checks how a picture of fixed or bounded shape is placed in a window, and how window points are
 * turned into points on the game's screen. Fit gives the rectangle in drawable pixels, ScreenFor
 * derives the screen's size from that rectangle, and ToScreen maps through both. The first two are
 * tested with tables of window sizes, each row running as a test of its own.
 */
#include "engine/platform/Letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct FitCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    int width, height;
    eng::Rect area;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as the
// struct. Without it a failure would show the case as raw bytes.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, TheGamePictureKeepsNineBySixteenCentredInTheDrawable) {
    const FitCase& c = GetParam();
    eng::Rect area = eng::Letterbox::Fit(c.width, c.height, 9.0f / 16.0f);
    EXPECT_FLOAT_EQ(area.x, c.area.x);
    EXPECT_FLOAT_EQ(area.y, c.area.y);
    EXPECT_FLOAT_EQ(area.width, c.area.width);
    EXPECT_FLOAT_EQ(area.height, c.area.height);
}

// Sizes round to the nearest pixel and offsets round down. For 1920x1080 the width is 1080 * 9 /
// 16 = 607.5, so 608, with bars of (1920 - 608) / 2 = 656. For 1001x999 it is 561.9, so 562, and
// the offset of 219.5 becomes 219.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxFitTest,
    ::testing::Values(FitCase{"PortraitExact", 540, 960, {0, 0, 540, 960}},
                      FitCase{"HighDensityPortrait", 1080, 1920, {0, 0, 1080, 1920}},
                      FitCase{"LandscapeHasBarsAtTheSides", 1920, 1080, {656, 0, 608, 1080}},
                      FitCase{"TallerThanNineBySixteenHasBarsAboveAndBelow", 540, 1200, {0, 120, 540, 960}},
                      FitCase{"OddSizesStayOnWholePixels", 1001, 999, {219, 0, 562, 999}},
                      FitCase{"AnEmptyDrawableStillGetsAPixel", 0, 0, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A window of a phone's shape, 9:16 to 9:22, is filled whole and the game's screen takes its shape;
// any other shape is barred down to the nearest end of that range.
struct RangeCase {
    const char* name;
    int width, height;
    eng::Rect area;
    int screenHeight;  // of a screen 1080 wide
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class LetterboxRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LetterboxRangeTest, APhoneShapedDrawableIsFilledAndTheScreenTakesItsShape) {
    const RangeCase& c = GetParam();
    // The two ratios are the widest and the narrowest shape allowed; a window between them is
    // returned whole.
    eng::Rect area = eng::Letterbox::Fit(c.width, c.height, 9.0f / 16.0f, 9.0f / 22.0f);
    EXPECT_FLOAT_EQ(area.x, c.area.x);
    EXPECT_FLOAT_EQ(area.y, c.area.y);
    EXPECT_FLOAT_EQ(area.width, c.area.width);
    EXPECT_FLOAT_EQ(area.height, c.area.height);
    // The height follows the rounded area, not the ideal ratio: 1080 * 1080 / 608 gives 1918 for
    // the landscape window, not 1920.
    EXPECT_EQ(eng::Letterbox::ScreenFor(area, 1080), glm::ivec2(1080, c.screenHeight));
}

// 443x960 has a ratio of 0.461, between 9/22 (0.409) and 9/16 (0.5625), so it gets no bars.
// 540x1400 is too tall: 540 * 22 / 9 = 1320 rows are used and the other 80 are split into bars of
// 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterboxRangeTest,
    ::testing::Values(RangeCase{"NineBySixteen", 540, 960, {0, 0, 540, 960}, 1920},
                      RangeCase{"TallPhoneIsFilledEdgeToEdge", 1080, 2340, {0, 0, 1080, 2340}, 2340},
                      RangeCase{"TallWindowIsFilled", 443, 960, {0, 0, 443, 960}, 2340},
                      RangeCase{"TallerThanNineByTwentyTwoHasBarsAboveAndBelow", 540, 1400, {0, 40, 540, 1320}, 2640},
                      RangeCase{"LandscapeStaysNineBySixteen", 1920, 1080, {656, 0, 608, 1080}, 1918},
                      RangeCase{"AnEmptyDrawableStillGetsAPixel", 0, 0, {0, 0, 1, 1}, 1080}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LetterboxToScreenTest, DrawablePointsMapOntoTheGameScreenAndClampAtItsEdges) {
    const eng::Rect area{656, 0, 608, 1080};
    const glm::vec2 screen(1080, 1920);
    EXPECT_EQ(eng::Letterbox::ToScreen({656, 0}, area, screen), glm::vec2(0, 0));
    // The offset comes off first, then the scale: (960 - 656) / 608 is half the width, so 540 of
    // 1080.
    EXPECT_EQ(eng::Letterbox::ToScreen({960, 540}, area, screen), glm::vec2(540, 960));
    EXPECT_EQ(eng::Letterbox::ToScreen({1264, 1080}, area, screen), glm::vec2(1080, 1920));
    // In the bars: onto the nearest edge, so a drag that leaves the picture keeps going.
    EXPECT_EQ(eng::Letterbox::ToScreen({10, 540}, area, screen), glm::vec2(0, 960));
    // Each axis is clamped by itself: the point above keeps its height while x goes to 0, and this
    // one lies past both edges and ends in the corner.
    EXPECT_EQ(eng::Letterbox::ToScreen({1900, 2000}, area, screen), glm::vec2(1080, 1920));
}

}  // namespace
