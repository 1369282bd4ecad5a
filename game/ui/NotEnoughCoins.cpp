/*
 * Tell starts separate effects on the pressed transform, the balance and the line, skipping a
 * label that is not set. Each tween is targeted at the transform it moves, so a repeated Tell can
 * kill the running one and restart from a known pose. OnDisable uses the same targets to stop the
 * balance and line effects.
 */
#include "game/ui/NotEnoughCoins.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Tweens.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

namespace {

const glm::vec4 kWarning{1.0f, 0.32f, 0.30f, 1.0f};
const glm::vec4 kPlain{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

NotEnoughCoins* NotEnoughCoins::Above(eng::Component& element) {
    return element.Owner().GetComponentInParent<NotEnoughCoins>();
}

void NotEnoughCoins::Tell(eng::Transform& pressed) {
    ++_told;
    eng::Tweens::Kill(&pressed);
    // A shake killed midway would leave the button tilted, so it is straightened before the next
    // one starts.
    pressed.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    eng::Tweens::ShakeRotation(pressed, 0.35f, {0.0f, 0.0f, 14.0f}, 14).SetTarget(&pressed);

    if (eng::Text* balance = _balance.Get()) {
        eng::Ref<eng::Text> text(balance);
        balance->color = kWarning;
        eng::Transform& board = balance->GetTransform();
        eng::Tweens::Kill(&board);
        board.SetLocalScale(glm::vec3(1.0f));
        // Four yoyo legs of 0.12 s last 0.48 s; the even count ends the scale at 1 instead of
        // 1.25.
        eng::Tweens::Scale(board, 1.25f, 0.12f).SetLoops(4, eng::LoopType::Yoyo).SetTarget(&board).OnComplete([text] {
            if (text) text->color = kPlain;
        });
    }
    if (eng::Text* line = _line.Get()) {
        eng::SceneObject& object = line->Owner();
        object.SetActive(true);
        eng::Transform& at = line->GetTransform();
        eng::Tweens::Kill(&at);
        at.SetLocalScale(glm::vec3(0.6f));
        eng::Tweens::Scale(at, 1.0f, 0.18f).SetEase(eng::Ease::OutBack).SetTarget(&at);
        eng::Ref<eng::SceneObject> shown(&object);
        // The 1.2 s delay outlasts the 0.18 s pop-in, so the two tweens on this transform do not
        // overlap; the line is switched off after about 1.35 s.
        eng::Tweens::Scale(at, 0.0f, 0.15f).SetDelay(kShow).SetTarget(&at).OnComplete([shown] {
            if (shown) shown->SetActive(false);
        });
    }
}

void NotEnoughCoins::OnDisable() {
    if (eng::Text* balance = _balance.Get()) {
        balance->color = kPlain;
        eng::Tweens::Kill(&balance->GetTransform());
        balance->GetTransform().SetLocalScale(glm::vec3(1.0f));
    }
    if (eng::Text* line = _line.Get()) {
        eng::Tweens::Kill(&line->GetTransform());
        line->Owner().SetActive(false);
    }
}
