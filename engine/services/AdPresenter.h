#pragma once
// Draws the house ads for the local ad provider: the game's UI implements it with full-screen cards
// and a banner strip. Every call is on the main thread.
#include <functional>
#include <glm/vec4.hpp>
#include <string>

namespace eng {

enum class AdFormat;

struct HouseAdCard {
    AdFormat format;
    std::string unit;
    double closeAfter = 3.0;    // seconds of real time before the close button appears
    double rewardAfter = -1.0;  // rewarded: seconds of real time until the reward is earned
    std::string headline;       // the promoted product
    std::string body;
};

struct HouseAdCardEvents {
    std::function<void()> clicked;
    std::function<void()> rewarded;  // the countdown of a rewarded card completed
    std::function<void()> closed;    // the card went away (after the reward, or early without it)
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // Puts a card up; false when it cannot (one is already showing).
    virtual bool ShowCard(const HouseAdCard& card, HouseAdCardEvents events) = 0;
    virtual bool CardShowing() const = 0;
    // The banner strip at the bottom of the safe area.
    virtual void SetBanner(bool shown, glm::vec4 background, const std::string& text) = 0;
    virtual bool BannerShowing() const = 0;
};

}  // namespace eng
