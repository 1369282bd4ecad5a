#pragma once
// The star row of the rate-us prompt: one to three stars only close it, four or five lead to the
// store page and end the automatic prompt for good.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class SceneObject;
}  // namespace eng

class RateUs : public eng::Component {
public:
    // The store page, as a web address: only http and https addresses are ever opened.
    static constexpr const char* kStoreUrl =
        "https://play.google.com/store/apps/details?id=com.bonefall.game";
    // Coins a star choice pays while the rating reward is on.
    static constexpr int kCoinReward = 750;

    // Authored.
    eng::Ref<eng::Button> btnRate;   // rate in the store; shown after four or five stars
    eng::Ref<eng::Button> btnRate2;  // shown after one to three stars; closes the prompt
    eng::Ref<eng::SceneObject> btnX;
    eng::Ref<eng::SceneObject> coinTxt;
    std::vector<eng::Ref<eng::Image>> starImages;  // left to right
    std::string GreyStar;
    std::string YellowStar;

    // Whether the rating reward is on. Empty: the service bridge's GetCoinRate decides (off when
    // there is no bridge).
    std::function<bool()> _isCoinRate;

    bool hasRated = false;
    int rating = 0;

    // Makes the stars tappable, binds the two rating buttons and schedules the close button.
    void OnStart() override;

    // A star was tapped (0-based).
    void RateStar(int starIndex);
    void OnShowBtnRate();
    void OnHide();
    // Opens the store page, then hides.
    void RateForUs();
    eng::Routine ShowBtnXAfterDelay(float delay);

private:
    eng::Routine I_Rate();
    void StoreRating();
    void LowRating();
    bool CoinRateOn() const;

    // The reward is paid once per prompt instance, however often the stars are tapped.
    bool _rewardPaid = false;
};
