/*
 * Creates the objects of the outside services' screens once, all hidden at the start, and hands
 * their pointers to the components that run them. Build puts one ServiceOverlay on a root object,
 * and each helper hangs a screen under that root, points its buttons at the overlay's methods and
 * stores the parts in the overlay's fields. The cross-promotion button gets a canvas of its own
 * and goes to PromotionManager instead. BuildPrivacyButton works apart from these: it extends a
 * settings panel that must already exist under the given root. No screen is shown from here;
 * control comes back only through the click handlers.
 */
#include "app/AdScreenBuilder.h"

#include "app/PanelConsent.h"
#include "app/PanelHouseAd.h"
#include "app/ScreenKit.h"
#include "app/ServiceOverlay.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ConsentPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ButtonPrivacyOption.h"
#include "game/services/ButtonPrivacyOptionChecker.h"
#include "game/services/PromotionManager.h"
#include "game/ui/SafeArea.h"

using namespace ScreenKit;

namespace {

const glm::vec4 kCard{0.15f, 0.17f, 0.22f, 1.0f};
// An alpha of 0.8 lets a fifth of the screen behind the consent form show through, while the house
// ad's backdrop below is fully opaque.
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.8f};
const glm::vec4 kAdBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
const glm::vec4 kAdYellow{1.0f, 0.80f, 0.10f, 1.0f};
// Above the loading screen (90) and the fade (100): an SDK's screens cover the whole app.
constexpr int kOverlayOrder = 200;

// The button must have a child named "Caption" that carries a Text: the lookup is dereferenced
// without a null check.
eng::Text* Caption(eng::Button& button) {
    return button.GetTransform().Find("Caption")->Owner().GetComponent<eng::Text>();
}

// The form is one card with two views in the same place: the main choices and the options page.
// The lines of text above them belong to the card, so they stay up whichever view is active.
void BuildConsent(eng::SceneObject& root, ServiceOverlay& overlay) {
    eng::SceneObject* panel = Child(root, "PanelConsent");
    eng::RectTransform::Of(*panel).FillParent();
    panel->AddComponent<PanelConsent>();
    FullScreenImage(*panel, "Shade", kShade);
    eng::Image* card = Box(*panel, "ConsentCard", {940, 1180}, {0, 0}, kCard);
    eng::SceneObject& body = card->Owner();
    Label(body, "Title", "YOUR PRIVACY", 80, {860, 120}, {0, 470});
    const char* lines[] = {"Bonefall is free because of ads.", "We and our partners use this device's",
                           "data to show ads and measure them.", "You can change your mind at any time",
                           "in SETTINGS > PRIVACY OPTIONS."};
    // Five lines, 64 units apart, have their centres at 330, 266, 202, 138 and 74. The last one
    // ends at 74 - 32 = 42, just above the top of the views below at -260 + 300 = 40, so a sixth
    // line would run into the buttons.
    float y = 330;
    for (const char* line : lines) {
        Label(body, "Text", line, 42, {860, 64}, {0, y});
        y -= 64;
    }

    eng::SceneObject* main = Child(body, "ConsentMain");
    Place(*main, {940, 600}, {0, -260});
    // The handlers in these helpers capture the overlay by reference, so it must live as long as
    // the buttons do. It is a component of the root they are built under.
    eng::Button* accept = LabelButton(*main, "ConsentAccept", "ACCEPT", {700, 140}, {0, 150}, kGreen,
                                      [&overlay] { overlay.ConsentAnswer(eng::ConsentChoice::Accepted); });
    (void)accept;
    LabelButton(*main, "ConsentDecline", "DO NOT CONSENT", {700, 140}, {0, -10}, kGrey,
                [&overlay] { overlay.ConsentAnswer(eng::ConsentChoice::Declined); });
    LabelButton(*main, "ConsentOptions", "MANAGE OPTIONS", {700, 120}, {0, -160}, kBlue,
                [&overlay] { overlay.ConsentOptions(); });

    // Same size and position as ConsentMain, so that either view can stand in for the other
    // without the card changing.
    eng::SceneObject* options = Child(body, "ConsentOptionsView");
    Place(*options, {940, 600}, {0, -260});
    overlay._consentOptionsTitle = Label(*options, "OptionsTitle", "MANAGE OPTIONS", 56, {860, 80}, {0, 250});
    // Empty until the overlay writes to it through this pointer.
    overlay._consentChoice = Label(*options, "Choice", "", 40, {860, 64}, {0, 180});
    // This button and the next send the same two answers as ACCEPT and DO NOT CONSENT; the options
    // page adds no third outcome.
    LabelButton(*options, "ConsentPersonalised", "PERSONALISED ADS", {700, 130}, {0, 70}, kGreen,
                [&overlay] { overlay.ConsentAnswer(eng::ConsentChoice::Accepted); });
    LabelButton(*options, "ConsentNonPersonalised", "NON-PERSONALISED ADS", {700, 130}, {0, -80}, kGrey,
                [&overlay] { overlay.ConsentAnswer(eng::ConsentChoice::Declined); });
    eng::Button* back = LabelButton(*options, "ConsentBack", "BACK", {400, 110}, {0, -220}, kBlue,
                                    [&overlay] { overlay.ConsentBack(); });
    // The overlay gets the caption's Text here, not the button, so what it can reach is the
    // wording.
    overlay._consentBack = Caption(*back);
    // The form itself has no way out; its options page has the way back to it.
    BackButton(*options, *back);
    // Switched off separately from the panel: when the panel is activated, the main view appears
    // alone.
    options->SetActive(false);

    overlay._consentPanel = panel;
    overlay._consentMain = main;
    overlay._consentOptions = options;
    panel->SetActive(false);
}

