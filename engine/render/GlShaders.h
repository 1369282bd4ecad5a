#pragma once
// The GL renderer's shader sources, written in the subset GLSL 330 core and GLSL ES 300 share (the
// version line is prepended), and the helper that builds a program from them.
#include <string>

namespace eng::glsl {

// Every mesh: world position and normal, the shadow-map position, the object-space position and
// normal of the rest pose, the vertex colour and how far blend shapes opened a crack there.
extern const char* const kMeshVertex;
// The lit look: key light with a filtered shadow map, hemisphere ambient, rim, fog, world- or
// object-space patterns, the slight per-object tint and the wall cut-out.
extern const char* const kLitFragment;
// The X-ray look: see-through cool blue bodies with a bright fresnel edge, and glowing bones whose
// cracks show as dark red lines.
extern const char* const kXRayFragment;
// Depth as seen from the key light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// A full-screen triangle shading a vertical sky gradient.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing (or flat) sprites, one instance per particle.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

// Compiles and links a program; 0 and a one-line reason when a stage fails.
unsigned Link(const std::string& version, const char* vertex, const char* fragment, const char* name,
              std::string& error);

}  // namespace eng::glsl
