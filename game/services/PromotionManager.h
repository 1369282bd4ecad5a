#pragma once
// A clickable promotion picture for another app in a corner of the screen: downloads the picture
// from an address, shows it as a button on top of everything while promotion is switched on, and
// opens the promoted app's address when tapped, sending "click_cross_promotion". Driven only
// through the bridge; dormant until set up.
//
// The button is a retained UI element of the services overlay (a canvas in screen pixels) that each
// immediate-mode pass (OnGUI) places and shows or hides, as an immediate-mode button would.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/services/CrossPromotionPosition.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace eng {
class Button;
class RawImage;
struct DownloadedImage;
}  // namespace eng

class PromotionManager : public eng::Component {
public:
    static constexpr float kMargin = 10.0f;
    // The name the downloaded picture goes by as a texture of the UI.
    static constexpr const char* kTextureName = "cross_promotion";

    std::string CrossPromotionUrl;
    std::string ImageUrl;
    std::shared_ptr<const eng::DownloadedImage> TextureLoaded;
    bool canShow = false;
    glm::vec2 size{0.0f};
    CrossPromotionPosition position = CrossPromotionPosition::TopLeft;

    // Authored: the button (in screen pixels) and the picture on it.
    eng::Ref<eng::Button> _button;
    eng::Ref<eng::RawImage> _image;

    void SetupCrossPromotion(const std::string& clickUrl, const std::string& imageUrl, glm::vec2 buttonSize,
                             CrossPromotionPosition corner);
    void ShowPromotion() { canShow = true; }
    void HidePromotion() { canShow = false; }
    void LoadImage();

    // The button's top-left corner on a W x H screen (pixels from the top-left).
    static glm::vec2 TopLeft(CrossPromotionPosition corner, glm::vec2 screen, glm::vec2 buttonSize);

    // Hooks the button's click.
    void OnStart() override;
    // Places and shows the button, or hides it.
    void OnGUI() override;

    void OnClick();
    bool ButtonShown() const;

private:
    eng::Routine IE_Download(std::string address);
    uint64_t _downloads = 0;
};
