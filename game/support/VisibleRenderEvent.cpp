/*
 * Polls the renderer's visibility on each update and runs an action only on a change.
 */
#include "game/support/VisibleRenderEvent.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"

void VisibleRenderEvent::OnCreate() { _renderer = Owner().GetComponent<eng::Renderer>(); }

void VisibleRenderEvent::OnUpdate() {
    eng::Renderer* renderer = _renderer.Get();
    bool visible = renderer && renderer->IsVisible();
    // The stored state starts as false, so an object not yet seen does not run OnInvisible; a
    // missing renderer counts as not visible.
    if (visible == _visible) return;
    // Stored before the action runs, so IsVisible() called from inside it already gives the new
    // state.
    _visible = visible;
    const Action& action = visible ? OnVisible : OnInvisible;
    if (action) action();
}
