#pragma once
// An arithmetic door of a bonus level: passing through it replaces the coins collected so far by the
// door's operation applied to them, never below 0. Its label reads the operation and the operand.
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "game/flow/GameTypes.h"

#include <cstdint>

class DoorBonus : public eng::Component {
public:
    // Authored.
    TypeBonus _typeBonus = TypeBonus::Add;
    int32_t _value = 0;
    eng::Ref<eng::TextMesh> _tmp;

    // The amount after this door, in 32-bit arithmetic that wraps like the game's integers, then
    // clamped at 0. Division truncates toward zero; dividing by 0 gives 0.
    int32_t ProcessValue(int32_t initValue) const;
    // Hides the door and its label, so its trigger cannot fire again.
    void Break();
    // Writes the label: "x2", "/3", "+50", "-200".
    void SetUp();

    // Labels the door before its first frame.
    void OnStart() override;
};
