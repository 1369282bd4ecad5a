#pragma once
// The turning wheel of the lucky spin: a turn of several whole rounds that lands on a chosen slot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Ease.h"
#include "engine/routine/Routine.h"
#include "game/ui/Action.h"

namespace eng {
class Transform;
}

class SpinWheel : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Transform> content;  // the part that turns
    eng::Ease animationCurve = eng::Ease::OutQuart;  // progress of a turn over its normalised time
    float anglePerItem = 60.0f;
    float spinTime = 5.0f;
    bool spinning = false;

    // Starts a turn that stops on slot `weapon` and runs `callBack` then; false (and nothing done)
    // while a turn is under way.
    bool Spin(int weapon, Action callBack);
    // Where the wheel stops for `slot`, in degrees from 0 to 360.
    float RestAngle(int slot) const;

private:
    eng::Routine IE_Turn(float target);

    Action _callBack;
};
