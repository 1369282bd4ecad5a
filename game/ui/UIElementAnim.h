#pragma once
// Base of a panel's animated elements: each plays its own show and hide tween.
#include "engine/core/Component.h"
#include "engine/routine/Tween.h"

class UIElementAnim : public eng::Component {
public:
    // Authored.
    float _durationShow = 0.5f;
    float _durationHide = 0.25f;

    float DurationShow() const { return _durationShow; }
    float DurationHide() const { return _durationHide; }
    const eng::TweenRef& Tweener() const { return _tweener; }
    void SetTweener(const eng::TweenRef& tweener) { _tweener = tweener; }

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Kills the running tween where it stands.
    void OnDisable() override;

protected:
    // Elements whose object is switched off skip their tween.
    bool CanAnimate() const;

    eng::TweenRef _tweener;
};
