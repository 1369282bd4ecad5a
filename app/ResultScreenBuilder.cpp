#include "app/ResultScreenBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelGameWin.h"
#include "game/ui/PanelGameWinBonus.h"

namespace {

template <class T> void AddPanel(eng::SceneObject& root, const char* name) {
    eng::SceneObject* object = eng::SceneObject::Create(name, &root.GetTransform());
    eng::RectTransform::Of(*object).FillParent();
    object->SetActive(false);
    object->AddComponent<T>();
}

}  // namespace

void ResultScreenBuilder::Build(eng::SceneObject& uiRoot) {
    AddPanel<PanelGameWin>(uiRoot, "PanelGameWin");
    AddPanel<PanelGameWinBonus>(uiRoot, "PanelGameWinBonus");
}