// Headline, body and countdown are created empty; the overlay keeps pointers to them and to the
// badge, so one card can serve different ads.
void BuildCard(eng::SceneObject& root, ServiceOverlay& overlay) {
    eng::SceneObject* panel = Child(root, "PanelHouseAd");
    eng::RectTransform::Of(*panel).FillParent();
    panel->AddComponent<PanelHouseAd>();
    FullScreenImage(*panel, "Backdrop", kAdBackdrop);
    // Anchored to the top left corner: 520 wide and centred at 290, the text starts 290 - 260 = 30
    // units from the edge.
    eng::Text* badge = Label(*panel, "Badge", "AD", 44, {520, 70}, {290, -80}, {0.0f, 1.0f});
    badge->color = kAdYellow;
    badge->alignment = eng::TextAlignment::Left;
    overlay._adBadge = badge;
    eng::Image* art = Box(*panel, "Art", {820, 820}, {0, 200}, {0.22f, 0.45f, 0.85f, 1.0f});
    // The picture takes no pointer hits, so a tap on it is not a click on the ad; ClickCard is
    // reached through the install button.
    art->raycastTarget = false;
    // A child of the art, so its position counts from the art's centre: 200 + 60 = 260 above the
    // middle of the panel. Moving the art moves the headline too, but not the body text, which
    // hangs on the panel.
    eng::Text* headline = Label(art->Owner(), "Headline", "", 110, {800, 160}, {0, 60});
    headline->color = kAdYellow;
    overlay._adHeadline = headline;
    overlay._adBody = Label(*panel, "Body", "", 46, {960, 140}, {0, -320});
    eng::Button* install = LabelButton(*panel, "AdInstall", "INSTALL", {600, 160}, {0, 380}, kGreen,
                                       [&overlay] { overlay.ClickCard(); }, {0.5f, 0.0f});
    (void)install;
    // Right-aligned up to the close button's left edge, so "REWARD EARNED" never runs under it.
    eng::Text* countdown = Label(*panel, "Countdown", "", 52, {620, 90}, {-490, -90}, {1.0f, 1.0f});
    countdown->alignment = eng::TextAlignment::Right;
    overlay._adCountdown = countdown;
    eng::Button* close = LabelButton(*panel, "AdClose", "X", {130, 130}, {-90, -90}, kGrey,
                                     [&overlay] { overlay.CloseCard(); }, {1.0f, 1.0f});
    // The close and skip buttons are stored as whole objects, so the overlay can switch each on
    // and off by itself.
    overlay._adClose = &close->Owner();
    // Back closes the card only once its close button shows.
    BackButton(*panel, *close);
    eng::Button* skip = LabelButton(*panel, "AdSkip", "SKIP", {240, 110}, {150, 120}, kGrey,
                                    [&overlay] { overlay.SkipCard(); }, {0.0f, 0.0f});
    overlay._adSkip = &skip->Owner();
    overlay._adPanel = panel;
    // Only the panel is switched off. The close and skip buttons are still active inside it, so
    // their state has to be set whenever a card is shown.
    panel->SetActive(false);
}

