#pragma once
// Something that can be shown and hidden with a completion callback.
#include "game/ui/Action.h"

class IUIActive {
public:
    virtual ~IUIActive() = default;
    virtual void ActiveMe(Action callBack) = 0;
    virtual void DeActiveMe(Action callBack) = 0;
};
