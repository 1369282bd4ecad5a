/*
 * Draws a debug overlay of frame rate and optional sizes, with a button that loads scene 0 in
 * single mode. OnStart captures the sizes, rectangles and styles once, so later changes of screen
 * or camera size don't reach them. OnUpdate maintains the smoothed frame time that OnGUI turns
 * into text.
 */
#include "game/support/FPSDisplay.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <cstdio>

void FPSDisplay::OnStart() {
    _width = eng::Screen::width();
    _height = eng::Screen::height();
    // Without a main camera both sizes stay 0 and the camera line reads 0 x 0.
    if (const eng::Camera* camera = eng::Camera::Main()) {
        _cameraWidth = camera->PixelWidth();
        _cameraHeight = camera->PixelHeight();
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d x %d @ %dHz", _width, _height, eng::Time::targetFrameRate());
    _resolution = buffer;
    const auto w = static_cast<float>(_width), h = static_cast<float>(_height);
    _labelRect = {0.0f, 0.0f, w, h * 3.0f / 100.0f};
    _buttonRect = {0.0f, 0.0f, w * 15.0f / 100.0f, h * 3.0f / 100.0f};
    _style.alignment = eng::TextAlignment::TopRight;
    _style.bold = true;
    _style.color = {1.0f, 0.0f, 0.0f, 1.0f};
    _style.fontSize = std::floor(h * 3.0f / 100.0f);
    // Copied after the shared fields are set, so the two styles differ only in alignment.
    _leftStyle = _style;
    _leftStyle.alignment = eng::TextAlignment::TopLeft;
}

void FPSDisplay::OnUpdate() {
    if (!m_showDebug || eng::Time::timeScale() <= 0.0f) return;
    // Moves a tenth of the way to the newest frame: from 0.020 s, a 0.030 s frame gives 0.021 s,
    // shown as 47.6fps.
    _deltaTime += (eng::Time::deltaTime() - _deltaTime) * 0.1f;
}

void FPSDisplay::OnGUI() {
    if (!m_showDebug) return;
    _text.clear();
    char line[96];
    if (m_showFPS) {
        // The zero check avoids dividing before a frame has been smoothed.
        std::snprintf(line, sizeof line, "%.1ffps\n", _deltaTime > 0.0f ? 1.0f / _deltaTime : 0.0f);
        _text += line;
    }
    if (m_showQuality) _text += "quality " + _quality + "\n";
    if (m_showCameraSize) {
        std::snprintf(line, sizeof line, "camera\t= (%d x %d)\n", _cameraWidth, _cameraHeight);
        _text += line;
    }
    if (m_showScreenSize) {
        std::snprintf(line, sizeof line, "screen\t= (%d x %d)\n", _width, _height);
        _text += line;
    }
    if (m_showResolutionSize) _text += "resolution \t= (" + _resolution + ")\n";
    eng::Gui::Label(_labelRect, _text, _style);
    // Not in the top-left corner, where the home screen has its settings gear: at the bottom left,
    // above the banner's strip.
    eng::Rect button = _buttonRect;
    button.y = static_cast<float>(_height) - eng::Screen::bottomStrip() - button.height;
    if (eng::Gui::Button(button, "Reload", _leftStyle))
        eng::Runtime::Require().Scenes().Load(0, eng::LoadSceneMode::Single);
}
