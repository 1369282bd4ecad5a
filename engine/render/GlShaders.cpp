/*
 * Holds the renderer's GLSL as string constants and turns a vertex and fragment pair into a GL
 * program. Stages meet by name: kMeshVertex writes the varyings that both kLitFragment and
 * kXRayFragment read, so a varying renamed or retyped in one has to change in the others. Link
 * runs Compile on each stage, attaches the results to a program and hands back its id, while a
 * failure at any step cleans up, fills the error text and returns 0. Nothing is cached here, so
 * each call to Link builds a new program.
 */
#include "engine/render/GlShaders.h"

#include <epoxy/gl.h>

namespace eng::glsl {

// Takes the blended position and the rest position side by side. vLocal comes from the rest pose,
// so object-space patterns stay fixed to the surface while blend shapes move it. The offset
// between the two is split along the normal: with a normal of (0, 1, 0) and an offset of (0.01,
// 0.02, 0), vCrackDepth is 0.02 and vCrackSide is (0.01, 0, 0). Because the sideways part has
// opposite signs on the two sides, interpolation takes it through zero at the crack line, which is
// how kXRayFragment finds the line.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aRest;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vLightPosition;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec4 vColor;
out vec3 vCrackSide;
out float vCrackDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLightPosition = uLightViewProjection * world;
    vLocal = aRest;
    vLocalNormal = aNormal;
    vColor = aColor;
    // A crack blend shape pushes the surface out and its two sides apart: the outward part says how
    // open the crack is here, the sideways part flips sign across the crack line.
    vec3 delta = aPosition - aRest;
    vCrackDepth = dot(delta, aNormal);
    vCrackSide = delta - aNormal * vCrackDepth;
    gl_Position = uViewProjection * world;
}
)";

// The order is tint, cut-out, pattern, light, fog; unlit surfaces skip only the light. uToLight
// must have unit length, as it is dotted with the normal directly. Points outside the shadow map
// count as lit, and the depth bias grows from 0.0008 to 0.0025 at grazing angles to stop
// self-shadowing. Specular is scaled by light / facing, which is the shadow factor alone. The
// cut-out divides y by the aspect, so on a 1600x900 view the top is at 0.5625 and uCutout.xy must
// use that scale. A pattern number without a branch keeps the base colour.
const char* const kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vLightPosition;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uShadows;
uniform vec4 uBaseColor;
uniform float uTint;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform int uUnlit;
uniform int uPattern;
uniform int uPatternSpace;
uniform float uPatternScale;
uniform vec4 uSecondColor;
uniform float uRim;
uniform float uGloss;
uniform vec4 uCutout;
uniform vec4 uViewport;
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

float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x),
               f.y);
}

// The face's own plane, by the normal's largest axis: each side of a box gets a flat pattern.
vec2 Plane(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}

// 1 within `width` (in cells) of every whole value of x, 0 elsewhere, with smoothed edges.
float GridLine(float x, float width) {
    float d = abs(fract(x + 0.5) - 0.5);
    float aa = max(fwidth(x), 1e-4);
    return 1.0 - smoothstep(width - aa, width + aa, d);
}

// A square wave: 1 over one half of each period of x, 0 over the other, with smoothed edges.
float Square(float x) {
    float d = abs(fract(x) - 0.5) - 0.25;
    return clamp(d / max(fwidth(x), 1e-4) + 0.5, 0.0, 1.0);
}

