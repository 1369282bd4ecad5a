#pragma once
// Hides a panel, and keeps taps from it, while a modal panel is shown over it (see ModalPanel).
#include "engine/ui/CanvasGroup.h"

class ModalCover : public eng::CanvasGroup {
public:
    ModalCover() {
        alpha = 0.0f;
        interactable = false;
        blocksRaycasts = false;
    }
};
