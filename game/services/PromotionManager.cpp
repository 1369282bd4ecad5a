/*
 * Fetches a promotion picture and draws it as a button. SetupCrossPromotion stores the settings
 * and starts a download routine; its result lands in TextureLoaded, which OnGUI reads in its next
 * pass. The button appears only when that picture exists and canShow is on, so the calls to set up
 * and to show may come in either order.
 */
#include "game/services/PromotionManager.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ImageDownload.h"
#include "engine/services/ServiceHub.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AnalyticsManager.h"
#include "game/support/Log.h"

void PromotionManager::SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl,
                                           glm::vec2 buttonSize, CrossPromotionPosition corner) {
    CrossPromotionUrl = clickUrl;
    ImageUrl = imageUrl;
    size = buttonSize;
    position = corner;
    LoadImage();
}

void PromotionManager::LoadImage() {
    if (ImageUrl.empty() || CrossPromotionUrl.empty()) return;
    StartRoutine(IE_Download(ImageUrl));
}

eng::Routine PromotionManager::IE_Download(std::string address) {
    // Two set-ups in a row take numbers 1 and 2; when the first answer arrives the counter stands
    // at 2, so that routine ends without touching the picture.
    uint64_t mine = ++_downloads;
    struct Answer {
        bool done = false;
        std::shared_ptr<const eng::DownloadedImage> image;
        std::string error;
    };
    // Shared with the callback, so a download that answers after the routine has been dropped
    // still writes to live memory.
    auto answer = std::make_shared<Answer>();
    eng::Runtime::Require().GetServices().Images().Download(
        address, [answer](std::shared_ptr<const eng::DownloadedImage> image, const std::string& error) {
            answer->done = true;
            answer->image = std::move(image);
            answer->error = error;
        });
    // A by-reference capture: g++ 12 destroys some temporaries of a co_await expression twice.
    co_await eng::WaitUntil([&answer] { return answer->done; });
    // A newer set-up wins; a failed download keeps the picture there was (never retried).
    if (mine != _downloads) co_return;
    if (answer->image)
        TextureLoaded = answer->image;
    else
        Log::Info("Cross promotion picture not downloaded: " + answer->error);
}

// A 200 x 100 button at BottomRight on a 1080 x 1920 screen goes to x = 1080 - 200 - 10 = 870 and
// y = 1920 - 100 - 10 = 1810.
glm::vec2 PromotionManager::TopLeft(CrossPromotionPosition corner, glm::vec2 screen, glm::vec2 buttonSize) {
    switch (corner) {
    case CrossPromotionPosition::TopLeft: return {kMargin, kMargin};
    case CrossPromotionPosition::BottomLeft: return {kMargin, screen.y - buttonSize.y - kMargin};
    case CrossPromotionPosition::TopRight: return {screen.x - buttonSize.x - kMargin, kMargin};
    case CrossPromotionPosition::BottomRight:
        return {screen.x - buttonSize.x - kMargin, screen.y - buttonSize.y - kMargin};
    }
    return {0.0f, 0.0f};
}

void PromotionManager::OnStart() {
    eng::Ref<PromotionManager> self(this);
    if (eng::Button* button = _button.Get())
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
}

void PromotionManager::OnGUI() {
    eng::Button* button = _button.Get();
    if (!button) return;
    bool show = canShow && TextureLoaded;
    if (button->Owner().ActiveSelf() != show) button->Owner().SetActive(show);
    if (!show) return;
    glm::vec2 screen(static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()));
    glm::vec2 corner = TopLeft(position, screen, size);
    eng::RectTransform& rect = eng::RectTransform::Of(button->Owner());
    // Anchor and pivot sit at the top-left corner, where y grows upwards, so the downward y is
    // negated: 1810 becomes -1810. Repeating this in each visible pass follows changes of screen
    // size, button size and corner.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({corner.x, -corner.y});
    if (eng::RawImage* image = _image.Get()) {
        image->texture = kTextureName;
        image->picture = TextureLoaded;
    }
}

bool PromotionManager::ButtonShown() const {
    eng::Button* button = _button.Get();
    return button && button->Owner().ActiveInHierarchy();
}

void PromotionManager::OnClick() {
    eng::Application::OpenURL(CrossPromotionUrl);
    AnalyticsManager::Send("click_cross_promotion");
}
