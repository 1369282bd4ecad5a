#pragma once
// Cycles its label through a list of texts, one every `_timeInterval` seconds, for as long as it lives.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>
#include <vector>

namespace eng {
class Text;
}

class TextAnim : public eng::Component {
public:
    // Authored.
    std::vector<std::string> _contents;
    float _timeInterval = 1.0f;

    // Looks up its own label.
    void OnCreate() override;
    // Starts the cycle.
    void OnStart() override;

private:
    eng::Routine IE_Anim();

    eng::Text* _tmp = nullptr;
    int _id = 0;  // index of the next text
};
