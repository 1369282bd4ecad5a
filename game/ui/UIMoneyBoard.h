#pragma once
// The coin balance in a corner of the screen; its coin icon bounces whenever the balance changes.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace eng {
class Text;
class Transform;
}  // namespace eng

class UIMoneyBoard : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Text> _tmp;
    eng::Ref<eng::Transform> _coinObject;

    // Follows the balance while enabled and shows it at once.
    void OnEnable() override;
    void OnDisable() override;

    void OnUpdateCoin();
    void UpdateText(bool isAnim);
    // Kept for the debug menu; it grants nothing.
    void CheatCoin() {}

private:
    glm::vec3 _restScale{1.0f};
    bool _restKnown = false;
};
