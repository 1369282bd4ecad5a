#pragma once
// A running hours:minutes clock counting a fixed time down to 00:00.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace eng {
class Text;
}

class Countdown : public eng::Component {
public:
    // Authored.
    float totalTimeInMinutes = 60.0f;
    eng::Ref<eng::Text> timerText;

    // Seconds left; set from totalTimeInMinutes before the first frame.
    float remainingTime = 0.0f;

    // Starts the clock.
    void OnStart() override;
    // Runs the clock down and shows it.
    void OnUpdate() override;

    // "HH:MM" of a number of seconds; seconds are not shown.
    static std::string FormatTime(float seconds);
};
