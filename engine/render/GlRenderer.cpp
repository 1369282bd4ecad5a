#include "engine/render/GlRenderer.h"

#include "engine/core/World.h"
#include "engine/render/DrawListBuilder.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {

namespace {

// Written in the subset GLSL 330 core and GLSL ES 300 share; the version line is prepended.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vLightPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vLightPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec4 uBaseColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform int uUnlit;
out vec4 fragColor;
// How much of the key light reaches this point: 3x3 filtered taps of the shadow map, for soft edges.
float Lit(float facing) {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.0025, 0.0008, facing);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - bias));
    return sum / 9.0;
}
void main() {
    // The normal matrix keeps normals outward even under a mirroring scale, so no face flip here.
    vec3 n = normalize(vNormal);
    vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
    vec3 colour = uBaseColor.rgb;
    if (uUnlit == 0) {
        float facing = max(dot(n, uToLight), 0.0);
        float diffuse = facing > 0.0 ? facing * Lit(facing) : 0.0;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        // A thin rim keeps silhouettes clear against any background.
        float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 4.0) * 0.35;
        colour = colour * (ambient + uLightColor * diffuse) + rim * uAmbientSky;
    }
    float distance = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(colour, uFogColor, fog), uBaseColor.a);
}
)";

// Depth as seen from the key light.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* kShadowFragment = R"(
precision highp float;
void main() {
}
)";

// A full-screen triangle; the fragment finds its view direction to shade the sky.
const char* kSkyVertex = R"(
out vec2 vClip;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
precision highp float;
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float up = smoothstep(0.0, 0.6, direction.y);
    fragColor = vec4(mix(uHorizonColor, uSkyColor, up), 1.0);
}
)";

// Meshes unused this many frames give their GPU buffers back.
constexpr uint64_t kEvictAfterFrames = 300;
constexpr GLsizei kShadowSize = 2048;
// The shadowed box around the camera's focus, in metres: half its width and half its depth.
constexpr float kShadowHalfWidth = 22.0f;
constexpr float kShadowHalfDepth = 80.0f;
// How far ahead of the camera the shadowed box is centred.
constexpr float kShadowAhead = 14.0f;

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    constexpr size_t kLongest = 160;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

GLuint Compile(GLenum stage, const std::string& version, const char* source, const char* name,
               std::string& error) {
    GLuint shader = glCreateShader(stage);
    std::string text = version + source;
    const char* texts[] = {text.c_str()};
    glShaderSource(shader, 1, texts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
            " shader did not compile: " + OneLine(log);
    glDeleteShader(shader);
    return 0;
}

GLuint Link(const std::string& version, const char* vertex, const char* fragment, const char* name,
            std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, version, vertex, name, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, version, fragment, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char log[512] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("the ") + name + " shaders did not link: " + OneLine(log);
    glDeleteProgram(program);
    return 0;
}

bool Transparent(const Material& material) {
    return material.shader == "Additive" || material.GetColor("_BaseColor").w < 0.999f;
}

}  // namespace

struct GlRenderer::Gpu {
    struct MeshBuffers {
        std::shared_ptr<const Mesh> mesh;  // held so its address is never reused while cached
        GLuint vao = 0, positions = 0, normals = 0, indices = 0;
        // Blended positions stream through their own buffer and vertex array.
        GLuint streamVao = 0, stream = 0;
        GLsizei count = 0;
        uint64_t lastUsed = 0;
    };

    GLuint lit = 0, sky = 0, skyVao = 0;
    GLuint shadow = 0, shadowMap = 0, shadowFbo = 0;
    GLint shadowModel = -1, shadowLightViewProjection = -1;
    struct {
        GLint model, normalMatrix, viewProjection, baseColor, toLight, lightColor, ambientSky, ambientGround,
            fogColor, fogRange, cameraPosition, unlit, lightViewProjection, shadowMap, shadowTexel;
    } litUniform{};
    struct {
        GLint inverseViewProjection, skyColor, horizonColor;
    } skyUniform{};
    std::unordered_map<const Mesh*, MeshBuffers> meshes;

