/*
 * Draws particles as camera-facing or flat quads in at most two instanced calls per view. Draw
 * culls into an index list, sorts it so that blended particles form a prefix, packs the instances
 * in that order and uploads them once. Each of the two groups is then drawn with its own blend
 * function from its part of the buffer. The working vectors are members with room reserved in
 * Create, so drawing does not grow them.
 */
#include "engine/render/GlParticles.h"

#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cstddef>

namespace eng {

std::unique_ptr<GlParticles> GlParticles::Create(const std::string& version, std::string& error) {
    std::unique_ptr<GlParticles> p(new GlParticles());
    p->_program = glsl::Link(version, glsl::kParticleVertex, glsl::kParticleFragment, "particle", error);
    // The half-built object is destroyed here with all its GL names still 0, which the delete
    // calls ignore.
    if (!p->_program) return nullptr;
    p->_viewProjection = glGetUniformLocation(p->_program, "uViewProjection");
    p->_right = glGetUniformLocation(p->_program, "uRight");
    p->_up = glGetUniformLocation(p->_program, "uUp");
    p->_instances.reserve(kMaxParticles);
    p->_order.reserve(kMaxParticles);
    p->_depth.reserve(kMaxParticles);

    glGenVertexArrays(1, &p->_vao);
    glBindVertexArray(p->_vao);
    glGenBuffers(1, &p->_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, p->_buffer);
    // Reserves storage for the maximum once, so Draw can overwrite the front of it without
    // reallocating.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxParticles * sizeof(Instance)), nullptr,
                 GL_DYNAMIC_DRAW);
    // Three vec4 attributes at byte offsets 0, 16 and 32 match the 48-byte Instance. The divisor
    // of 1 advances them per instance, so all four corners of a quad read the same values.
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(i * 4 * sizeof(float))));
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    return p;
}

GlParticles::~GlParticles() {
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
}

int GlParticles::Draw(const std::vector<ParticleDraw>& particles, const DrawView& view) {
    _order.clear();
    _depth.resize(std::min(particles.size(), kMaxParticles));
    // The third row of the view matrix is the camera's backward axis in world space; negated, it
    // points into the scene.
    glm::vec3 forward = -glm::vec3(view.view[0][2], view.view[1][2], view.view[2][2]);
    // The limit counts particles that pass the tests below, so hidden ones use up no room. Beyond
    // it, those later in the list are dropped, whatever their distance.
    for (size_t i = 0; i < particles.size() && _order.size() < kMaxParticles; ++i) {
        const ParticleDraw& p = particles[i];
        if (!view.Draws(p.layer) || p.color.w <= 0.0f || p.size <= 0.0f) continue;
        glm::vec3 extent(p.size * 0.5f);
        if (!view.Sees(p.position, extent)) continue;
        // Stored at the place the particle is about to take in _order, so this line must come
        // before the push_back.
        _depth[_order.size()] = glm::dot(p.position - view.cameraPosition, forward);
        _order.push_back(i);
    }
    if (_order.empty()) return 0;
    // Blended ones first, far to near; additive ones after, in any order.
    // Each key packs the particle's index with its place in _depth (below kMaxParticles, 12 bits).
    const std::vector<float>& depth = _depth;
    // Particle 5 at place 3 becomes 5 * 4096 + 3 = 20483; shifting right by 12 gives back 5 and
    // masking with 4095 gives 3. Raising kMaxParticles above 4096 would need more low bits here
    // and in the comparison.
    for (size_t k = 0; k < _order.size(); ++k) _order[k] = (_order[k] << 12) | k;
    std::sort(_order.begin(), _order.end(), [&](size_t a, size_t b) {
        const ParticleDraw& pa = particles[a >> 12];
        const ParticleDraw& pb = particles[b >> 12];
        if (pa.additive != pb.additive) return !pa.additive;
        return depth[a & 4095] > depth[b & 4095];
    });
    _instances.clear();
    size_t blended = 0;
    for (size_t key : _order) {
        const ParticleDraw& p = particles[key >> 12];
        // As the sort put the blended particles first, this count is also the index of the first
        // additive one.
        if (!p.additive) ++blended;
        Instance instance{{p.position.x, p.position.y, p.position.z, p.size},
                          {p.color.x, p.color.y, p.color.z, p.color.w},
                          {p.rotation, static_cast<float>(p.sprite), p.flat ? 1.0f : 0.0f, 0.0f}};
        _instances.push_back(instance);
    }

    glUseProgram(_program);
    glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The first two rows of the view matrix are the camera's right and up axes in world space.
    glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    glUniform3fv(_right, 1, glm::value_ptr(right));
    glUniform3fv(_up, 1, glm::value_ptr(up));
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                    _instances.data());
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // Sprites are still hidden by nearer geometry, but without depth writes they do not cut holes
    // into each other where they overlap.
    glDepthMask(GL_FALSE);
    int calls = 0;
    if (blended > 0) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blended));
        ++calls;
    }
    if (blended < _instances.size()) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // The additive instances follow the blended ones in the buffer.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(blended * sizeof(Instance)));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(blended * sizeof(Instance) + 4 * sizeof(float)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(blended * sizeof(Instance) + 8 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_instances.size() - blended));
        ++calls;
        // The vertex array remembers the shifted pointers, so they are set back to the start;
        // otherwise the next Draw would read its blended instances from the wrong place.
        for (GLuint i = 0; i < 3; ++i)
            glVertexAttribPointer(
                i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<const void*>(static_cast<uintptr_t>(i * 4 * sizeof(float))));
    }
    glBindVertexArray(0);
    // Depth writes must be back on for whatever is drawn next, and because a depth clear also
    // obeys this mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace eng
