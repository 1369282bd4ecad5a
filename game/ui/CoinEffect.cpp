/*
 * Plays a coin reward in two stages linked only by timing. Show launches Effect, which builds each
 * coin through NewCoin and gives it its own tween chain, and separately schedules OnCoinChange
 * after t1 + t2. The roll-up therefore does not depend on the coins: it still runs when there is
 * no template and nothing flies. The balance changes only when the roll-up ends.
 */
#include "game/ui/CoinEffect.h"

#include "engine/core/Application.h"
#include "engine/core/Rng.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameMaster.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

// Each coin also pauses up to 0.1 s at its burst point, so with the default times the roll-up
// starts at 0.6 s while the last coins may land at about 0.7 s.
void CoinEffect::Show(int64_t value, Action onComplete) {
    Effect(10, std::move(onComplete));
    // The roll-up waits for the coins to arrive.
    eng::Tweens::Sequence()
        .AppendInterval(t1 + t2)
        .AppendCallback([this, value] { OnCoinChange(value); })
        .SetTarget(this);
}

// Copies only the rect layout, scale and image of the template, not its children or other
// components. The template must be set, which Effect checks first.
eng::SceneObject* CoinEffect::NewCoin() {
    eng::SceneObject& source = *coinTemplate;
    eng::SceneObject* coin = eng::SceneObject::Create(source.Name(), source.GetTransform().Parent());
    if (eng::RectTransform* rect = source.GetComponent<eng::RectTransform>()) {
        eng::RectTransform& to = eng::RectTransform::Of(*coin);
        to.SetAnchors(rect->AnchorMin(), rect->AnchorMax());
        to.SetPivot(rect->Pivot());
        to.SetSizeDelta(rect->SizeDelta());
    }
    coin->GetTransform().SetLocalScale(source.GetTransform().LocalScale());
    if (eng::Image* image = source.GetComponent<eng::Image>()) {
        eng::Image* to = coin->AddComponent<eng::Image>();
        to->sprite = image->sprite;
        to->color = image->color;
        to->preserveAspect = image->preserveAspect;
        to->raycastTarget = false;  // flying coins must not swallow taps
    }
    return coin;
}

void CoinEffect::Effect(int count, Action onComplete) {
    if (!coinTemplate) return;
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    const glm::vec3 start(static_cast<float>(eng::Screen::width() / 2), height / 1.5f, 0.0f);
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* coin = NewCoin();
        eng::Transform& transform = coin->GetTransform();
        if (eng::RectTransform* rect = coin->GetComponent<eng::RectTransform>()) rect->SyncChain();
        transform.SetPosition(start);
        transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        coin->SetActive(true);

        glm::vec2 u = eng::Random::InsideUnitCircle();
        // On a 1080 x 1920 screen the burst centre is (540, 1280), and each coin stops within 300
        // units of it.
        glm::vec3 burst(width / 2.0f + 300.0f * u.x, height / 1.5f + 300.0f * u.y, 0.0f);
        glm::vec3 land = endpoint ? endpoint->Position() : start;
        eng::Ref<eng::SceneObject> self(coin);
        eng::Tweens::Sequence()
            .Append(eng::Tweens::Move(transform, burst, t1))
            .AppendInterval(eng::Random::Range(0.0f, 0.1f))
            .Append(eng::Tweens::Move(transform, land, t2).SetEase(eng::Ease::InQuad))
            .OnComplete([self, onComplete] {
                if (onComplete) onComplete();
                if (self) eng::SceneObject::Destroy(self.Get());
            })
            .SetTarget(&transform);
    }
}

void CoinEffect::OnCoinChange(int64_t value) {
    eng::Ref<eng::Text> label = coinTxt;
    const int64_t to = std::max<int64_t>(0, value);
    eng::Tweens::Value<double>(0.0, 1.0, timeChange,
                               [label, to](const double& t) {
                                   // In doubles the top balances round up past the largest int64.
                                   const double part = static_cast<double>(to) * t;
                                   // Halfway to 250 this shows 125. The last step shows `to`
                                   // itself, and so does a product that rounds up to it, since
                                   // casting 2^63 to int64_t would be undefined.
                                   const int64_t shown = t >= 1.0 || part >= static_cast<double>(to) ? to
                                                         : part > 0.0 ? static_cast<int64_t>(part)
                                                                      : 0;
                                   if (label) label->text = std::to_string(shown);
                               })
        .OnComplete([to] {
            // The difference is taken when the roll-up ends, so coins gained meanwhile are not
            // counted twice: with a target of 250 and 100 held by then, 150 is added.
            if (GameMaster* master = GameMaster::I()) master->AddMONEY(to - master->MONEY());
        })
        .SetTarget(this);
}
