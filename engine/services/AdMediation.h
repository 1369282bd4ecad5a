#pragma once
// The ad-mediation SDK as the game sees it: interstitial, rewarded, banner and app-open formats,
// each loaded ahead of time and shown on request, with the events the SDK raises. Events are
// raised on the main thread, except `revenuePaid`, which may come on the SDK's own thread.
#include <functional>
#include <glm/vec4.hpp>
#include <string>

namespace eng {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3, MRec = 4 };
constexpr int kAdFormatCount = 5;

struct AdError {
    int code = 0;
    std::string message;
};

// What one paid impression earned.
struct AdImpression {
    std::string adUnitIdentifier;
    std::string format;  // "INTER", "REWARDED", "BANNER", "APPOPEN", "MREC"
    std::string networkName;
    double revenue = 0.0;  // US dollars
};

struct AdFormatEvents {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit)> displayed;
    std::function<void(const std::string& unit, const AdError&)> displayFailed;
    std::function<void(const std::string& unit)> clicked;
    std::function<void(const std::string& unit)> hidden;
    std::function<void(const std::string& unit)> rewardReceived;  // rewarded ads only
    // May run on another thread: it must not touch game state.
    std::function<void(const std::string& unit, const AdImpression&)> revenuePaid;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Starts the SDK; `onInitialized` runs on the main thread once it is up.
    virtual void Initialize(std::function<void()> onInitialized) = 0;

    // Interstitial, rewarded and app-open.
    virtual bool IsReady(AdFormat format, const std::string& unit) = 0;
    virtual void Load(AdFormat format, const std::string& unit) = 0;
    virtual void Show(AdFormat format, const std::string& unit) = 0;

    // Creating a banner starts loading it; it is seen only between ShowBanner and HideBanner.
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, glm::vec4 color) = 0;
    virtual void SetBannerWidth(const std::string& unit, float pixels) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;

    AdFormatEvents& Events(AdFormat format) { return _events[static_cast<int>(format)]; }

protected:
    AdFormatEvents _events[kAdFormatCount];
};

// No ads at all: nothing ever loads, so nothing is ever shown and no event is raised.
class NoAdMediation : public AdMediation {
public:
    void Initialize(std::function<void()> onInitialized) override {
        if (onInitialized) _initialized = std::move(onInitialized);
    }
    bool IsReady(AdFormat, const std::string&) override { return false; }
    void Load(AdFormat, const std::string&) override {}
    void Show(AdFormat, const std::string&) override {}
    void CreateBanner(const std::string&, BannerPosition) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, glm::vec4) override {}
    void SetBannerWidth(const std::string&, float) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}

private:
    std::function<void()> _initialized;  // never called: there is no SDK to come up
};

}  // namespace eng