// The surface colour with the material's pattern; the pattern may also make a part opaque.
vec3 Pattern(vec3 base, vec3 second, vec3 p, vec3 n, inout float alpha) {
    float s = uPatternScale;
    if (uPattern == 1) {  // diagonal stripes
        return mix(base, second, Square((p.x + p.y + p.z) * s));
    } else if (uPattern == 2) {  // bricks in running bond
        vec2 uv = Plane(p, n) * s / vec2(0.5, 0.25);
        float row = floor(uv.y);
        uv.x += 0.5 * mod(row, 2.0);
        float mortar = max(GridLine(uv.x, 0.05), GridLine(uv.y, 0.09));
        float brick = 0.88 + 0.24 * Hash(floor(uv));
        return mix(base * brick, second, mortar);
    } else if (uPattern == 3) {  // square tiles or panels
        vec2 uv = Plane(p, n) * s;
        float seam = max(GridLine(uv.x, 0.015), GridLine(uv.y, 0.015));
        float tile = 0.94 + 0.12 * Hash(floor(uv));
        return mix(base * tile, second, seam);
    } else if (uPattern == 4) {  // checker
        vec2 uv = Plane(p, n) * s;
        return mix(base, second, abs(Square(uv.x * 0.5) - Square(uv.y * 0.5)));
    } else if (uPattern == 5) {  // planks with grain
        vec2 uv = Plane(p, n) * s;
        float y = uv.y / 0.3;
        float gap = GridLine(y, 0.05);
        float plank = 0.86 + 0.26 * Hash(vec2(floor(y), 7.0));
        float grain = 0.92 + 0.16 * Noise(vec2(uv.x * 1.2, y * 9.0));
        return mix(base * plank * grain, second, gap);
    } else if (uPattern == 6) {  // speckled stone, grass, sand, asphalt
        vec2 uv = Plane(p, n) * s;
        float large = Noise(uv * 1.7);
        float fine = Noise(uv * 9.0);
        vec3 c = base * (0.84 + 0.22 * large + 0.12 * fine);
        return mix(c, second, 0.5 * smoothstep(0.62, 0.85, large));
    } else if (uPattern == 7) {  // a warning band of stripes round the object
        float around = atan(p.z, p.x) / 6.2831853;
        float inBand = 1.0 - smoothstep(0.1, 0.11, abs(p.y - 0.12));
        float edge = 1.0 - smoothstep(0.012, 0.02, abs(abs(p.y - 0.12) - 0.105));
        vec3 stripes = mix(second.rgb, vec3(0.12, 0.11, 0.1), Square(around * 10.0 + p.y * 3.0));
        return mix(mix(base, stripes, inBand), vec3(0.95), edge);
    } else if (uPattern == 8) {  // window panes: opaque frames round see-through glass
        vec2 uv = Plane(p, n) * s;
        float frame = max(GridLine(uv.x, 0.05), GridLine(uv.y, 0.05));
        float sheen = 0.12 * Square((uv.x + uv.y) * 0.7);
        alpha = mix(alpha, 1.0, frame);
        return mix(base + sheen, second, frame);
    } else if (uPattern == 9) {  // horizontal bands along the object
        return mix(base, second, Square(p.y * s));
    } else if (uPattern == 10) {  // dots
        vec2 uv = vec2(atan(p.z, p.x) / 6.2831853 * 6.0, p.y * 3.0) * s;
        float d = length(fract(uv) - 0.5);
        float aa = max(fwidth(d), 1e-4);
        return mix(base, second, 1.0 - smoothstep(0.22 - aa, 0.22 + aa, d));
    } else if (uPattern == 11) {  // halves, left and right
        float aa = max(fwidth(p.x), 1e-4);
        return mix(base, second, smoothstep(-aa, aa, p.x));
    } else if (uPattern == 12) {  // camouflage blots
        float a = Noise(p.xy * 3.0 * s + p.z * 2.0);
        float b = Noise(p.zy * 4.0 * s + 11.0);
        vec3 c = mix(base, second, smoothstep(0.5, 0.54, a));
        return mix(c, base * 0.55, smoothstep(0.6, 0.64, b));
    } else if (uPattern == 13) {  // a web of lines
        float around = atan(p.z, p.x) / 6.2831853 * 10.0;
        float web = max(GridLine(around, 0.05), GridLine(p.y * 4.0 * s, 0.05));
        return mix(base, second, web);
    }
    return base;
}

void main() {
    vec4 albedo = uBaseColor * vColor;
    albedo.rgb *= uTint;
    if (uCutout.z > 0.0) {
        // A hole round the character in walls between it and the camera, widths in parts of the
        // view's width; its soft edge is a dithered screen door.
        vec2 s = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
        float aspect = uViewport.z / uViewport.w;
        float r = length(vec2(s.x, s.y / aspect) - uCutout.xy);
        float edge = (r - uCutout.z) / max(uCutout.w, 1e-4);
        float dither = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
        if (edge < dither) discard;
    }
    vec3 n = normalize(vNormal);
    float alpha = albedo.a;
    vec3 colour = albedo.rgb;
    if (uPattern > 0) {
        bool local = uPatternSpace == 1;
        colour = Pattern(colour, uSecondColor.rgb, local ? vLocal : vWorldPosition,
                         local ? normalize(vLocalNormal) : n, alpha);
    }
    vec3 toCamera = normalize(uCameraPosition - vWorldPosition);
    if (uUnlit == 0) {
        float facing = max(dot(n, uToLight), 0.0);
        float light = facing > 0.0 && uShadows == 1 ? facing * Lit(facing) : facing;
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 halfway = normalize(uToLight + toCamera);
        float specular = uGloss * pow(max(dot(n, halfway), 0.0), 40.0) * (light > 0.0 ? light / max(facing, 1e-3) : 0.0);
        // A thin rim keeps silhouettes clear against any background.
        float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 5.0) * uRim;
        colour = colour * (ambient + uLightColor * light) + specular * uLightColor +
                 rim * mix(uAmbientSky, uLightColor, 0.5);
    }
    float distance = length(vWorldPosition - uCameraPosition);
    float fog = clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(colour, uFogColor, fog), alpha);
}
)";

