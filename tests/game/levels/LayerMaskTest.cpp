/*
 * Checks that a 32-bit layer mask holds just the layers put into it, and that layer names convert
 * back to their numbers.
 */
#include "game/levels/LayerMask.h"
#include "game/levels/Layers.h"

#include <gtest/gtest.h>

namespace {

TEST(LayerMask, HoldsExactlyTheLayersAdded) {
    LayerMask mask = LayerMask::Of({Layers::Enviroment, Layers::Wall, 31});
    for (int layer = 0; layer < 32; ++layer) {
        bool expected = layer == Layers::Enviroment || layer == Layers::Wall || layer == 31;
        EXPECT_EQ(mask.Contains(layer), expected) << layer;
    }
}

TEST(LayerMask, LayersOutsideTheRangeAreNeverIncluded) {
    LayerMask mask = LayerMask::Of({-1, 32, 40});
    EXPECT_EQ(mask.value, 0u);
    // With all 32 bits set, a false answer for -1 or 32 has to come from a range check, not from a
    // clear bit.
    mask.value = 0xFFFFFFFFu;
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_TRUE(mask.Contains(0));
}

TEST(Layers, NamesReadBackAsTheirLayers) {
    for (int layer : {Layers::Default, Layers::Enviroment, Layers::Player, Layers::Npc, Layers::Wall,
                      Layers::Hideable, Layers::Trigger})
        EXPECT_EQ(Layers::FromName(Layers::Name(layer)), layer);
    // Lookup is case-sensitive, and a layer without a name, such as 20, reads as its number.
    EXPECT_EQ(Layers::FromName("enviroment"), std::nullopt);
    EXPECT_EQ(Layers::Name(20), "20");
}

}  // namespace
