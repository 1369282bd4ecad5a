#pragma once
// The built-in bot: plays rounds through the real screens, pressing buttons with injected pointer
// events, and reports one JSON line per round. Until the fall itself exists, it ends a round with
// the debug cheat once it has started.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string>

class AutoPlayer : public eng::Component {
public:
    int rounds = 1;
    // Receives each round's line.
    std::function<void(const std::string&)> report;

    bool Done() const { return _done; }
    int Played() const { return _played; }

    void OnStart() override;

private:
    eng::Routine IE_Play();
    eng::Routine IE_Round();
    // Presses the first clickable button of that name; false if there is none.
    bool Press(const std::string& name);

    bool _done = false;
    int _played = 0;
};
