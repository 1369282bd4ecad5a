#include "app/InGameScreenBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelInGame.h"
#include "game/ui/PanelRateUs.h"

namespace {

template <class T> void AddPanel(eng::SceneObject& root, const char* name) {
    eng::SceneObject* object = eng::SceneObject::Create(name, &root.GetTransform());
    eng::RectTransform::Of(*object).FillParent();
    object->SetActive(false);
    object->AddComponent<T>();
}

}  // namespace

void InGameScreenBuilder::Build(eng::SceneObject& uiRoot) {
    AddPanel<PanelInGame>(uiRoot, "PanelInGame");
    AddPanel<PanelRateUs>(uiRoot, "PanelRateUs");
}
