#include "game/progression/PlayerPreview.h"

#include "engine/anim/Animator.h"
#include "engine/core/Rng.h"
#include "game/flow/EventManager.h"
#include "game/progression/SkinDict.h"

void PlayerPreview::OnEnable() {
    EventManager::OnChangeSkinPreview.Add(this, [this](int32_t id) { OnChangeSkinPreview(id); });
}

void PlayerPreview::OnDisable() { EventManager::OnChangeSkinPreview.Remove(this); }

void PlayerPreview::ShowSkin(TypeSkin typeSkin) {
    if (eng::Animator* animator = _animator.Get()) {
        animator->SetInteger("Cheer", eng::Random::Range(0, 4));
        animator->SetTrigger("CheerTrigger");
    }
    if (skinDict) skinDict->ShowSkin(typeSkin);
}

// A skin tried on in the shop gets a cheer too: the model should look pleased with it.
void PlayerPreview::OnChangeSkinPreview(int id) { ShowSkin(static_cast<TypeSkin>(id)); }