    ~Gpu() {
        for (auto& [key, buffers] : meshes) Release(buffers);
        glDeleteVertexArrays(1, &skyVao);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowMap);
        glDeleteProgram(shadow);
        glDeleteProgram(lit);
        glDeleteProgram(sky);
    }

    static void Release(MeshBuffers& b) {
        GLuint arrays[] = {b.vao, b.streamVao};
        glDeleteVertexArrays(2, arrays);
        GLuint buffers[] = {b.positions, b.normals, b.indices, b.stream};
        glDeleteBuffers(4, buffers);
    }

    static void Attribute(GLuint buffer, GLuint location) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    }

    MeshBuffers& Upload(const std::shared_ptr<const Mesh>& mesh) {
        MeshBuffers& b = meshes[mesh.get()];
        if (b.vao) return b;
        const Mesh& m = *mesh;
        b.mesh = mesh;
        b.count = static_cast<GLsizei>(m.indices.size());
        glGenBuffers(1, &b.positions);
        glBindBuffer(GL_ARRAY_BUFFER, b.positions);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.positions.size() * sizeof(glm::vec3)),
                     m.positions.data(), GL_STATIC_DRAW);
        // A mesh without normals lights as if every face looked up.
        std::vector<glm::vec3> normals = m.normals;
        normals.resize(m.positions.size(), glm::vec3(0.0f, 1.0f, 0.0f));
        glGenBuffers(1, &b.normals);
        glBindBuffer(GL_ARRAY_BUFFER, b.normals);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(normals.size() * sizeof(glm::vec3)),
                     normals.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &b.indices);
        glGenBuffers(1, &b.stream);

        glGenVertexArrays(1, &b.vao);
        glBindVertexArray(b.vao);
        Attribute(b.positions, 0);
        Attribute(b.normals, 1);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);

        glGenVertexArrays(1, &b.streamVao);
        glBindVertexArray(b.streamVao);
        Attribute(b.stream, 0);
        Attribute(b.normals, 1);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBindVertexArray(0);
        return b;
    }

    // Binds the item's vertex array, its blended positions uploaded first; the index count.
    GLsizei Bind(const DrawItem& item, uint64_t frame) {
        MeshBuffers& buffers = Upload(item.mesh);
        buffers.lastUsed = frame;
        if (item.positions) {
            glBindBuffer(GL_ARRAY_BUFFER, buffers.stream);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(item.positions->size() * sizeof(glm::vec3)),
                         item.positions->data(), GL_STREAM_DRAW);
            glBindVertexArray(buffers.streamVao);
        } else {
            glBindVertexArray(buffers.vao);
        }
        return buffers.count;
    }

    void Evict(uint64_t frame) {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles, std::string& error) {
    const std::string version = gles ? "#version 300 es\n" : "#version 330 core\n";
    auto gpu = std::make_unique<Gpu>();
    gpu->lit = Link(version, kLitVertex, kLitFragment, "lit", error);
    if (!gpu->lit) return nullptr;
    gpu->sky = Link(version, kSkyVertex, kSkyFragment, "sky", error);
    if (!gpu->sky) return nullptr;
    auto& u = gpu->litUniform;
    GLuint p = gpu->lit;
    u.model = glGetUniformLocation(p, "uModel");
    u.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
    u.viewProjection = glGetUniformLocation(p, "uViewProjection");
    u.baseColor = glGetUniformLocation(p, "uBaseColor");
    u.toLight = glGetUniformLocation(p, "uToLight");
    u.lightColor = glGetUniformLocation(p, "uLightColor");
    u.ambientSky = glGetUniformLocation(p, "uAmbientSky");
    u.ambientGround = glGetUniformLocation(p, "uAmbientGround");
    u.fogColor = glGetUniformLocation(p, "uFogColor");
    u.fogRange = glGetUniformLocation(p, "uFogRange");
    u.cameraPosition = glGetUniformLocation(p, "uCameraPosition");
    u.unlit = glGetUniformLocation(p, "uUnlit");
    gpu->skyUniform.inverseViewProjection = glGetUniformLocation(gpu->sky, "uInverseViewProjection");
    gpu->skyUniform.skyColor = glGetUniformLocation(gpu->sky, "uSkyColor");
    gpu->skyUniform.horizonColor = glGetUniformLocation(gpu->sky, "uHorizonColor");
    u.lightViewProjection = glGetUniformLocation(p, "uLightViewProjection");
    u.shadowMap = glGetUniformLocation(p, "uShadowMap");
    u.shadowTexel = glGetUniformLocation(p, "uShadowTexel");
    // Core profiles draw nothing without a bound vertex array, even one with no attributes.
    glGenVertexArrays(1, &gpu->skyVao);

    gpu->shadow = Link(version, kShadowVertex, kShadowFragment, "shadow", error);
    if (!gpu->shadow) return nullptr;
    gpu->shadowModel = glGetUniformLocation(gpu->shadow, "uModel");
    gpu->shadowLightViewProjection = glGetUniformLocation(gpu->shadow, "uLightViewProjection");
    glGenTextures(1, &gpu->shadowMap);
    glBindTexture(GL_TEXTURE_2D, gpu->shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &gpu->shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu->shadowMap, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map cannot be drawn into (framebuffer status " + std::to_string(status) + ")";
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(gpu)));
}

