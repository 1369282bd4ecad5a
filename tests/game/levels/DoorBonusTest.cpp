/*
 * Checks the doors that change an amount as it passes: the arithmetic with its 32-bit limits, the
 * label that names the operation, and the hiding of both on a break. A door computes from its
 * type, its value and the amount handed in, and returns the result, so the caller carries the
 * amount from door to door. Results below zero become 0.
 */
#include "fixtures/TestScene.h"

#include "engine/render/TextMesh.h"
#include "game/levels/DoorBonus.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// Matches none of the named operations; such a door returns the amount unchanged.
constexpr TypeBonus kUnknown = static_cast<TypeBonus>(7);

// A door with its label on an object of its own, as the levels have them.
struct Door {
    // Creates its objects in the current scene, so a TestScene has to exist first. The pointers do
    // not own them.
    explicit Door(TypeBonus type, int32_t value) {
        eng::SceneObject* object = eng::SceneObject::Create("Door");
        label = eng::SceneObject::Create("Label")->AddComponent<eng::TextMesh>();
        // A placeholder that no operation produces, so a label that was never written is noticed.
        label->text = "?";
        door = object->AddComponent<DoorBonus>();
        door->_typeBonus = type;
        door->_value = value;
        door->_tmp = label;
    }
    DoorBonus* door;
    eng::TextMesh* label;
};

// value belongs to the door; initValue is the amount that arrives at it.
struct ArithmeticCase {
    TypeBonus type;
    int32_t value;
    int32_t initValue;
    int32_t expected;
};

class DoorBonusArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(DoorBonusArithmeticTest, AppliesItsOperationInThirtyTwoBitsClampedAtZero) {
    const ArithmeticCase& c = GetParam();
    TestScene scene;
    Door door(c.type, c.value);
    EXPECT_EQ(door.door->ProcessValue(c.initValue), c.expected)
        << ToString(c.type) << " " << c.value << " on " << c.initValue;
}

// 50000 * 100000 is 5000000000, and taking off 2^32 = 4294967296 leaves 705032704. kMax + 1 wraps
// to kMin, which the clamp turns into 0, while kMin - 1 wraps to kMax and is kept. Dividing by
// zero, or kMin by -1, is undefined for plain C++ integers, so these cases need handling of their
// own.
INSTANTIATE_TEST_SUITE_P(
    Doors, DoorBonusArithmeticTest,
    ::testing::Values(
        ArithmeticCase{TypeBonus::Add, 50, 0, 50}, ArithmeticCase{TypeBonus::Multiple, 3, 50, 150},
        ArithmeticCase{TypeBonus::Subtract, 200, 150, 0},  // -50 is clamped
        ArithmeticCase{TypeBonus::Multiple, 2, 0, 0},
        // Division truncates toward zero; by zero it gives 0.
        ArithmeticCase{TypeBonus::Divide, 2, 7, 3}, ArithmeticCase{TypeBonus::Divide, 3, 5, 1},
        ArithmeticCase{TypeBonus::Divide, 0, 7, 0}, ArithmeticCase{TypeBonus::Divide, -2, -7, 3},
        ArithmeticCase{TypeBonus::Subtract, -5, 10, 15}, ArithmeticCase{kUnknown, 9, 42, 42},
        // Overflow wraps as 32-bit integers do, then the clamp applies.
        ArithmeticCase{TypeBonus::Add, 1, kMax, 0},
        ArithmeticCase{TypeBonus::Multiple, 50000, 100000, 705032704},
        ArithmeticCase{TypeBonus::Multiple, 65536, 65536, 0},
        ArithmeticCase{TypeBonus::Subtract, 1, kMin, kMax}, ArithmeticCase{TypeBonus::Divide, -1, kMin, 0}));

TEST(DoorBonusTest, DoorsPassedInTurnFromZeroGiveFiftyThenOneHundredFiftyThenZero) {
    TestScene scene;
    Door add(TypeBonus::Add, 50), times(TypeBonus::Multiple, 3), minus(TypeBonus::Subtract, 200);
    int32_t money = 0;
    std::vector<int32_t> seen;
    // Each result is stored in money and becomes the next door's input: 0 + 50 = 50, 50 * 3 = 150,
    // and 150 - 200 is clamped to 0.
    for (Door* door : {&add, &times, &minus}) seen.push_back(money = door->door->ProcessValue(money));
    EXPECT_EQ(seen, (std::vector<int32_t>{50, 150, 0}));
}

TEST(DoorBonusTest, LabelsItsOperationBeforeTheFirstFrameAndOnSetUp) {
    TestScene scene;
    const std::pair<TypeBonus, const char*> cases[] = {{TypeBonus::Multiple, "x2"},
                                                       {TypeBonus::Divide, "/2"},
                                                       {TypeBonus::Add, "+2"},
                                                       {TypeBonus::Subtract, "-2"}};
    for (const auto& [type, text] : cases) {
        Door door(type, 2);
        scene->RunFrames(1);
        EXPECT_EQ(door.label->text, text);
    }
    Door door(TypeBonus::Add, 50);
    scene->RunFrames(1);
    door.door->_typeBonus = TypeBonus::Subtract;
    door.door->_value = 200;
    // No frame runs after the fields change, so the new text comes from this call.
    door.door->SetUp();
    EXPECT_EQ(door.label->text, "-200");
    door.door->_typeBonus = kUnknown;
    door.door->SetUp();
    EXPECT_EQ(door.label->text, "-200") << "an unknown operation leaves the label alone";
}

TEST(DoorBonusTest, BreakHidesTheDoorAndItsLabel) {
    TestScene scene;
    Door door(TypeBonus::Add, 50);
    scene->RunFrames(1);
    door.door->Break();
    EXPECT_FALSE(door.door->Owner().ActiveSelf());
    // The label is not a child of the door, so hiding the door alone would leave it visible.
    EXPECT_FALSE(door.label->Owner().ActiveSelf());
}

}  // namespace
