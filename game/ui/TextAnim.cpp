/*
 * A single routine writes the current text, advances the index and waits; with three texts the
 * index runs 0, 1, 2, 0. An empty list ends the routine, and filling the list afterwards does not
 * restart it.
 */
#include "game/ui/TextAnim.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void TextAnim::OnCreate() { _tmp = Owner().GetComponent<eng::Text>(); }

void TextAnim::OnStart() { StartRoutine(IE_Anim()); }

eng::Routine TextAnim::IE_Anim() {
    while (!_contents.empty()) {
        if (_id >= static_cast<int>(_contents.size())) _id = 0;  // the list may have shrunk
        if (_tmp) _tmp->text = _contents[_id];
        if (++_id >= static_cast<int>(_contents.size())) _id = 0;
        co_await eng::WaitForSeconds(_timeInterval);
    }
}
