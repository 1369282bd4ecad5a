#pragma once
// The rate-us prompt. Its star row and rating buttons are the RateUs component beside it; the panel
// itself only holds back the remind-later button for a moment and closes.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/ui/PanelBase.h"

namespace eng {
class SceneObject;
}

class PanelRateUs : public PanelBase {
public:
    // Authored.
    eng::Ref<eng::SceneObject> _btnRemindLater;

    // Shows the panel and hides the remind-later button for its first 3 s.
    void ActiveMe(Action callBack) override;
    void Close_OnCLick();

private:
    eng::Routine IE_ShowRemindLater();

    eng::RoutineHandle _remindLater;
};
