#pragma once
// What the runtime calls once a frame, after the cameras have moved, to draw the frame. The
// headless runtime holds a NullRenderer; the desktop app a GlRenderer.
namespace eng {

class World;

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    // Draws the world as it stands at the end of the frame's updates.
    virtual void Render(const World& world) = 0;
};

// Draws nothing and builds nothing, so a headless frame costs what it did before rendering existed.
class NullRenderer final : public FrameRenderer {
public:
    void Render(const World&) override {}
};

}  // namespace eng
