/*
 * Keeps the value of the last tagged sector to enter the trigger; other colliders, and tagged ones
 * without an ItemWheelBonus, leave it unchanged.
 */
#include "game/levels/ArrowWheelBonus.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Collider2D.h"
#include "game/levels/ItemWheelBonus.h"
#include "game/levels/Tag.h"

void ArrowWheelBonus::OnStart() { CurrentValue = 1; }

void ArrowWheelBonus::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.Owner().CompareTag(Tag::WheelBonusItem)) return;
    if (const ItemWheelBonus* item = other.Owner().GetComponent<ItemWheelBonus>())
        CurrentValue = item->Value();
}
