/*
 * Turns a World into one picture with GL calls and keeps what is needed to read that picture back.
 * Render builds _list, and the passes that follow read their items, views and particles from it.
 * RenderView serves both kinds of view: index 0 is the window, index i + 1 the render texture at
 * _list.textures[i]. It sorts item indices into _order, which SubmitItems walks and SubmitItem
 * turns into uniforms and a draw call. _frame is the shared clock: caches are stamped and evicted
 * by it, and a render texture counts as current while its drawnFrame equals it.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/World.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlParticles.h"
#include "engine/render/GlPictures.h"
#include "engine/render/GlShaders.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/ui/RawImage.h"

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Texels along each side of the square shadow map. The box is 44 m wide, so one texel covers 44 /
// 2048, about 2.1 cm; a wider box makes shadow edges coarser unless this grows with it.
constexpr GLsizei kShadowSize = 2048;
// The shadowed box around the camera's focus, in metres: half its width and half its depth.
constexpr float kShadowHalfWidth = 22.0f;
constexpr float kShadowHalfDepth = 80.0f;
// How far ahead of the camera the shadowed box is centred.
constexpr float kShadowAhead = 14.0f;
// What a lit material draws with where it names no value of its own.
constexpr float kDefaultRim = 0.12f;

// Decides which half of the draw order an item joins and whether it may cast a shadow. The limit
// sits just under 1 so that an alpha a rounding error short of 1 still counts as opaque; 0.99 is
// already see-through. An additive material is see-through whatever its alpha.
bool Transparent(const Material& material) {
    return material.shader == "Additive" || material.GetColor("_BaseColor").w < 0.999f;
}

// The material must not be null. See-through items are left out because a depth map can only
// record full cover: a pane at alpha 0.2 would throw as dark a shadow as a wall.
bool CastsShadow(const DrawItem& item) {
    const std::string& shader = item.material->shader;
    return item.castShadows && !Transparent(*item.material) && shader != "Unlit" && shader != "XRayBone";
}

// Clip planes of a view, for bounds tests. GLM stores columns, so the transpose makes m[i] a row
// of the matrix. A point is inside while -w <= x <= w, which gives row 3 + row 0 >= 0 on the left
// and row 3 - row 0 >= 0 on the right; y and z follow the same way. The planes are not normalised,
// so a dot product with one gives the side, not a distance in metres.
std::array<glm::vec4, 6> Planes(const glm::mat4& viewProjection) {
    glm::mat4 m = glm::transpose(viewProjection);
    return {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
}

}  // namespace

// What differs between drawing into the window and into a texture. The defaults mean no shadows,
// and texture views rely on that.
struct GlRenderer::Pass {
    GLint x = 0, y = 0;
    GLsizei width = 1, height = 1;
    glm::mat4 lightViewProjection{1.0f};
    bool shadows = false;
};

// Owns the GL objects, so it must be destroyed while the context is still current. Keeping it in
// this source file spares users of the header from including GL.
struct GlRenderer::Gpu {
    struct LitUniforms {
        // Create fills these by position. The order here and the order of its at(...) list must
        // change together: every field is a GLint, so a swap compiles and sends values to the
        // wrong uniforms.
        GLint model, normalMatrix, viewProjection, lightViewProjection, shadowMap, shadowTexel, shadows,
            baseColor, tint, toLight, lightColor, ambientSky, ambientGround, fogColor, fogRange, cameraPosition,
            unlit, pattern, patternSpace, patternScale, secondColor, rim, gloss, cutout, viewport;
    };
    // Filled by position in Create, like the lit set.
    struct XRayUniforms {
        GLint model, normalMatrix, viewProjection, baseColor, bone, cameraPosition, toLight;
    };
    // A render texture with the depth buffer it is drawn with.
    struct Target {
        std::string name;
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        // Set by DrawTextureViews once the picture is finished. Render counts from 1, so 0 means
        // not drawn yet.
        uint64_t drawnFrame = 0;
        uint64_t shownFrame = 0;  // the last frame the interface asked for it
    };

    GlMeshCache meshes;
    GlPictures pictures;
    std::unique_ptr<GlParticles> particles;
    GLuint lit = 0, xRay = 0, sky = 0, skyVao = 0;
    GLuint shadow = 0, shadowMap = 0, shadowFbo = 0;
    GLint shadowModel = -1, shadowLightViewProjection = -1;
    LitUniforms litUniform{};
    XRayUniforms xRayUniform{};
    struct {
        GLint inverseViewProjection, skyColor, horizonColor;
    } skyUniform{};
    std::vector<Target> targets;

    // This also runs when Create gives up halfway. Names not made by then are still 0, and GL
    // ignores a delete of 0.
    ~Gpu() {
        for (Target& t : targets) Release(t);
        glDeleteVertexArrays(1, &skyVao);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowMap);
        glDeleteProgram(shadow);
        glDeleteProgram(lit);
        glDeleteProgram(xRay);
        glDeleteProgram(sky);
    }

    // Zeroing the names makes a second call harmless, and lets NamedTexture and ReadTexture tell
    // that there is no picture behind the entry.
    static void Release(Target& t) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        t.fbo = t.color = t.depth = 0;
    }

    // The render texture of that name at that size, made (or remade) as needed; null when the
    // driver cannot draw into it.
    Target* TargetFor(const std::string& name, int width, int height) {
        Target* target = nullptr;
        for (Target& t : targets)
            if (t.name == name) target = &t;
        if (target && target->width == width && target->height == height) return target;
        if (!target) {
            // Growing the vector can move its elements, so a Target pointer from an earlier call
            // must not be held across this one.
            targets.push_back(Target{name, 0, 0, 0, 0, 0, 0});
            target = &targets.back();
        }
        // A new entry has only zero names here, so this matters when the size changed. The frame
        // stamps are kept, so a resized texture is still known to be on show.
        Release(*target);
        target->width = width;
        target->height = height;
        glGenTextures(1, &target->color);
        glBindTexture(GL_TEXTURE_2D, target->color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has one level. GL's default minifying filter expects mipmaps and would leave
        // it incomplete, so a plain filter has to be set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &target->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &target->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // A half-made target is taken apart at once, and the caller skips the view for this frame.
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            Release(*target);
            return nullptr;
        }
        return target;
    }

    const Target* Find(const std::string& name) const {
        for (const Target& t : targets)
            if (t.name == name) return &t;
        return nullptr;
    }
    Target* Find(const std::string& name) {
        for (Target& t : targets)
            if (t.name == name) return &t;
        return nullptr;
    }
};

// Builds in order of dependence and stops at the first failure. The unique_ptr then frees whatever
// was already made, so an early return needs no cleanup of its own.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool gles, std::string& error) {
    // GLSL wants the version line ahead of everything else, so it is handed over separately and
    // the shader bodies can be shared by both kinds of context.
    const std::string version = gles ? "#version 300 es\n" : "#version 330 core\n";
    auto gpu = std::make_unique<Gpu>();
    gpu->lit = glsl::Link(version, glsl::kMeshVertex, glsl::kLitFragment, "lit", error);
    if (!gpu->lit) return nullptr;
    gpu->xRay = glsl::Link(version, glsl::kMeshVertex, glsl::kXRayFragment, "x-ray", error);
    if (!gpu->xRay) return nullptr;
    gpu->sky = glsl::Link(version, glsl::kSkyVertex, glsl::kSkyFragment, "sky", error);
    if (!gpu->sky) return nullptr;
    gpu->shadow = glsl::Link(version, glsl::kShadowVertex, glsl::kShadowFragment, "shadow", error);
    if (!gpu->shadow) return nullptr;
    gpu->particles = GlParticles::Create(version, error);
    if (!gpu->particles) return nullptr;

    GLuint p = gpu->lit;
    // Captures p by reference: assigning gpu->xRay to p further down redirects the same lookup to
    // the other program. A name the linker dropped gives -1, which glUniform calls ignore.
    auto at = [&p](const char* name) { return glGetUniformLocation(p, name); };
    gpu->litUniform = {at("uModel"),          at("uNormalMatrix"),  at("uViewProjection"), at("uLightViewProjection"),
                       at("uShadowMap"),      at("uShadowTexel"),   at("uShadows"),        at("uBaseColor"),
                       at("uTint"),           at("uToLight"),       at("uLightColor"),     at("uAmbientSky"),
                       at("uAmbientGround"),  at("uFogColor"),      at("uFogRange"),       at("uCameraPosition"),
                       at("uUnlit"),          at("uPattern"),       at("uPatternSpace"),   at("uPatternScale"),
                       at("uSecondColor"),    at("uRim"),           at("uGloss"),          at("uCutout"),
                       at("uViewport")};
    p = gpu->xRay;
    gpu->xRayUniform = {at("uModel"),     at("uNormalMatrix"),   at("uViewProjection"), at("uBaseColor"),
                        at("uBone"),      at("uCameraPosition"), at("uToLight")};
    gpu->skyUniform.inverseViewProjection = glGetUniformLocation(gpu->sky, "uInverseViewProjection");
    gpu->skyUniform.skyColor = glGetUniformLocation(gpu->sky, "uSkyColor");
    gpu->skyUniform.horizonColor = glGetUniformLocation(gpu->sky, "uHorizonColor");
    // Core profiles draw nothing without a bound vertex array, even one with no attributes.
    glGenVertexArrays(1, &gpu->skyVao);

    gpu->shadowModel = glGetUniformLocation(gpu->shadow, "uModel");
    gpu->shadowLightViewProjection = glGetUniformLocation(gpu->shadow, "uLightViewProjection");
    glGenTextures(1, &gpu->shadowMap);
    glBindTexture(GL_TEXTURE_2D, gpu->shadowMap);
    // OpenGL ES accepts 24-bit depth only with this matching format and type, so the three
    // arguments belong together.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the result of a depth comparison instead of the stored depth: 1 where
    // the reference is less than or equal to the stored value, meaning nothing nearer to the light
    // covers the point. The shader has to read it through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &gpu->shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu->shadowMap, 0);
    // This framebuffer has depth but no colour. Desktop GL can call it incomplete unless drawing
    // and reading of colour are both turned off. The array form is used because ES has no
    // glDrawBuffer.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map cannot be drawn into (framebuffer status " + std::to_string(status) + ")";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(std::move(gpu)));
    renderer->_ui = UiRenderer::Create(gles, error);
    if (!renderer->_ui) return nullptr;
    // Must come after the programs, the shadow framebuffer and the particles exist, since it draws
    // with all of them.
    renderer->WarmUp();
    return renderer;
}

GlRenderer::GlRenderer(std::unique_ptr<Gpu> gpu) : _gpu(std::move(gpu)) {}

// Defined here because Gpu is complete in this file and not in the header; unique_ptr needs the
// full type to delete it.
GlRenderer::~GlRenderer() = default;

// Fills _list by hand instead of from a World, then runs the normal passes on it. Five materials
// times three mesh variants give 15 items: a plain mesh, one with vertex colours and one with its
// positions supplied separately. A new shader name or vertex layout needs an entry here to be
// prepared as well.
void GlRenderer::WarmUp() {
    static const char* const kWarmUp = "warm-up";
    auto mesh = ProceduralMesh::Box();
    std::shared_ptr<const Mesh> plain = mesh;
    auto coloured = std::make_shared<Mesh>(*mesh);
    coloured->colors.assign(coloured->positions.size(), glm::vec4(1.0f));
    std::vector<glm::vec3> blended = mesh->positions;
    std::vector<Material> materials(5);
    // Alpha 0.5 takes this copy of the default material through the blended half of RenderView,
    // while materials[0] is left as constructed.
    materials[1].SetColor("_BaseColor", glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    materials[2].shader = "Additive";
    materials[3].shader = "XRayBone";
    materials[4].shader = "Unlit";

    _list.Clear();
    DrawView& view = _list.view;
    view.hasCamera = true;
    view.view = glm::lookAt(glm::vec3(0.0f, 0.0f, -3.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    view.projection = glm::perspective(1.0f, 1.0f, 0.1f, 10.0f);
    view.cameraPosition = glm::vec3(0.0f, 0.0f, -3.0f);
    // Copied after the camera fields are set, so it inherits them. The X-ray style makes this view
    // use the X-ray program, while the main view covers the lit one.
    DrawView texture = view;
    texture.style = CameraStyle::XRay;
    texture.clearFlags = CameraClearFlags::SolidColor;
    texture.target = kWarmUp;
    texture.width = texture.height = 8;
    _list.textures.push_back(texture);
    for (size_t i = 0; i < materials.size(); ++i) {
        for (int variant = 0; variant < 3; ++variant) {
            eng::DrawItem item;
            item.mesh = variant == 1 ? std::shared_ptr<const Mesh>(coloured) : plain;
            item.positions = variant == 2 ? &blended : nullptr;
            item.material = &materials[i];
            item.views = 3;
            item.boundsExtent = glm::vec3(1.0f);
            _list.items.push_back(item);
        }
    }
    // One particle of each blend kind. They are drawn by the main view below, as the X-ray view
    // leaves particles out.
    for (bool additive : {false, true}) {
        ParticleDraw particle;
        particle.size = 0.5f;
        particle.additive = additive;
        _list.particles.push_back(particle);
    }
    _frame = 1;
    _gpu->meshes.Bind(_list.items[0], _frame);
    DrawTextureViews();
    Pass pass;
    pass.lightViewProjection = LightViewProjection();
    pass.shadows = true;
    DrawShadows(pass.lightViewProjection);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    pass.width = pass.height = 8;
    glViewport(0, 0, 8, 8);
    RenderView(0, pass);
    // In the window's own picture too, which may be stored differently from a render texture.
    glFinish();

    for (auto it = _gpu->targets.begin(); it != _gpu->targets.end(); ++it) {
        if (it->name != kWarmUp) continue;
        // Target has no destructor, so its GL objects must be released before the entry is erased.
        // The break is needed too, because erase invalidates the iterator.
        Gpu::Release(*it);
        _gpu->targets.erase(it);
        break;
    }
    // The items point at materials and blended, which are locals, so they must be gone from the
    // list before this function returns.
    _list.Clear();
    // Passes a frame number far ahead, 100001 against the 1 the meshes were bound with, so that
    // they count as long unused.
    _gpu->meshes.Evict(_frame + 100000);
    // Back to zero, so the first real frame is number 1 and the counters say nothing of the
    // warm-up.
    _frame = 0;
    _drawCalls = 0;
    _triangles = 0;
}

// Call again whenever the window changes size; Render uses the stored values. Sizes are raised to
// at least 1, so a window reported as 0 by 600 is kept as 1 by 600.
void GlRenderer::SetTarget(int drawableWidth, int drawableHeight, const Rect& gameArea) {
    _drawableWidth = std::max(drawableWidth, 1);
    _drawableHeight = std::max(drawableHeight, 1);
    _gameArea = gameArea;
}

void GlRenderer::Render(const World& world) {
    // Returns before _frame moves on, so the list, the counters and the current render textures
    // stay those of the last frame drawn.
    if (!drawing) return;
    ++_frame;
    _drawCalls = 0;
    _triangles = 0;
    // Replaced on each drawn frame, so a value assigned to settings from outside lasts only until
    // this line.
    settings = RenderSettings::ForFrame();  // the level's sky, or the main camera's own
    DrawListBuilder::Build(world, _list);
    // Runs for the whole list, seen or not, whereas Bind is reached only by items that pass
    // culling.
    for (const DrawItem& item : _list.items) _gpu->meshes.Keep(item, _frame);
    // Meshes without vertex colours draw white through a constant attribute.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    // Comes before the interface because its images look these textures up by name, and
    // NamedTexture accepts only pictures drawn in the current frame.
    DrawTextureViews();

    // Without a camera the pass keeps shadows off; RenderView then paints black and returns, and
    // the interface is still drawn over it.
    Pass pass;
    if (_list.view.hasCamera) {
        pass.lightViewProjection = LightViewProjection();
        pass.shadows = true;
        DrawShadows(pass.lightViewProjection);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor box but not the viewport. Render leaves the scissor test on after
    // setting it below, so without this the letterbox bars might not be cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _drawableWidth, _drawableHeight);
    const glm::vec3& bars = settings.letterboxColor;
    glClearColor(bars.x, bars.y, bars.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    pass.x = static_cast<GLint>(_gameArea.x);
    pass.y = static_cast<GLint>(_gameArea.y);
    pass.width = static_cast<GLsizei>(_gameArea.width);
    pass.height = static_cast<GLsizei>(_gameArea.height);
    glViewport(pass.x, pass.y, pass.width, pass.height);
    // Now the scissor is wanted: RenderView clears again in its own background colour, and this
    // keeps that colour out of the bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.x, pass.y, pass.width, pass.height);
    RenderView(0, pass);
    _ui->Render(world, _list.view, _gameArea, [this](const RawImage& raw) {
        if (raw.picture) return _gpu->pictures.Texture(raw.texture, raw.picture, _frame);
        // The stamp is made even when the texture has no picture this frame. It is the request
        // that gets a view with onlyWhenShown drawn in the next one.
        if (Gpu::Target* target = _gpu->Find(raw.texture)) target->shownFrame = _frame;
        return NamedTexture(raw.texture);
    });
    // Eviction waits until the last draw of the frame, so nothing still to be used can be dropped.
    _gpu->meshes.Evict(_frame);
    _gpu->pictures.Evict(_frame);
}

glm::mat4 GlRenderer::LightViewProjection() const {
    const eng::DrawView& view = _list.view;
    // lightDirection points from the light towards the scene and must not have zero length, which
    // cannot be normalised.
    glm::vec3 toScene = glm::normalize(settings.lightDirection);
    // The camera looks down -Z in its own space. With w = 0 the inverse view turns that direction
    // into world space without adding the camera's position.
    glm::vec3 forward = glm::vec3(glm::inverse(view.view) * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
    glm::vec3 focus = view.cameraPosition + forward * kShadowAhead;
    // lookAt needs an up vector that is not parallel to the line of sight. Light straight down,
    // (0, -1, 0), has |y| = 1, above 0.99, so Z is used instead of Y.
    glm::vec3 up = std::abs(toScene.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The light's eye sits 80 m back from the focus and the box is 160 m deep, so casters up to 80
    // m on either side of the focus along the light are kept.
    glm::mat4 lightView = glm::lookAt(focus - toScene * kShadowHalfDepth, focus, up);
    glm::mat4 box = glm::ortho(-kShadowHalfWidth, kShadowHalfWidth, -kShadowHalfWidth, kShadowHalfWidth, 0.0f,
                               2.0f * kShadowHalfDepth);
    glm::mat4 lightViewProjection = box * lightView;
    // Whole shadow-map texels from frame to frame, so edges do not crawl as the camera moves.
    float halfTexels = static_cast<float>(kShadowSize) * 0.5f;
    // Clip space is 2 wide for 2048 texels, so multiplying by 1024 gives the world origin's place
    // in texels. An origin at x = 0.3 lands on 307.2, rounds to 307, and the offset is -0.2 /
    // 1024, about -0.0002. The shift is at most half a texel each way.
    glm::vec2 origin = glm::vec2(lightViewProjection * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)) * halfTexels;
    glm::vec2 offset = (glm::round(origin) - origin) / halfTexels;
    // Multiplied from the left, so the shift happens after projection, in the units offset was
    // worked out in. Its z is 0, which leaves depths alone.
    return glm::translate(glm::mat4(1.0f), glm::vec3(offset, 0.0f)) * lightViewProjection;
}

void GlRenderer::DrawShadows(const glm::mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, _gpu->shadowFbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear skips the depth buffer while depth writes are off, so this has to precede the clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(_gpu->shadow);
    glUniformMatrix4fv(_gpu->shadowLightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // A DrawView used for its planes alone, so that Sees can cull against the light's box. The
    // camera's own planes would be wrong here: an item just out of the picture can still throw a
    // shadow into it.
    eng::DrawView light;
    light.planes = Planes(lightViewProjection);
    // Only what the main camera draws throws a shadow in its view.
    const uint32_t mask = _list.view.cullingMask;
    for (const eng::DrawItem& item : _list.items) {
        // The & 31 keeps the shift within 32 bits, where a larger one would be undefined. With
        // mask 0b101, layer 2 is kept and layer 1 is skipped.
        if (!CastsShadow(item) || !((mask >> (item.layer & 31)) & 1u)) continue;
        if (!light.Sees(item.boundsCenter, item.boundsExtent)) continue;
        // Bind leaves the item's vertex array current and returns where its indices start, which
        // glDrawElements takes as an offset into the bound index buffer.
        const void* first = _gpu->meshes.Bind(item, _frame);
        glUniformMatrix4fv(_gpu->shadowModel, 1, GL_FALSE, glm::value_ptr(item.world));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.IndexCount()), GL_UNSIGNED_INT, first);
        ++_drawCalls;
        _triangles += item.IndexCount() / 3;
    }
    // Left on, the offset would push back the surfaces of the views drawn next.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::DrawTextureViews() {
    for (size_t i = 0; i < _list.textures.size(); ++i) {
        const eng::DrawView& view = _list.textures[i];
        // Asked for before the check on showing, so that the entry exists even for a view that is
        // skipped. The interface stamps shownFrame on that entry, and without it a view drawn only
        // when shown could not be noticed again.
        Gpu::Target* target = _gpu->TargetFor(view.target, view.width, view.height);
        if (!target) continue;
        // The interface runs after this, so its latest request is from the frame before. Asked for
        // in frame 10, the view is drawn in frame 11, as 10 + 1 < 11 is false; if frame 11 does
        // not ask, frame 12 skips it.
        if (view.onlyWhenShown && target->shownFrame + 1 < _frame) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        // Shadows stay off because the shadow map is filled after these views and is fitted to the
        // main camera.
        Pass pass;
        pass.width = target->width;
        pass.height = target->height;
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, pass.width, pass.height);
        // Index 0 is the main view, so texture i is view i + 1, the same numbering SeenBy expects.
        RenderView(static_cast<int>(i) + 1, pass);
        target->drawnFrame = _frame;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Expects the caller to have bound the framebuffer and set the viewport; it changes neither.
void GlRenderer::RenderView(int viewIndex, const Pass& pass) {
    const eng::DrawView& view = _list.View(viewIndex);
    const bool xRay = view.style == CameraStyle::XRay;
    if (!view.hasCamera || view.clearFlags == CameraClearFlags::SolidColor) {
        // With no camera yet (the first frame, before any scene is up) the picture is black.
        glm::vec4 c = view.hasCamera ? view.backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        // A picture drawn into a texture keeps its background's alpha, so a see-through one lets
        // the screen behind it show round what it draws; the screen itself is always opaque.
        glClearColor(c.x, c.y, c.z, viewIndex > 0 ? c.w : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!view.hasCamera) return;
    } else {
        const glm::vec3& horizon = settings.horizonColor;
        glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glm::mat4 viewProjection = view.projection * view.view;
    if (view.clearFlags == CameraClearFlags::Skybox) {
        // The sky neither tests nor writes depth, so every item drawn later covers it however far
        // away it is.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glUseProgram(_gpu->sky);
        // Takes clip-space points back to the world, which is how a pixel of the sky can be given
        // a viewing direction.
        glm::mat4 inverse = glm::inverse(viewProjection);
        glUniformMatrix4fv(_gpu->skyUniform.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
        glUniform3fv(_gpu->skyUniform.skyColor, 1, glm::value_ptr(settings.skyColor));
        glUniform3fv(_gpu->skyUniform.horizonColor, 1, glm::value_ptr(settings.horizonColor));
        glBindVertexArray(_gpu->skyVao);
        // The bound vertex array has no attributes, so the vertex shader places the three corners
        // itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++_drawCalls;
        ++_triangles;
    }

    // Opaque items in list order, then see-through ones from the farthest to the nearest. In the
    // X-ray look only the bones are opaque.
    // Room for as many items as the list has room for: a view that sees more of them than any view
    // before grows nothing in the middle of a fall.
    _order.clear();
    _order.reserve(_list.items.capacity());
    _depth.reserve(_list.items.capacity());
    // Indexed by item, not by place in _order. Slots of opaque or unseen items may hold distances
    // from another view; the sort does not read them.
    _depth.resize(_list.items.size());
    auto seeThrough = [&](const eng::DrawItem& item) {
        return xRay ? item.material->shader != "XRayBone" : Transparent(*item.material);
    };
    // Two walks over the list put the opaque items in front. With item 0 glass at 5 m, item 1
    // solid and item 2 glass at 9 m, _order becomes 1, 0, 2, and the sort of the tail makes it 1,
    // 2, 0.
    for (size_t i = 0; i < _list.items.size(); ++i)
        if (_list.items[i].SeenBy(viewIndex) && !seeThrough(_list.items[i])) _order.push_back(i);
    const size_t opaque = _order.size();
    for (size_t i = 0; i < _list.items.size(); ++i) {
        const eng::DrawItem& item = _list.items[i];
        if (!item.SeenBy(viewIndex) || !seeThrough(item)) continue;
        // One distance per item, measured to the centre of its bounds.
        _depth[i] = glm::length(item.boundsCenter - view.cameraPosition);
        _order.push_back(i);
    }
    // Sorting starts at the opaque count, so solid items keep list order. Items at equal distance
    // may come out either way round, since std::sort is not stable.
    std::sort(_order.begin() + static_cast<std::ptrdiff_t>(opaque), _order.end(),
              [&](size_t a, size_t b) { return _depth[a] > _depth[b]; });

    glm::vec3 toLight = -glm::normalize(settings.lightDirection);
    if (xRay) {
        const auto& u = _gpu->xRayUniform;
        glUseProgram(_gpu->xRay);
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
        glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
    } else {
        const auto& u = _gpu->litUniform;
        glUseProgram(_gpu->lit);
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(u.toLight, 1, glm::value_ptr(toLight));
        glUniform3fv(u.lightColor, 1, glm::value_ptr(settings.lightColor));
        glUniform3fv(u.ambientSky, 1, glm::value_ptr(settings.ambientSky));
        glUniform3fv(u.ambientGround, 1, glm::value_ptr(settings.groundColor));
        // Distant items fade into what is behind them: the sky's fog colour when there is a sky,
        // otherwise the plain background.
        glm::vec3 fog = view.clearFlags == CameraClearFlags::Skybox ? settings.fogColor
                                                                    : glm::vec3(view.backgroundColor);
        glUniform3fv(u.fogColor, 1, glm::value_ptr(fog));
        // Fog must be complete by the far plane, or items would be cut off there in plain sight.
        // With fog from 30 to 200 and a far plane at 60, the range sent is 30 to 60. The start is
        // also held at or below the end.
        float fogEnd = std::min(settings.fogEnd, view.farClip);
        glUniform2f(u.fogRange, std::min(settings.fogStart, fogEnd), fogEnd);
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.cameraPosition));
        glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(pass.lightViewProjection));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _gpu->shadowMap);
        // A sampler takes the number of a texture unit, not a texture name; 0 matches GL_TEXTURE0
        // above.
        glUniform1i(u.shadowMap, 0);
        glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(kShadowSize));
        glUniform1i(u.shadows, pass.shadows ? 1 : 0);
        glUniform4f(u.viewport, static_cast<float>(pass.x), static_cast<float>(pass.y),
                    static_cast<float>(pass.width), static_cast<float>(pass.height));
    }

    // The state is set in full because the sky pass has just turned depth testing and writing off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Meshes are closed; both faces are drawn because a mirroring scale flips winding.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    SubmitItems(0, opaque, xRay, false);
    glEnable(GL_BLEND);
    // See-through items still test depth, so solid ones hide them, but they do not write it;
    // otherwise one could block another that should show through it.
    glDepthMask(GL_FALSE);
    SubmitItems(opaque, _order.size(), xRay, true);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes have to be on again before the next view, whose glClear would otherwise leave
    // old depths in place.
    glDepthMask(GL_TRUE);
    // The particles come last so that they blend over everything already drawn, and the X-ray look
    // goes without them.
    if (!xRay) _drawCalls += _gpu->particles->Draw(_list.particles, view);
}

void GlRenderer::SubmitItems(size_t from, size_t to, bool xRay, bool blended) {
    for (size_t n = from; n < to; ++n) {
        const eng::DrawItem& item = _list.items[_order[n]];
        // Chosen per item because sorting by distance mixes both kinds. At alpha 0.5 an additive
        // item adds half its colour to an untouched background; an ordinary one mixes half its
        // colour with half the background.
        if (blended) {
            if (item.material->shader == "Additive")
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            else
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        SubmitItem(item, xRay);
    }
}

// glUniform calls write to the program in use, so RenderView must already have selected the one
// that matches xRay.
void GlRenderer::SubmitItem(const eng::DrawItem& item, bool xRay) {
    const Material& material = *item.material;
    const void* first = _gpu->meshes.Bind(item, _frame);
    // Normals need the inverse transpose to stay at right angles to a stretched surface: a scale
    // of 2 along x multiplies their x by 0.5. Taking the 3x3 part drops the translation.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
    glm::vec4 colour = material.GetColor("_BaseColor");
    if (xRay) {
        const auto& u = _gpu->xRayUniform;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.world));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(u.baseColor, 1, glm::value_ptr(colour));
        glUniform1i(u.bone, material.shader == "XRayBone" ? 1 : 0);
    } else {
        const auto& u = _gpu->litUniform;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.world));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(u.baseColor, 1, glm::value_ptr(colour));
        glUniform1f(u.tint, item.tint);
        bool unlit = material.shader == "Unlit" || material.shader == "Additive";
        glUniform1i(u.unlit, unlit ? 1 : 0);
        // Materials hold numbers as floats; the cast drops the fraction, so 2.9 selects pattern 2.
        glUniform1i(u.pattern, static_cast<GLint>(material.GetFloat("_Pattern")));
        glUniform1i(u.patternSpace, static_cast<GLint>(material.GetFloat("_PatternSpace")));
        glUniform1f(u.patternScale, material.GetFloat("_PatternScale", 1.0f));
        // With no second colour set, the pattern uses a darker shade of the first: (1.0, 0.5, 0.2)
        // gives (0.7, 0.35, 0.14), with alpha 1.
        glm::vec4 second = material.GetColor("_SecondColor", glm::vec4(glm::vec3(colour) * 0.7f, 1.0f));
        glUniform4fv(u.secondColor, 1, glm::value_ptr(second));
        glUniform1f(u.rim, material.GetFloat("_Rim", kDefaultRim));
        glUniform1f(u.gloss, material.GetFloat("_Gloss", 0.0f));
        float cutout = material.GetFloat("_CutoutSize");
        glm::vec4 centre = material.GetVector("_CutoutPos");
        // Packed into one vector: the centre in x and y, the size in z and the falloff in w.
        glUniform4f(u.cutout, centre.x, centre.y, cutout, material.GetFloat("_FalloffSize"));
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.IndexCount()), GL_UNSIGNED_INT, first);
    ++_drawCalls;
    _triangles += item.IndexCount() / 3;
}

// A picture left from an earlier frame is treated as missing, so a view that stopped being drawn
// does not freeze on screen. Callers must accept 0.
unsigned GlRenderer::NamedTexture(const std::string& name) const {
    const Gpu::Target* target = _gpu->Find(name);
    return target && target->color && target->drawnFrame == _frame ? target->color : 0;
}

namespace {

// Reads a rectangle of the bound framebuffer into top-down RGBA rows with alpha forced to 1.
bool ReadRows(GLint x, GLint y, int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    // The factors are widened before multiplying, so a large picture does not overflow int.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // GL keeps errors until they are read. Older ones are drained first, so that the check after
    // glReadPixels speaks of this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // rgba is resized after this check, so a failed read leaves the caller's buffer as it was.
    if (glGetError() != GL_NO_ERROR) return false;
    // GL counts rows from the bottom; images from the top.
    rgba.resize(rows.size());
    size_t stride = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // In a picture 4 rows high, row 0 of the result comes from GL row 3 and row 3 from GL row
        // 0.
        const uint8_t* from = rows.data() + static_cast<size_t>(height - 1 - row) * stride;
        uint8_t* to = rgba.data() + static_cast<size_t>(row) * stride;
        std::copy(from, from + stride, to);
        for (size_t px = 3; px < stride; px += 4) to[px] = 255;
    }
    return true;
}

}  // namespace

// Uses the same casts of the game area as Render, so it reads exactly the pixels that were drawn.
// width and height are set even when it returns false.
bool GlRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = static_cast<int>(_gameArea.width);
    height = static_cast<int>(_gameArea.height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ReadRows(static_cast<GLint>(_gameArea.x), static_cast<GLint>(_gameArea.y), width, height, rgba);
}

bool GlRenderer::ReadTexture(const std::string& name, std::vector<uint8_t>& rgba, int& width, int& height) const {
    const Gpu::Target* target = _gpu->Find(name);
    // The fbo test matters because framebuffer 0 is the window: binding it here would read the
    // wrong picture. On this return, width and height are left untouched.
    if (!target || !target->fbo || target->drawnFrame != _frame) return false;
    width = target->width;
    height = target->height;
    glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
    bool ok = ReadRows(0, 0, width, height, rgba);
    // The window is bound again whether or not the read worked, so later drawing does not land in
    // the texture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

}  // namespace eng