void BuildBanner(eng::SceneObject& root, ServiceOverlay& overlay) {
    // The banner sits at the bottom of the part of the screen clear of notches and bars.
    eng::SceneObject* safe = Child(root, "BannerArea");
    eng::RectTransform::Of(*safe).FillParent();
    safe->AddComponent<SafeArea>();
    // Anchored to the bottom edge of the safe area: 150 high and centred at 75, the strip covers 0
    // to 150 above that edge.
    eng::Image* strip = Box(*safe, "Banner", {1080, 150}, {0, 75}, {0, 0, 0, 1}, {0.5f, 0.0f});
    eng::Text* text = Label(strip->Owner(), "BannerText", "AD", 40, {1040, 140}, {0, 0});
    text->color = {1, 1, 1, 1};
    overlay._banner = &strip->Owner();
    overlay._bannerImage = strip;
    overlay._bannerText = text;
    // The strip alone is hidden; BannerArea and its SafeArea component stay active.
    strip->Owner().SetActive(false);
}

// The Button sits on the same object as the yellow image, so hiding that one object removes the
// picture, the caption and the click together.
void BuildAudioIcon(eng::SceneObject& root, ServiceOverlay& overlay) {
    eng::Image* icon = Box(root, "AudioAdIcon", {184, 184}, {0, 0}, kAdYellow, {0.0f, 0.0f});
    eng::SceneObject& object = icon->Owner();
    auto* button = object.AddComponent<eng::Button>();
    button->onClick.AddListener([&overlay] { overlay.ClickAudioIcon(); });
    eng::Text* label = Label(object, "Caption", "AD", 60, {180, 180}, {0, 0});
    label->color = {0, 0, 0, 1};
    overlay._audioIcon = &object;
    object.SetActive(false);
}

void BuildPromotion(eng::Scene& scene, PromotionManager* promotion) {
    // This button is placed in screen pixels: a canvas of one unit per pixel.
    eng::SceneObject* root = scene.CreateObject("CrossPromotionCanvas");
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->scaleMode = eng::Canvas::ScaleMode::ConstantPixelSize;
    // One above the service overlay, 201 against 200, so the two canvases never tie for order.
    canvas->sortingOrder = kOverlayOrder + 1;
    eng::SceneObject* object = Child(*root, "CrossPromotion");
    auto* image = object->AddComponent<eng::RawImage>();
    auto* button = object->AddComponent<eng::Button>();
    object->SetActive(false);
    // Without a manager the button is still created, but it stays hidden and nothing is told about
    // it.
    if (promotion) {
        promotion->_button = button;
        promotion->_image = image;
    }
}

}  // namespace

// Call it once per scene, since each call creates new root objects. `promotion` may be null; the
// overlay shares ownership of `spot`.
void AdScreenBuilder::Build(eng::Scene& scene, std::shared_ptr<const eng::AudioClip> spot,
                            PromotionManager* promotion) {
    eng::SceneObject* root = scene.CreateObject("ServiceOverlay");
    auto* overlayCanvas = root->AddComponent<eng::Canvas>();
    overlayCanvas->sortingOrder = kOverlayOrder;
    // It draws the banner and the full-screen cards: the whole screen is its own.
    overlayCanvas->clearOfBottomStrip = false;
    auto* overlay = root->AddComponent<ServiceOverlay>();
    auto* source = root->AddComponent<eng::AudioSource>();
    // The SDK plays through the device, not through the game's music or effect groups.
    source->outputGroup = eng::AudioMixerGroup::Master;
    source->priority = 0;
    // The game steps back while the spot speaks.
    source->ducksOthers = true;
    overlay->_audioSource = source;
    overlay->_spotClip = std::move(spot);
    // The helpers write straight into the overlay's fields, so the component has to be added
    // before any of them runs.
    BuildBanner(*root, *overlay);
    BuildAudioIcon(*root, *overlay);
    BuildCard(*root, *overlay);
    BuildConsent(*root, *overlay);
    BuildPromotion(scene, promotion);
}

void AdScreenBuilder::BuildPrivacyButton(eng::SceneObject& uiRoot) {
    eng::Transform* setting = uiRoot.GetTransform().Find("PanelSetting");
    // With no settings panel under this root, no button is added and the call ends quietly.
    if (!setting) return;
    eng::Transform* card = setting->Find("Card");
    // A panel without a "Card" child takes the button itself.
    eng::SceneObject& holder = card ? card->Owner() : setting->Owner();
    eng::Button* button =
        LabelButton(holder, "PrivacyOptions", "PRIVACY OPTIONS", {560, 120}, {0, 10}, kBlue, [] {});
    auto* privacy = button->Owner().AddComponent<ButtonPrivacyOption>();
    // The checker goes on the holder, not on the button, so that it does not share the button's
    // inactive state.
    auto* checker = holder.AddComponent<ButtonPrivacyOptionChecker>();
    checker->_buttonPrivacyOption = privacy;
    button->Owner().SetActive(false);
}
