#pragma once
// Makes the panel it sits on modal: while it is shown, the other panels beside it (the screen it
// opened over) are hidden and take no taps, so only the 3D view shows under its shade and no
// counter or button of the screen below shows through it or doubles one of its own. The panel shown
// last is the one on top; closing it uncovers the screen below, or leaves it to the modal panel
// still open under it.
#include "engine/core/Component.h"

#include <cstdint>

class ModalPanel : public eng::Component {
public:
    // Takes its place on top of the panels already shown.
    void OnEnable() override;
    // Gives the panels beside it back to whoever is on top now.
    void OnDisable() override;
    // The modal panel on top covers every other panel beside it, before anything is drawn.
    void OnLateUpdate() override;

    uint64_t OpenedAt() const { return _openedAt; }

private:
    bool OnTop() const;
    void Cover(bool covered);

    uint64_t _openedAt = 0;
};
