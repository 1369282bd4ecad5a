/*
 * Applies the door's operation to an amount on request and keeps the label in step with the
 * authored operation and operand. The amount is only returned, so the caller has to store it and
 * switch the door off through Break.
 */
#include "game/levels/DoorBonus.h"

#include "engine/core/SceneObject.h"

#include <string>

int32_t DoorBonus::ProcessValue(int32_t initValue) const {
    // Worked out in 64 bits, where none of these can overflow, then narrowed: the narrowing wraps
    // modulo 2^32 exactly as 32-bit signed arithmetic would.
    const int64_t amount = initValue;
    const int64_t operand = _value;
    int64_t result = amount;
    switch (_typeBonus) {
    case TypeBonus::Multiple: result = amount * operand; break;
    case TypeBonus::Divide: result = operand == 0 ? 0 : amount / operand; break;
    case TypeBonus::Add: result = amount + operand; break;
    case TypeBonus::Subtract: result = amount - operand; break;
    }
    // 2,000,000,000 times 2 is 4,000,000,000, which wraps to -294,967,296 and so ends as 0.
    const auto wrapped = static_cast<int32_t>(result);
    return wrapped < 0 ? 0 : wrapped;
}

void DoorBonus::Break() {
    Owner().SetActive(false);
    if (_tmp) _tmp->Owner().SetActive(false);
}

void DoorBonus::SetUp() {
    if (!_tmp) return;
    const char* symbol = nullptr;
    switch (_typeBonus) {
    case TypeBonus::Multiple: symbol = "x"; break;
    case TypeBonus::Divide: symbol = "/"; break;
    case TypeBonus::Add: symbol = "+"; break;
    case TypeBonus::Subtract: symbol = "-"; break;
    }
    // An operation outside the four cases leaves the label's text as it was.
    if (symbol) _tmp->text = symbol + std::to_string(_value);
}

void DoorBonus::OnStart() { SetUp(); }
