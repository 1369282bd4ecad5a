#pragma once
// Flips a sprite renderer through a list of sprites, one every m_timeWait seconds of physics steps.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace eng {
class SpriteRenderer;
}

class FrameByFrameSprite : public eng::Component {
public:
    // Authored; the renderer is found on the same object when left empty.
    eng::Ref<eng::SpriteRenderer> m_spriteRenderer;
    float m_timeWait = 0.1f;
    std::vector<std::string> m_sprites;

    bool IsVisible() const { return _isVisible; }
    void SetVisible(bool visible) { _isVisible = visible; }
    glm::vec3 Position() const;
    eng::SpriteRenderer* SpriteRenderer() const { return m_spriteRenderer.Get(); }

    // Finds the renderer on its own object if none was set.
    void OnCreate() override;
    // Counts the wait down by the step; at zero shows the next sprite and starts the wait again.
    void OnFixedUpdate() override;

    int FrameIndex() const { return _index; }

private:
    float _countdown = 0.0f;
    int _index = 0;
    bool _isVisible = true;
};
