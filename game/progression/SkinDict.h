#pragma once
// The skin switch of one character model: shows one skin's renderer set at a time. The player's
// models follow the worn skin and the preview requests; a non-player character keeps its own.
#include "engine/core/Component.h"
#include "game/flow/GameTypes.h"
#include "game/progression/PlayerSkinDictionary.h"

#include <functional>
#include <optional>

class SkinDict : public eng::Component {
public:
    // Authored: the renderer sets this model has.
    PlayerSkinDictionary _skinConfig;
    bool isNpcSkin = false;
    // Makes the renderer set of a skin the model does not have yet (null if it cannot); the sets
    // are costly, so a model gets one only when it first wears that skin.
    std::function<SkinRenderer*(TypeSkin)> _dress;

    // Follows the worn skin while enabled.
    void OnEnable() override;
    void OnDisable() override;
    // Puts the worn skin on.
    void OnStart() override;

    void ShowSkin(TypeSkin typeSkin);
    void OnChangeSkin();
    void OnChangeSkinPreview(int id);

    // The skin on show, or none.
    std::optional<TypeSkin> Shown() const;
};
