/*
 * Keeps one renderer set visible on a model. The worn skin, read from the save record at start and
 * on each OnChangeSkin event, and the previewed id both end in ShowSkin, which makes a missing set
 * through _dress and then swaps.
 */
#include "game/progression/SkinDict.h"

#include "game/flow/EventManager.h"
#include "game/progression/DataManager.h"

void SkinDict::OnEnable() { EventManager::OnChangeSkin.Add(this, [this] { OnChangeSkin(); }); }

// The handler captures this, so it has to go before the component does.
void SkinDict::OnDisable() { EventManager::OnChangeSkin.Remove(this); }

void SkinDict::OnStart() { OnChangeSkin(); }

void SkinDict::ShowSkin(TypeSkin typeSkin) {
    if (!_skinConfig.ContainsKey(typeSkin) && _dress) {
        if (SkinRenderer* made = _dress(typeSkin)) _skinConfig.Set(typeSkin, eng::Ref<SkinRenderer>(made));
    }
    // Looked up only after the Set above, which may have added the entry.
    const eng::Ref<SkinRenderer>* wanted = _skinConfig.Find(typeSkin);
    // A skin the model cannot wear leaves the one it has on.
    if (!wanted || !*wanted) return;
    for (const auto& [skin, renderer] : _skinConfig)
        if (renderer && skin != typeSkin) renderer->Hide();
    (*wanted)->Show();
}

void SkinDict::OnChangeSkin() {
    if (isNpcSkin) return;
    DataManager* data = DataManager::I();
    if (!data) return;
    ShowSkin(static_cast<TypeSkin>(data->SaveData().IDSkinSelected));
}

void SkinDict::OnChangeSkinPreview(int id) {
    if (isNpcSkin) return;
    ShowSkin(static_cast<TypeSkin>(id));
}

std::optional<TypeSkin> SkinDict::Shown() const {
    for (const auto& [skin, renderer] : _skinConfig)
        if (renderer && renderer->IsShown()) return skin;
    return std::nullopt;
}
