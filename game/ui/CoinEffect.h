#pragma once
// Coins that burst from the middle of the screen and fly into the coin counter, which then rolls up
// to the new balance.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/Action.h"

#include <cstdint>

namespace eng {
class SceneObject;
class Text;
class Transform;
}  // namespace eng

class CoinEffect : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::SceneObject> coinTemplate;  // one coin, an inactive child of the screen
    eng::Ref<eng::Transform> endpoint;        // where the coins land
    eng::Ref<eng::Text> coinTxt;              // the counter that rolls up
    float timeChange = 0.4f;
    float t1 = 0.3f;
    float t2 = 0.3f;

    // Ten coins fly (onComplete, if any, runs once per coin as it lands), then the counter rolls up
    // to `value` and the balance becomes `value` if it is still below (a reward never lowers it).
    void Show(int64_t value, Action onComplete);
    // The flight of `count` coins alone.
    void Effect(int count, Action onComplete);
    // The roll-up alone; the balance is raised when it ends.
    void OnCoinChange(int64_t value);

private:
    eng::SceneObject* NewCoin();
};
