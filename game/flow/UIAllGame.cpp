/*
 * Switches whole scenes behind an image: the cover fades in, the scene loads with activation held
 * back until progress reaches 0.9, and touches are unblocked once the load finishes. The routine
 * has to outlive the old scene, so this object must survive the switch, which Singleton arranges
 * unless m_IsNeedDestroy is set.
 */
#include "game/flow/UIAllGame.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

void UIAllGame::LoadScene(int id) { StartRoutine(IE_LoadScene(id)); }

eng::Routine UIAllGame::IE_LoadScene(int id) {
    if (eng::Image* cover = _loadingScene.Get()) {
        cover->Owner().SetActive(true);
        cover->color.w = 0.0f;  // keeps its colour, starts clear
        eng::UiTweens::Fade(*cover, 1.0f, 0.25f);
    }
    // Matches the fade's length, so the load is not requested until the cover has had time to
    // become opaque.
    co_await eng::WaitForSeconds(0.25f);
    eng::AsyncOperationPtr load = eng::SceneManager::LoadSceneAsync(id, eng::LoadSceneMode::Single);
    if (!load) co_return;
    load->SetAllowSceneActivation(false);
    co_await eng::WaitUntil([load] { return load->Progress() >= 0.9f; });
    load->SetAllowSceneActivation(true);
    co_await load;
    EnableTouchUI();
}

void UIAllGame::DisableTouchUI() {
    if (eng::SceneObject* blocker = _preventTouchUI.Get()) blocker->SetActive(true);
}

void UIAllGame::EnableTouchUI() {
    if (eng::SceneObject* blocker = _preventTouchUI.Get()) blocker->SetActive(false);
}

void UIAllGame::DoEndFade() {
    eng::Image* cover = _loadingScene.Get();
    if (!cover) return;
    // Held as a Ref because the object may be gone when the fade ends.
    eng::Ref<eng::SceneObject> object(&cover->Owner());
    eng::UiTweens::Fade(*cover, 0.0f, 0.25f).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}
