/*
 * Turns the safe area from pixels into fractions of the screen size and sets these as the anchors
 * of its own rectangle. On a 1000 by 2000 screen with a safe area at y 100 and height 1800, the
 * vertical anchors become 0.05 and 0.95.
 */
#include "game/ui/SafeArea.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/support/Log.h"

#include <cstdio>

std::string SafeArea::RectText(const eng::Rect& rect) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", rect.x, rect.y,
                  rect.width, rect.height);
    return buffer;
}

void SafeArea::OnStart() {
    eng::ScreenRect safe = eng::Screen::safeArea();
    Log::Info("Safe Area: " + RectText(safe));
    auto width = static_cast<float>(eng::Screen::width());
    auto height = static_cast<float>(eng::Screen::height());
    // Without a real screen size the divisions below would give infinite or NaN anchors, so the
    // authored ones stay.
    if (width <= 0.0f || height <= 0.0f) return;
    glm::vec2 min{safe.x / width, safe.y / height};
    glm::vec2 max{(safe.x + safe.width) / width, (safe.y + safe.height) / height};
    eng::RectTransform::Of(Owner()).SetAnchors(min, max);
}
