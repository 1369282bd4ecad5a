#pragma once
// Fits its rectangle's anchors to the part of the screen clear of notches and system bars.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <string>

class SafeArea : public eng::Component {
public:
    // Once, before the first frame; later changes of the safe area are not followed.
    void OnStart() override;

    // "(x:0.00, y:0.00, width:1080.00, height:1920.00)": the form the log line uses.
    static std::string RectText(const eng::Rect& rect);
};
