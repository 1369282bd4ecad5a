#pragma once
// Carries out --cross-promotion: once the service bridge is up, sets up a cross-promotion button in
// the bottom-left corner, a fifth of the screen's width a side, shows it and is done.
#include "engine/core/Component.h"

#include <string>

class CrossPromotionSetup : public eng::Component {
public:
    std::string picture;  // a file or an http(s) address
    std::string link;     // what a tap opens

    void OnUpdate() override;
};
