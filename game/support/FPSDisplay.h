#pragma once
// A debug overlay drawn by the immediate-mode GUI: frames per second and a few sizes in the top
// right corner, and a "Reload" button in the top left that starts the game over from its first scene.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/ui/Gui.h"

#include <string>

class FPSDisplay : public eng::Component {
public:
    bool m_showDebug = true;
    bool m_showFPS = true;
    bool m_showQuality = false;
    bool m_showCameraSize = false;
    bool m_showScreenSize = false;
    bool m_showResolutionSize = false;

    // Notes the sizes and lays out the label and the button.
    void OnStart() override;
    // Smooths the frame time while the game runs.
    void OnUpdate() override;
    void OnGUI() override;

    // The overlay's text as last built.
    const std::string& Text() const { return _text; }
    float SmoothedFrameTime() const { return _deltaTime; }

private:
    std::string _quality = "Default";
    int _width = 0, _height = 0;
    int _cameraWidth = 0, _cameraHeight = 0;
    std::string _resolution;
    eng::Rect _labelRect, _buttonRect;
    eng::GuiStyle _style, _leftStyle;
    float _deltaTime = 0.0f;
    std::string _text;
};
