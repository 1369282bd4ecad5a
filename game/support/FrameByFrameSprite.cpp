/*
 * Advances an index through the sprite list on a countdown that runs in physics steps.
 */
#include "game/support/FrameByFrameSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Sums of float steps land a hair above the wait they should reach.
constexpr float kSlack = 1e-5f;
}  // namespace

glm::vec3 FrameByFrameSprite::Position() const { return GetTransform().Position(); }

void FrameByFrameSprite::OnCreate() {
    if (!m_spriteRenderer) m_spriteRenderer = Owner().GetComponent<eng::SpriteRenderer>();
}

void FrameByFrameSprite::OnFixedUpdate() {
    if (_countdown > 0.0f) _countdown -= eng::Time::fixedDeltaTime();
    // The countdown starts at zero, so the first step already advances. With a wait of 0.1 and
    // steps of 0.02, later changes come every fifth step, and the slack absorbs rounding that
    // would add a sixth.
    if (_countdown > kSlack) return;
    _countdown = m_timeWait;
    // Also keeps the modulo below from dividing by zero.
    if (m_sprites.empty()) return;
    _index = (_index + 1) % static_cast<int>(m_sprites.size());
    if (eng::SpriteRenderer* renderer = m_spriteRenderer.Get())
        renderer->sprite = m_sprites[static_cast<size_t>(_index)];
}
