/*
 * Shows the countdown texts one after another in a single label, each popping in and then holding,
 * as a routine that waits for one text's sequence before starting the next. The label's object is
 * switched on at the start and off at the end, and onComplete runs last, also when the list is
 * empty.
 */
#include "game/ui/CountdownEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <utility>

namespace {
constexpr float kPopTime = 0.3f;
constexpr float kPopScale = 1.5f;
}  // namespace

void CountdownEffect::StartCountdown(Action onComplete) { StartRoutine(IE_Countdown(std::move(onComplete))); }

// Taken by value, so the callback lives in the routine's own frame across the waits.
eng::Routine CountdownEffect::IE_Countdown(Action onComplete) {
    if (eng::Text* label = countdownText.Get()) label->Owner().SetActive(true);
    for (const std::string& value : countdownValues) {
        // Fetched anew for each text because the label may vanish during a wait; the loop then
        // ends early and onComplete still runs.
        eng::Text* label = countdownText.Get();
        if (!label) break;
        label->text = value;
        // Alpha and scale both begin at zero, so each text appears from nothing instead of
        // replacing the last at full size.
        label->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
        label->GetTransform().SetLocalScale(glm::vec3(0.0f));
        // With interval 1 a text takes 0.3 s to pop and holds for 0.7 s. An interval below
        // kPopTime gives no hold, so a text takes at least 0.3 s.
        eng::Sequence s = eng::Tweens::Sequence();
        s.Append(eng::UiTweens::Fade(*label, 1.0f, kPopTime))
            .Join(eng::Tweens::Scale(label->GetTransform(), kPopScale, kPopTime).SetEase(eng::Ease::OutBack))
            .AppendInterval(std::max(0.0f, interval - kPopTime));
        co_await eng::WaitForCompletion(s);
    }
    if (eng::Text* label = countdownText.Get()) label->Owner().SetActive(false);
    if (onComplete) onComplete();
}