const char* const kXRayFragment = R"(
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec3 vCrackSide;
in float vCrackDepth;
uniform vec4 uBaseColor;
uniform int uBone;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    // Both faces of a see-through body show, so the edge is where the surface turns from the eye.
    float fresnel = pow(1.0 - abs(dot(n, v)), 2.0);
    if (uBone == 0) {
        vec3 c = mix(vec3(0.10, 0.34, 0.85), vec3(0.60, 0.88, 1.0), fresnel);
        fragColor = vec4(c, 0.08 + 0.62 * fresnel);
        return;
    }
    // Lit from the lens, as on a monitor: a bone glows from whichever side it is framed.
    float light = 0.82 + 0.18 * abs(dot(n, v));
    vec3 core = vec3(0.94, 0.97, 1.0) * light;
    // The bone's colour shows in its glowing edge.
    vec3 halo = mix(vec3(0.70, 0.88, 1.0), uBaseColor.rgb, 0.55);
    vec3 c = mix(core, halo, 0.8 * fresnel);
    float open = clamp(vCrackDepth / 0.012, 0.0, 1.0);
    float across = length(vCrackSide) / max(vCrackDepth * 0.7, 1e-6);
    float line = (1.0 - smoothstep(0.3, 0.75, across)) * smoothstep(0.05, 0.25, open);
    c = mix(c, vec3(0.86, 0.32, 0.26), 0.6 * open);
    c = mix(c, vec3(0.34, 0.02, 0.03), line);
    fragColor = vec4(c, 1.0);
}
)";

// Applies the same model and light matrices as vLightPosition in kMeshVertex. The two must stay in
// step, or the depth stored here would no longer match the depth that Lit compares with it.
// Position is at location 0 in both, so one vertex layout can feed either program.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Empty on purpose: the depth buffer is filled from gl_Position without any colour output, but
// Link compiles a fragment stage for every program.
const char* const kShadowFragment = R"(
precision highp float;
void main() {
}
)";

// Needs no vertex buffer, only a draw of three vertices: ids 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), a triangle that covers the whole view with no diagonal seam. With z equal to w the
// depth is 1, the far plane, so against a buffer cleared to 1 the depth test must accept equal
// values.
const char* const kSkyVertex = R"(
out vec2 vClip;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Finds each pixel's view ray by carrying its near and far points back to world space. Each point
// needs its own divide by w before the subtraction, or perspective would bend the direction.
// Directions level with or below the horizon get the pure horizon colour, a direction.y of 0.3 is
// an even mix, and from 0.6 (about 37 degrees up) the sky colour is pure.
const char* const kSkyFragment = R"(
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

// Builds a quad from vertex ids 0 to 3 in triangle strip order, (-1, -1), (1, -1), (-1, 1), (1,
// 1), while the attributes advance once per instance. aParams holds the rotation in radians, the
// sprite number and the lying flag. Corners reach 1 from the centre, hence half the size; uRight
// and uUp need unit length for the size to be in world units. vUv keeps the unrotated corner, so
// the image turns with the quad. Adding 0.5 rounds the sprite number to the nearest integer rather
// than cutting it down.
const char* const kParticleVertex = R"(
layout(location = 0) in vec4 aPositionSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aParams;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
flat out int vSprite;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    float c = cos(aParams.x), s = sin(aParams.x);
    vec2 r = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    bool lying = aParams.z > 0.5;
    vec3 right = lying ? vec3(1.0, 0.0, 0.0) : uRight;
    vec3 up = lying ? vec3(0.0, 0.0, 1.0) : uUp;
    vec3 world = aPositionSize.xyz + (right * r.x + up * r.y) * (aPositionSize.w * 0.5);
    vUv = corner;
    vColor = aColor;
    vSprite = int(aParams.y + 0.5);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The branch numbers follow the order of ParticleSystem::Sprite, so reordering that enum changes
