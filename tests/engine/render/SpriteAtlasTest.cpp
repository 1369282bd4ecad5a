// How the atlas stores a painted sprite: premultiplied bytes rounded to nearest (halves up), its
// edge pixels repeated into the padding round it.
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec4.hpp>
#include <vector>

namespace {

// The atlas byte of an opaque channel value v: what std::lround makes of v * 255.
uint8_t Expected(float v) { return static_cast<uint8_t>(std::lround(v * 1.0f * 255.0f)); }

TEST(SpriteAtlasTest, ChannelsRoundToNearestWithHalvesUp) {
    // Values that land on, and a hair either side of, a half step: where a careless rounding slips.
    std::vector<float> values{0.0f, 1.0f, 0.5f, 1.0f / 255.0f};
    for (int k : {0, 1, 100, 127, 253, 254}) {
        float half = (static_cast<float>(k) + 0.5f) / 255.0f;
        values.insert(values.end(), {half, std::nextafter(half, 0.0f), std::nextafter(half, 1.0f)});
    }
    eng::SpriteCanvas canvas(static_cast<int>(values.size()), 1);
    for (size_t i = 0; i < values.size(); ++i) {
        const float x = static_cast<float>(i);
        canvas.Draw([x](glm::vec2 p) { return std::abs(p.x - x - 0.5f) < 0.25f ? -1.0f : 1.0f; },
                    glm::vec4(values[i], 1.0f - values[i], values[i], 1.0f));
    }
    eng::SpriteAtlas atlas;
    atlas.Add("probe", canvas);
    const eng::Sprite& sprite = atlas.Find("probe");
    const int x0 = static_cast<int>(std::lround(sprite.uvMin.x * atlas.Width()));
    const int y0 = static_cast<int>(std::lround(sprite.uvMin.y * atlas.Height()));
    for (size_t i = 0; i < values.size(); ++i) {
        const uint8_t* p = &atlas.Pixels()[(static_cast<size_t>(y0) * atlas.Width() + x0 + i) * 4];
        EXPECT_EQ(p[0], Expected(values[i])) << "value " << values[i];
        EXPECT_EQ(p[1], Expected(1.0f - values[i])) << "value " << values[i];
        EXPECT_EQ(p[3], 255);
    }
}

TEST(SpriteAtlasTest, PaddingRepeatsTheEdgePixelsAndAlphaIsPremultiplied) {
    eng::SpriteCanvas canvas(3, 2);
    canvas.Draw([](glm::vec2) { return -1.0f; }, glm::vec4(1.0f, 0.5f, 0.0f, 0.5f));
    canvas.Draw([](glm::vec2 p) { return p.x < 1.0f ? -1.0f : 1.0f; }, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    eng::SpriteAtlas atlas;
    atlas.Add("edge", canvas);
    const eng::Sprite& sprite = atlas.Find("edge");
    const int x0 = static_cast<int>(std::lround(sprite.uvMin.x * atlas.Width()));
    const int y0 = static_cast<int>(std::lround(sprite.uvMin.y * atlas.Height()));
    auto at = [&](int x, int y) {
        const uint8_t* p = &atlas.Pixels()[(static_cast<size_t>(y0 + y) * atlas.Width() + (x0 + x)) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    const std::vector<int> blue{0, 0, 255, 255}, orange{128, 64, 0, 128};
    for (int y = -eng::SpriteAtlas::kPadding; y < 2 + eng::SpriteAtlas::kPadding; ++y) {
        for (int x = -eng::SpriteAtlas::kPadding; x <= 0; ++x) EXPECT_EQ(at(x, y), blue) << x << "," << y;
        for (int x = 1; x < 3 + eng::SpriteAtlas::kPadding; ++x) EXPECT_EQ(at(x, y), orange) << x << "," << y;
    }
}

}  // namespace
