/*
 * Draws a frame's UI with OpenGL from the batch that UiListBuilder fills. Create compiles the one
 * shader program and sets up buffers and textures; Render then builds the batch, uploads what
 * changed and issues one draw call per non-empty command. All commands share the program and the
 * vertex layout, and differ in matrix, depth test, third texture and scissor rectangle. The calls
 * need a current GL context, and so does the destruction of the renderer.
 */
#include "engine/render/UiRenderer.h"

#include "engine/render/GlShaders.h"

#include "engine/core/Application.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace eng {

namespace {

// Written in the subset GLSL 330 core and GLSL ES 300 share; the version line is prepended.
const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aParams;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// Output is premultiplied by alpha. Texts: the field is 0.5 on the glyph's edge; the fill lies
// above it, the outline a band below it, the shadow a wider and softer band of the same.
const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vParams;
uniform sampler2D uSprites;
uniform sampler2D uFont;
uniform sampler2D uRaw;
out vec4 fragColor;
void main() {
    float mode = floor(vParams.x * 255.0 + 0.5);
    vec4 sprite = texture(uSprites, vUv);
    vec4 raw = texture(uRaw, vUv);
    float d = texture(uFont, vUv).r;
    float aa = max(fwidth(d) * 0.75, 0.0001);
    float outline = vParams.y * 0.5;
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (mode < 0.5) {
        fragColor = sprite * tint;
    } else if (mode < 1.5) {
        float fill = smoothstep(0.5 - aa, 0.5 + aa, d);
        float edge = smoothstep(0.5 - outline - aa, 0.5 - outline + aa, d);
        vec3 rgb = mix(vOutline.rgb, vColor.rgb, fill);
        float a = edge * mix(vOutline.a, vColor.a, fill);
        fragColor = vec4(rgb * a, a);
    } else if (mode < 2.5) {
        float soft = vParams.z * 0.5 + aa;
        float a = smoothstep(0.5 - outline - soft, 0.5 - outline + soft, d) * vColor.a;
        fragColor = vec4(vColor.rgb * a, a);
    } else if (mode < 3.5) {
        fragColor = vec4(raw.rgb, 1.0) * tint;
    } else {
        fragColor = raw * tint;
    }
}
)";