GlRenderer::GlRenderer(std::unique_ptr<Gpu> gpu) : _gpu(std::move(gpu)) {}

GlRenderer::~GlRenderer() = default;

void GlRenderer::SetTarget(int drawableWidth, int drawableHeight, const Rect& gameArea) {
    _drawableWidth = std::max(drawableWidth, 1);
    _drawableHeight = std::max(drawableHeight, 1);
    _gameArea = gameArea;
}

void GlRenderer::Render(const World& world) {
    ++_frame;
    settings = RenderSettings::ForFrame();  // the level's sky, or the main camera's own
    DrawListBuilder::Build(world, _list);
    Submit();
    _gpu->Evict(_frame);
}

glm::mat4 GlRenderer::LightViewProjection() const {
    const DrawView& view = _list.view;
    glm::vec3 toScene = glm::normalize(settings.lightDirection);
    glm::vec3 forward = glm::vec3(glm::inverse(view.view) * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
    glm::vec3 focus = view.cameraPosition + forward * kShadowAhead;
    glm::vec3 up = std::abs(toScene.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    glm::mat4 lightView = glm::lookAt(focus - toScene * kShadowHalfDepth, focus, up);
    glm::mat4 box = glm::ortho(-kShadowHalfWidth, kShadowHalfWidth, -kShadowHalfWidth, kShadowHalfWidth, 0.0f,
                               2.0f * kShadowHalfDepth);
    glm::mat4 lightViewProjection = box * lightView;
    // Whole shadow-map texels from frame to frame, so edges do not crawl as the camera moves.
    float halfTexels = static_cast<float>(kShadowSize) * 0.5f;
    glm::vec2 origin = glm::vec2(lightViewProjection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) * halfTexels;
    glm::vec2 offset = (glm::round(origin) - origin) / halfTexels;
    return glm::translate(glm::mat4(1.0f), glm::vec3(offset, 0.0f)) * lightViewProjection;
}

void GlRenderer::DrawShadows(const glm::mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, _gpu->shadowFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(_gpu->shadow);
    glUniformMatrix4fv(_gpu->shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const DrawItem& item : _list.items) {
        if (!item.castShadows || Transparent(*item.material) || item.material->shader == "Unlit") continue;
        GLsizei count = _gpu->Bind(item, _frame);
        glUniformMatrix4fv(_gpu->shadowModel, 1, GL_FALSE, glm::value_ptr(item.world));
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Submit() {
    _drawCalls = 0;
    glm::mat4 lightViewProjection(1.0f);
    if (_list.view.hasCamera) {
        lightViewProjection = LightViewProjection();
        DrawShadows(lightViewProjection);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _drawableWidth, _drawableHeight);
    const glm::vec3& bars = settings.letterboxColor;
    glClearColor(bars.x, bars.y, bars.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    auto x = static_cast<GLint>(_gameArea.x), y = static_cast<GLint>(_gameArea.y);
    auto w = static_cast<GLsizei>(_gameArea.width), h = static_cast<GLsizei>(_gameArea.height);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const glm::vec3& horizon = settings.horizonColor;
    glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!_list.view.hasCamera) return;

    const DrawView& view = _list.view;
    glm::mat4 viewProjection = view.projection * view.view;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(_gpu->sky);
    glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(_gpu->skyUniform.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(_gpu->skyUniform.skyColor, 1, glm::value_ptr(settings.skyColor));
    glUniform3fv(_gpu->skyUniform.horizonColor, 1, glm::value_ptr(settings.horizonColor));
    glBindVertexArray(_gpu->skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;

    // Opaque items in list order, then see-through ones from the farthest to the nearest.
    _order.clear();
    size_t opaque = 0;
    for (size_t i = 0; i < _list.items.size(); ++i)
        if (!Transparent(*_list.items[i].material)) _order.push_back(i);
    opaque = _order.size();
    for (size_t i = 0; i < _list.items.size(); ++i)
        if (Transparent(*_list.items[i].material)) _order.push_back(i);
    auto depth = [&](size_t i) {
        return glm::length(glm::vec3(_list.items[i].world[3]) - view.cameraPosition);
    };
    std::sort(_order.begin() + static_cast<std::ptrdiff_t>(opaque), _order.end(),
              [&](size_t a, size_t b) { return depth(a) > depth(b); });

    const auto& u = _gpu->litUniform;
    glUseProgram(_gpu->lit);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glm::vec3 toLight = -glm::normalize(settings.lightDirection);
    glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(settings.lightColor));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(settings.ambientSky));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(settings.groundColor));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(settings.fogColor));
    float fogEnd = std::min(settings.fogEnd, view.farClip);
    glUniform2f(u.fogRange, std::min(settings.fogStart, fogEnd), fogEnd);
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _gpu->shadowMap);
    glUniform1i(u.shadowMap, 0);
    glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(kShadowSize));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Meshes are closed; both faces are drawn because a mirroring scale flips winding.
    glDisable(GL_CULL_FACE);
    for (size_t n = 0; n < _order.size(); ++n) {
        const DrawItem& item = _list.items[_order[n]];
        if (n == opaque) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
        }
        const Material& material = *item.material;
        if (n >= opaque) {
            if (material.shader == "Additive")
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        GLsizei count = _gpu->Bind(item, _frame);
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.world));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glm::vec4 colour = material.GetColor("_BaseColor");
        glUniform4fv(u.baseColor, 1, glm::value_ptr(colour));
        bool unlit = material.shader == "Unlit" || material.shader == "Additive";
        glUniform1i(u.unlit, unlit ? 1 : 0);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++_drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

unsigned GlRenderer::NamedTexture(const std::string&) const {
    return 0;
}

bool GlRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = static_cast<int>(_gameArea.width);
    height = static_cast<int>(_gameArea.height);
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(static_cast<GLint>(_gameArea.x), static_cast<GLint>(_gameArea.y), width, height, GL_RGBA,
                 GL_UNSIGNED_BYTE, rows.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL counts rows from the bottom; images from the top.
    rgba.resize(rows.size());
    size_t stride = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        const uint8_t* from = rows.data() + static_cast<size_t>(height - 1 - row) * stride;
        uint8_t* to = rgba.data() + static_cast<size_t>(row) * stride;
        std::copy(from, from + stride, to);
        for (size_t px = 3; px < stride; px += 4) to[px] = 255;
    }
    return true;
}

}  // namespace eng
