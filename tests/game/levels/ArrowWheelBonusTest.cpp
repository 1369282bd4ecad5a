/*
 * Slides an arrow along sectors on a canvas and checks which value it holds. The value changes
 * when the arrow enters a tagged collider that carries an item, so it depends on the path taken
 * and not just on the position. Tests therefore move the arrow step by step, with one frame per
 * step for the overlap to be noticed.
 */
#include "fixtures/TestScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/ArrowWheelBonus.h"
#include "game/levels/ItemWheelBonus.h"
#include "game/levels/Tag.h"

#include <gtest/gtest.h>

namespace {

// A strip of two 100-wide sectors side by side, x3 over -50..50 and x5 over 50..150, and a 20-wide
// arrow that the test slides along it.
class ArrowWheelBonusTest : public ::testing::Test {
protected:
    ArrowWheelBonusTest() {
        canvas = scene.Create("UI")->AddComponent<eng::Canvas>();
        Sector("Sector3", 3, {0, 0});
        Sector("Sector5", 5, {100, 0});
        // At -200 the arrow covers -210 to -190, clear of the strip that begins at -50, so it
        // starts with no sector entered.
        eng::SceneObject& object = Place("Arrow", {20, 40}, {-200, 0});
        object.AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        arrow = object.AddComponent<ArrowWheelBonus>();
    }
    eng::SceneObject& Place(const char* name, glm::vec2 size, glm::vec2 at) {
        eng::SceneObject* object = eng::SceneObject::Create(name, &canvas->GetTransform());
        eng::RectTransform& rect = eng::RectTransform::Of(*object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return *object;
    }
    // A value of 0 leaves the item component off, and tagged = false leaves the tag off.
    eng::SceneObject& Sector(const char* name, int value, glm::vec2 at, bool tagged = true) {
        eng::SceneObject& object = Place(name, {100, 40}, at);
        if (tagged) object.SetTag(Tag::WheelBonusItem);
        if (value) object.AddComponent<ItemWheelBonus>()->_value = value;
        object.AddComponent<eng::BoxCollider2D>();
        return object;
    }
    int ArrowAt(float x, float y = 0.0f) {
        eng::RectTransform::Of(arrow->Owner()).SetAnchoredPosition({x, y});
        scene->RunFrames(1);
        return arrow->CurrentValue;
    }

    TestScene scene;
    eng::Canvas* canvas = nullptr;
    ArrowWheelBonus* arrow = nullptr;
};

TEST_F(ArrowWheelBonusTest, ReadsOneUntilASectorReachesIt) {
    scene->RunFrames(3);
    EXPECT_EQ(arrow->CurrentValue, 1);
    EXPECT_EQ(ArrowAt(0), 3);
}

TEST_F(ArrowWheelBonusTest, ReadsTheSectorThatLastEnteredNotTheOneUnderIt) {
    EXPECT_EQ(ArrowAt(0), 3);
    // The arrow covers 40 to 60 and touches both sectors; x3 was already inside, so x5 is the one
    // that enters.
    EXPECT_EQ(ArrowAt(50), 5) << "on the seam: x5 came in last";
    EXPECT_EQ(ArrowAt(30), 5) << "back over x3 alone, which never left";
    EXPECT_EQ(ArrowAt(-200), 5) << "off the strip the last value stays";
    EXPECT_EQ(ArrowAt(0), 3);
}

TEST_F(ArrowWheelBonusTest, IgnoresCollidersThatAreNoWheelItem) {
    Sector("Untagged", 7, {0, 200}, false);
    Sector("NoItem", 0, {100, 200});
    scene->RunFrames(2);
    EXPECT_EQ(ArrowAt(0, 200), 1);
    EXPECT_EQ(ArrowAt(50, 200), 1) << "meets both";
}

}  // namespace
