#pragma once
// A count-in ("5" ... "GO!"): each value pops in and stays `interval` seconds, then a callback runs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/ui/Action.h"

#include <string>
#include <vector>

namespace eng {
class Text;
}

class CountdownEffect : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::Text> countdownText;
    float interval = 1.0f;
    std::vector<std::string> countdownValues{"5", "4", "3", "2", "1", "GO!"};

    // Plays the count-in, hides the label and runs `onComplete` (may be empty).
    void StartCountdown(Action onComplete);

private:
    eng::Routine IE_Countdown(Action onComplete);
};
