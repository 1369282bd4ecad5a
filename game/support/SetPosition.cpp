/*
 * Turns fractions of the current screen size into a pixel position once, at start; this code does
 * not place the object again after a resize.
 */
#include "game/support/SetPosition.h"

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "game/support/Log.h"

#include <cstdio>

void SetPosition::OnStart() {
    // A 1900 x 1000 screen gives (1000, 780, 0), logged as "(1000.00, 780.00, 0.00)".
    glm::vec3 position(static_cast<float>(eng::Screen::width()) / 1.9f,
                       static_cast<float>(eng::Screen::height()) * 0.78f, 0.0f);
    GetTransform().SetPosition(position);
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", position.x, position.y, position.z);
    Log::Info(text);
}
