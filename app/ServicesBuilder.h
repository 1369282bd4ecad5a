#pragma once
// Builds the service bridge and its managers, the consent controller and the haptic manager, with
// the deployment settings of content/services.json.
namespace eng {
class Scene;
}
struct ServiceSettings;
class PromotionManager;

class ServicesBuilder {
public:
    // Returns the promotion manager, whose button the ad screens provide.
    static PromotionManager* Build(eng::Scene& scene, const ServiceSettings& settings);
};
