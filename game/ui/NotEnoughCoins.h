#pragma once
// Tells the player a price is out of reach: the pressed button shakes, the coin balance flashes
// red and a short line shows for a moment. On the screen that sells things (the shop).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
class Transform;
}  // namespace eng

class NotEnoughCoins : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Text> _balance;  // the coin counter's number
    eng::Ref<eng::Text> _line;     // "NOT ENOUGH COINS", hidden until told

    static constexpr float kShow = 1.2f;  // seconds the line stays

    // The nearest one above `element` (none when the screen has none).
    static NotEnoughCoins* Above(eng::Component& element);

    void Tell(eng::Transform& pressed);
    // Puts everything back as it was (the panel may close in the middle of a flash).
    void OnDisable() override;
    int Told() const { return _told; }

private:
    int _told = 0;
};
