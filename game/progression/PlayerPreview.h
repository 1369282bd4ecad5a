#pragma once
// The character shown in the shop and by the best-deal offer: wears the skin asked for and cheers.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"

namespace eng {
class Animator;
}
class SkinDict;

class PlayerPreview : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Animator> _animator;
    eng::Ref<SkinDict> skinDict;

    // Follows the preview requests while enabled.
    void OnEnable() override;
    void OnDisable() override;

    // Plays a random cheer and puts the skin on.
    void ShowSkin(TypeSkin typeSkin);
    void OnChangeSkinPreview(int id);
};