// what is drawn, and any value outside 0 to 3 becomes a coin. r is 0 at the centre, 1 at the
// middle of an edge and about 1.41 in a corner. The puff has faded out by r = 1, at half way its
// alpha is 0.5 squared, 0.25, and the ring lies between 0.66 and 0.94. Chips and coins discard
// outside their outline instead of fading. The coin's gold is multiplied by the particle colour,
// so white leaves it unchanged.
const char* const kParticleFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in int vSprite;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    float a = 0.0;
    vec3 c = vColor.rgb;
    if (vSprite == 0) {  // a soft puff
        a = 1.0 - smoothstep(0.0, 1.0, r);
        a *= a;
    } else if (vSprite == 1) {  // a sparkle: a hot core and four thin rays
        vec2 q = abs(vUv);
        float rays = (1.0 - smoothstep(0.0, 0.1, q.x)) * (1.0 - q.y) + (1.0 - smoothstep(0.0, 0.1, q.y)) * (1.0 - q.x);
        float core = 1.0 - smoothstep(0.0, 0.5, r);
        a = clamp(max(rays, core * core), 0.0, 1.0);
    } else if (vSprite == 2) {  // a thin ring
        a = 1.0 - smoothstep(0.0, 0.14, abs(r - 0.8));
    } else if (vSprite == 3) {  // a chip, lit from above
        vec2 q = abs(vUv);
        if (q.x + q.y * 0.6 > 0.9) discard;
        a = 1.0;
        c *= vUv.y > 0.1 ? 1.2 : 0.8;
    } else {  // a coin: a gold disc with a darker rim and a shine
        if (r > 1.0) discard;
        a = 1.0;
        c = mix(vec3(1.0, 0.84, 0.26), vec3(0.78, 0.52, 0.08), smoothstep(0.62, 0.72, r));
        c += 0.35 * (1.0 - smoothstep(0.0, 0.12, abs(vUv.x + vUv.y - 0.3)));
        c *= vColor.rgb;
    }
    fragColor = vec4(c, vColor.a * a);
}
)";

namespace {

// Flattens a driver log, which may span several lines, so that it fits in a one-line error
// message. It works on its own copy of the text.
std::string OneLine(std::string text) {
    // Line breaks become spaces instead of being removed, so the words on either side stay apart.
    // The breaks that end a log turn into trailing spaces, which the next loop strips.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // Counted in bytes and before the dots are added, so the longest result is 163 characters.
    constexpr size_t kLongest = 160;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

// Returns a shader the caller must delete, or 0 with the reason in error. On success error is left
// as it was, so callers have to test the returned id and not the text.
GLuint Compile(GLenum stage, const std::string& version, const char* source, const char* name,
               std::string& error) {
    GLuint shader = glCreateShader(stage);
    // GLSL wants the version directive ahead of everything else, so it is joined on at the front.
    // Each source opens with a line break, which ends the version line even when the caller's
    // string does not.
    std::string text = version + source;
    const char* texts[] = {text.c_str()};
    // A null length array tells GL to read up to the terminating zero. GL copies the source during
    // this call, so the local string need not outlive it.
    glShaderSource(shader, 1, texts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // Zero-filled, so it reads as an empty string if the driver writes nothing. A longer log is
    // cut to 511 characters plus the terminator.
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
            " shader did not compile: " + OneLine(log);
    // Only after the log has been read, since the log goes away with the shader object.
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Needs a current GL context. The returned program belongs to the caller, and error is written
// only on failure.
unsigned Link(const std::string& version, const char* vertex, const char* fragment, const char* name,
              std::string& error) {
    // The vertex stage goes first and a failure ends the call, so error describes one stage even
    // when both are broken.
    GLuint vs = Compile(GL_VERTEX_SHADER, version, vertex, name, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, version, fragment, name, error);
    if (!fs) {
        // The vertex shader has already compiled and no program holds it yet, so without this it
        // would leak.
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL keeps it until the program is deleted. Doing
    // so before the status check covers both the success and the failure path.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    // Linking can fail although both stages compiled, for example when a fragment input has a
    // different type from the vertex output of the same name.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    char log[512] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("the ") + name + " shaders did not link: " + OneLine(log);
    // This also frees the two shaders marked for deletion above, so a failed link leaves no GL
    // objects behind.
    glDeleteProgram(program);
    return 0;
}

}  // namespace eng::glsl