// Leaves the new texture bound, which Create uses to fill the last one. The linear minifying
// filter matters: GL's default expects mipmaps, and a texture with a single level would count as
// incomplete.
void Texture(GLuint& name) {
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// Owns the GL names, so they are released together with the renderer.
struct UiRenderer::Gpu {
    GLuint program = 0, vao = 0, vertices = 0, indices = 0;
    GLuint sprites = 0, font = 0, blank = 0;
    GLint matrix = -1;
    size_t vertexCapacity = 0, indexCapacity = 0;  // bytes
    // Starting values meant to differ from the atlases' versions, so that the first Upload sends
    // both.
    uint64_t spriteVersion = ~0ull, fontVersion = ~0ull;

    // GL ignores the name 0 when deleting, so this also works for a Gpu that Create gave up on
    // after a failed link.
    ~Gpu() {
        GLuint textures[] = {sprites, font, blank};
        glDeleteTextures(3, textures);
        GLuint buffers[] = {vertices, indices};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }
};

std::unique_ptr<UiRenderer> UiRenderer::Create(bool gles, std::string& error) {
    const std::string version = gles ? "#version 300 es\n" : "#version 330 core\n";
    auto gpu = std::make_unique<Gpu>();
    gpu->program = glsl::Link(version, kUiVertex, kUiFragment, "UI", error);
    if (!gpu->program) return nullptr;
    gpu->matrix = glGetUniformLocation(gpu->program, "uMatrix");
    // Sampler uniforms are set on the program in use and stay with it, so the units are assigned
    // once: sprites 0, font 1, render texture 2. Render binds to the same numbers.
    glUseProgram(gpu->program);
    glUniform1i(glGetUniformLocation(gpu->program, "uSprites"), 0);
    glUniform1i(glGetUniformLocation(gpu->program, "uFont"), 1);
    glUniform1i(glGetUniformLocation(gpu->program, "uRaw"), 2);
    glUseProgram(0);

    glGenVertexArrays(1, &gpu->vao);
    glGenBuffers(1, &gpu->vertices);
    glGenBuffers(1, &gpu->indices);
    // The vertex array records the attribute layout and the index buffer, so Render has to bind
    // just this one object to restore them.
    glBindVertexArray(gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertices);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // With a buffer bound, GL takes this pointer argument as a byte offset into it.
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Normalised bytes reach the shader as 0..1. That is why it multiplies the first params byte
    // by 255 and rounds to get the mode back.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, outline)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, params)));
    // The index buffer binding belongs to the vertex array, so it is made while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indices);
    glBindVertexArray(0);

    Texture(gpu->sprites);
    Texture(gpu->font);
    // Created last so that it is still bound for the image below. The shader samples all three
    // textures whatever the mode, and this texel fills the third unit for commands without a
    // texture.
    Texture(gpu->blank);
    const uint8_t black[4] = {0, 0, 0, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    glBindTexture(GL_TEXTURE_2D, 0);
    return std::unique_ptr<UiRenderer>(new UiRenderer(std::move(gpu)));
}

UiRenderer::UiRenderer(std::unique_ptr<Gpu> gpu) : _gpu(std::move(gpu)) {}

// Defined here, where Gpu is a complete type, as the unique_ptr's deleter requires.
UiRenderer::~UiRenderer() = default;

// Sends an atlas when its version differs from the one last sent, so unchanged frames cost two
// comparisons. It binds on the active texture unit and leaves nothing bound there, so it runs
// before Render binds its textures.
void UiRenderer::Upload() {
    // The font has one byte per pixel with tightly packed rows. Under GL's default alignment of 4,
    // a row of 510 bytes would be read as 512 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_gpu->spriteVersion != _sprites.Version()) {
        glBindTexture(GL_TEXTURE_2D, _gpu->sprites);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _sprites.Width(), _sprites.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, _sprites.Pixels().data());
        _gpu->spriteVersion = _sprites.Version();
    }
    if (_gpu->fontVersion != _font.Version()) {
        glBindTexture(GL_TEXTURE_2D, _gpu->font);
        // Without a font a single zero texel stands in, because the shader samples this unit for
        // sprites too.
        const uint8_t none = 0;
        if (_font.Loaded())
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _font.Width(), _font.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         _font.Pixels().data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
        _gpu->fontVersion = _font.Version();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Screen units are mapped onto gameArea, a rectangle in framebuffer pixels. World commands use the
// view's camera and the others an orthographic matrix over the screen.
void UiRenderer::Render(const World& world, const DrawView& view, const Rect& gameArea,
                        const UiListBuilder::TextureLookup& textures) {
    // Reset before the early return, so an empty frame reports zero calls. Such a frame also
    // leaves the GL state untouched.
    _drawCalls = 0;
    _builder.Build(world, view, _sprites, _font, textures, _batch);
    if (_batch.Indices().empty()) return;
    Upload();

    glBindVertexArray(_gpu->vao);
    const size_t vertexBytes = _batch.Vertices().size() * sizeof(UiVertex);
    const size_t indexBytes = _batch.Indices().size() * sizeof(uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, _gpu->vertices);
    // Grows by half more than needed, so a slowly growing UI doesn't reallocate every frame: 1000
    // bytes reserve 1500. The buffer never shrinks, and the data always goes in through the
    // partial update below.
    if (vertexBytes > _gpu->vertexCapacity) {
        _gpu->vertexCapacity = vertexBytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_gpu->vertexCapacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), _batch.Vertices().data());
    // Comes after the vertex array is bound, since this binding is stored in it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _gpu->indices);
    if (indexBytes > _gpu->indexCapacity) {
        _gpu->indexCapacity = indexBytes * 3 / 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_gpu->indexCapacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), _batch.Indices().data());

    const auto x = static_cast<GLint>(gameArea.x), y = static_cast<GLint>(gameArea.y);
    const auto w = static_cast<GLsizei>(gameArea.width), h = static_cast<GLsizei>(gameArea.height);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The shader's output is already multiplied by alpha, so the source factor is one; using the
    // source alpha would darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Mirrored scales and clockwise radial fills produce clockwise triangles, which culling could
    // remove.
    glDisable(GL_CULL_FACE);
    // World sprites are tested against the scene's depth but don't write any, so the transparent
    // parts of their quads can't hide what is drawn later.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(_gpu->program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _gpu->sprites);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _gpu->font);

    // At least 1, so that the matrix and the scale factors below never divide by zero.
    const float screenW = static_cast<float>(std::max(Screen::width(), 1));
    const float screenH = static_cast<float>(std::max(Screen::height(), 1));
    const glm::mat4 overlay = glm::ortho(0.0f, screenW, 0.0f, screenH, -1.0f, 1.0f);
    const glm::mat4 camera = view.projection * view.view;
    // Pixels per screen unit: a game area 1920 wide showing 960 units gives 2.
    const float sx = gameArea.width / screenW, sy = gameArea.height / screenH;
    // Matches neither state, so the first command drawn sets the matrix and the depth test
    // whatever was active before.
    int matrixState = -1;
    for (const UiDrawCommand& command : _batch.Commands()) {
        if (command.indexCount == 0) continue;
        int wanted = command.world ? 1 : 0;
        if (wanted != matrixState) {
            glUniformMatrix4fv(_gpu->matrix, 1, GL_FALSE, glm::value_ptr(command.world ? camera : overlay));
            if (command.world)
                glEnable(GL_DEPTH_TEST);
            else
                glDisable(GL_DEPTH_TEST);
            matrixState = wanted;
        }
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, command.texture ? command.texture : _gpu->blank);
        if (command.clip) {
            // Rounds outwards so that partly covered pixels stay visible: at one pixel per unit
            // and no offset, x 10.3 with width 20.4 becomes 10 to 31.
            auto x0 = static_cast<GLint>(std::floor(gameArea.x + command.clipRect.x * sx));
            auto y0 = static_cast<GLint>(std::floor(gameArea.y + command.clipRect.y * sy));
            auto x1 = static_cast<GLint>(
                std::ceil(gameArea.x + (command.clipRect.x + command.clipRect.width) * sx));
            auto y1 = static_cast<GLint>(
                std::ceil(gameArea.y + (command.clipRect.y + command.clipRect.height) * sy));
            // A mask may reach past the game area, and drawing must not spill into the borders
            // around it.
            x0 = std::max(x0, x);
            y0 = std::max(y0, y);
            x1 = std::min(x1, x + w);
            y1 = std::min(y1, y + h);
            // GL rejects negative sizes and would keep the previous scissor. A mask wholly outside
            // the area therefore gets size 0, which hides its content.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glScissor(x, y, w, h);
        }
        // The offset is in bytes: a first index of 6 becomes 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
        ++_drawCalls;
    }
    // Puts back the state that later passes may trip over. The depth mask in particular also
    // governs clearing, so a depth clear would do nothing while it is off. The scissor test stays
    // enabled, with its rectangle back on the full game area.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glScissor(x, y, w, h);
}

}  // namespace eng
