/*
 * Creates the service objects, copies the settings onto them and links them to each other. The ad,
 * audio, analytics and promotion managers become children of the bridge's object, while the
 * consent and haptic objects stand on their own in the scene.
 */
#include "app/ServicesBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioAdManager.h"
#include "game/services/ConsentAdsController.h"
#include "game/services/ConsentFormController.h"
#include "game/services/HapticManager.h"
#include "game/services/MediationAdManager.h"
#include "game/services/PromotionManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/VarloBridge.h"

PromotionManager* ServicesBuilder::Build(eng::Scene& scene, const ServiceSettings& settings) {
    eng::SceneObject* object = scene.CreateObject("VarloBridge");
    auto* bridge = object->AddComponent<VarloBridge>();
    auto child = [&](const char* name) { return eng::SceneObject::Create(name, &object->GetTransform()); };

    auto* ads = child("MediationAdManager")->AddComponent<MediationAdManager>();
    // The settings arrive after AddComponent has returned, so code that runs while the component
    // is being added cannot use them yet.
    ads->adInterUnitId = settings.adInterUnitId;
    ads->adRewardUnitId = settings.adRewardUnitId;
    ads->BannerAdUnitId = settings.BannerAdUnitId;
    ads->AppOpenAdUnitId = settings.AppOpenAdUnitId;
    ads->attributionAppKey = settings.attributionAppKey;
    ads->adPlatform = settings.adPlatform;
    ads->attributionAdPlatform = settings.attributionAdPlatform;
    auto* audio = child("AudioAdManager")->AddComponent<AudioAdManager>();
    audio->APP_KEY = settings.audioAppKey;
    audio->ICON_PLACEMENT_ID = settings.iconPlacementId;
    auto* analytics = child("AnalyticsManager")->AddComponent<AnalyticsManager>();
    auto* promo = child("PromotionManager")->AddComponent<PromotionManager>();
    // The bridge was added before its managers existed, so its links are filled in only here.
    bridge->ads = ads;
    bridge->_audioAds = audio;
    bridge->analytics = analytics;
    bridge->promo = promo;

    // Belongs to the class and not to one controller, so it can be set before the controller is
    // added.
    ConsentAdsController::TestDeviceId = settings.testDeviceId;
    eng::SceneObject* consent = scene.CreateObject("ConsentAdsController");
    // Added before the controller, which needs the pointer to it.
    auto* form = consent->AddComponent<ConsentFormController>();
    consent->AddComponent<ConsentAdsController>()->_consentController = form;

    scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
    return promo;
}
