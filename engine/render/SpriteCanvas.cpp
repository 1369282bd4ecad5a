/*
 * Paints shapes into a grid of straight-alpha RGBA pixels by asking a distance function how far
 * each pixel's centre lies from the shape's edge. The Draw, DrawSoft and Erase methods go through
 * ForEach, which clips the area to the canvas and passes on centres in shape units. They turn the
 * distance into a coverage from 0 to 1; the drawing ones blend with Over, while Erase scales alpha
 * directly. The Sdf functions supply the distances, so a shape can be built from them in a lambda.
 */
#include "engine/render/SpriteCanvas.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace eng {

// _pixels is sized from _width and _height, so those two must stay declared before it. Sizes below
// 1 become 1.
SpriteCanvas::SpriteCanvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), glm::vec4(0.0f)) {}

// The caller must keep x and y inside the canvas; ForEach does so by clipping.
void SpriteCanvas::Over(int x, int y, const glm::vec4& colour, float coverage) {
    float a = colour.w * coverage;
    if (a <= 0.0f) return;
    glm::vec4& d = _pixels[static_cast<size_t>(y) * _width + x];
    float out = a + d.w * (1.0f - a);
    // Straight alpha needs each colour weighted by its own alpha and the sum divided by the
    // result. White at coverage 0.5 over an empty pixel gives alpha 0.5 and stays pure white
    // instead of darkening.
    glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(d) * d.w * (1.0f - a)) / std::max(out, 1e-6f);
    d = glm::vec4(rgb, out);
}

SpriteCanvas::SpriteCanvas(int width, int height, float scale) : SpriteCanvas(width, height) {
    _scale = scale > 0.0f ? scale : 1.0f;
}

// Hands f each pixel's centre in shape units; the callers scale distances back to pixels.
template <class F> void SpriteCanvas::ForEach(const Area& area, F&& f) {
    const float s = _scale;
    // The default area reaches 1e9, so bounds are cut to 1e6 before the conversion to int, which
    // is undefined for values out of range. The extra pixel on each side leaves room for the
    // antialiased edge.
    int x0 = std::max(0, static_cast<int>(std::floor(std::max(area.lo.x, -1e6f) * s)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(std::max(area.lo.y, -1e6f) * s)) - 1);
    int x1 = std::min(_width, static_cast<int>(std::ceil(std::min(area.hi.x, 1e6f) * s)) + 1);
    int y1 = std::min(_height, static_cast<int>(std::ceil(std::min(area.hi.y, 1e6f) * s)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            f(x, y, glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) / s);
}

void SpriteCanvas::Draw(const Shape& shape, const glm::vec4& colour, const Area& area) {
    ForEach(area, [&](int x, int y, glm::vec2 p) {
        // Distance in pixels becomes coverage: 0.5 on the edge, 1 from half a pixel inside, 0 from
        // half a pixel outside. At scale 2, a centre 0.25 units outside is half a pixel away and
        // gets nothing.
        float coverage = std::clamp(0.5f - shape(p) * _scale, 0.0f, 1.0f);
        if (coverage > 0.0f) Over(x, y, colour, coverage);
    });
}

void SpriteCanvas::Draw(const Shape& shape, const Paint& paint, const Area& area) {
    ForEach(area, [&](int x, int y, glm::vec2 p) {
        float coverage = std::clamp(0.5f - shape(p) * _scale, 0.0f, 1.0f);
        if (coverage > 0.0f) Over(x, y, paint(p), coverage);
    });
}

void SpriteCanvas::DrawSoft(const Shape& shape, const glm::vec4& colour, float blur, const Area& area) {
    // Keeps the division below away from zero. The area must reach at least `blur` beyond the
    // shape, or the soft edge is cut off.
    blur = std::max(blur, 0.5f);
    ForEach(area, [&](int x, int y, glm::vec2 p) {
        float t = std::clamp((blur - shape(p)) / (2.0f * blur), 0.0f, 1.0f);  // blur in shape units
        Over(x, y, colour, t * t * (3.0f - 2.0f * t));
    });
}

void SpriteCanvas::Erase(const Shape& shape, const Area& area) {
    ForEach(area, [&](int x, int y, glm::vec2 p) {
        float coverage = std::clamp(0.5f - shape(p) * _scale, 0.0f, 1.0f);
        // Only alpha drops; the colour stays, but Over weights it by that alpha, so a fully erased
        // pixel adds nothing to later paint.
        _pixels[static_cast<size_t>(y) * _width + x].w *= 1.0f - coverage;
    });
}

namespace Sdf {

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    radius = std::min(radius, std::min(half.x, half.y));
    // Folds the point into one quadrant, measured from the centre of the corner's arc. With half
    // (10, 5) and radius 2, a point 10 to the right gives q = (2, -3) and a distance of 2 - 2 = 0,
    // on the edge.
    glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    glm::vec2 pa = p - a, ba = b - a;
    // The nearest point of the segment as a fraction from a to b. When a equals b the floor avoids
    // 0/0 and the shape is a circle.
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    size_t n = v.size();
    // Far outside everywhere, so too few corners paint nothing.
    if (n < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        glm::vec2 e = v[j] - v[i];
        glm::vec2 w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed on one side of the point flips the sign, so an odd count means inside,
        // whichever way the corners run. The half-open test in y counts a corner shared by two
        // edges once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

std::vector<glm::vec2> StarCorners(glm::vec2 centre, float outer, float inner, int points) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and steps by pi / points: five points give ten corners, 36 degrees
        // apart, alternating outer and inner.
        float angle = 3.14159265f * 0.5f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + glm::vec2(std::cos(angle), std::sin(angle)) * r);
    }
    return corners;
}

float Ring(glm::vec2 p, glm::vec2 centre, float radius, float thickness) {
    // The thickness straddles the radius: radius 10 and thickness 4 cover 8 to 12.
    return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f;
}

}  // namespace Sdf

}  // namespace eng
