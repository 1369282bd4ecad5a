#pragma once
// The local ad provider: house ads for the studio's own games, drawn by the game's UI through the
// hub's AdPresenter. A load takes a moment and may fail (a seeded chance, or always when told to),
// so the game's retry back-off runs for real; a shown ad is gone until loaded again. Every
// impression reports a made-up but well-formed revenue, from the SDK's own thread.
#include "engine/core/Rng.h"
#include "engine/services/AdMediation.h"

#include <map>
#include <string>

namespace eng {

class ServiceHub;

struct HouseAdSettings {
    double loadSeconds = 1.0;    // real time a load takes
    float failChance = 0.15f;    // of any one load
    bool failEveryLoad = false;  // --ads fail
    double closeAfter = 3.0;     // interstitial and app-open: seconds before the close button
    double rewardSeconds = 5.0;  // rewarded: the countdown that earns the reward
    uint32_t seed = 1;           // of the provider's own generator, apart from the game's
    std::string networkName = "HouseAds";
};

class HouseAdMediation : public AdMediation {
public:
    HouseAdMediation(ServiceHub& hub, HouseAdSettings settings);

    void Initialize(std::function<void()> onInitialized) override;
    bool IsReady(AdFormat format, const std::string& unit) override;
    void Load(AdFormat format, const std::string& unit) override;
    void Show(AdFormat format, const std::string& unit) override;
    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& unit, glm::vec4 color) override;
    void SetBannerWidth(const std::string& unit, float pixels) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;

    // Loads started so far, of every format: what tests and the log count.
    int LoadsStarted() const { return _loadsStarted; }

private:
    enum class State { Empty, Loading, Ready, Showing };
    struct Slot {
        State state = State::Empty;
        uint64_t generation = 0;  // a new load or banner makes older answers stale
        int impressions = 0;
    };
    struct Banner {
        Slot slot;
        bool wanted = false;  // between ShowBanner and HideBanner
        bool visible = false;
        glm::vec4 background{0, 0, 0, 1};
        std::map<std::string, std::string> extras;
        float width = 0.0f;
        std::string text;
    };
    static std::string Key(AdFormat format, const std::string& unit);
    void StartLoad(AdFormat format, const std::string& unit, Slot& slot);
    void FinishLoad(AdFormat format, const std::string& unit, uint64_t generation);
    void ReportRevenue(AdFormat format, const std::string& unit);
    void UpdateBanner(const std::string& unit);
    double Revenue(AdFormat format);

    ServiceHub& _hub;
    HouseAdSettings _settings;
    Rng _random;
    bool _initialized = false;
    std::map<std::string, Slot> _slots;
    std::map<std::string, Banner> _banners;
    int _loadsStarted = 0;
    int _creative = 0;
};

}  // namespace eng
