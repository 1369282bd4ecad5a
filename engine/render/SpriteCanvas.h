#pragma once
// A small picture painted from signed-distance shapes at start-up: the UI's panels, buttons, coins
// and icons need no image files. Coordinates are pixels with the origin at the bottom-left corner;
// a shape is a function giving the signed distance in pixels from its edge (negative inside), so
// every edge comes out antialiased.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace eng {

// The part of a canvas a shape can touch: painting skips every pixel outside it.
struct CanvasArea {
    glm::vec2 lo{-1e9f};
    glm::vec2 hi{1e9f};
};

class SpriteCanvas {
public:
    using Shape = std::function<float(glm::vec2)>;
    using Paint = std::function<glm::vec4(glm::vec2)>;

    using Area = CanvasArea;
    // The box around a centre, `reach` pixels each way.
    static Area Around(glm::vec2 centre, glm::vec2 reach) { return {centre - reach, centre + reach}; }

    SpriteCanvas(int width, int height);
    // A canvas of width x height pixels on which shapes are given in units `scale` times smaller
    // than pixels: a picture designed at one size painted at another.
    SpriteCanvas(int width, int height, float scale);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Straight (not premultiplied) RGBA, rows from the bottom.
    const glm::vec4& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }

    // Lays the shape over what is there, in one colour or a colour per point.
    void Draw(const Shape& shape, const glm::vec4& colour, const Area& area = Area());
    void Draw(const Shape& shape, const Paint& paint, const Area& area = Area());
    // A blurred copy of the shape: shadows and glows. `blur` pixels each side of the edge.
    void DrawSoft(const Shape& shape, const glm::vec4& colour, float blur, const Area& area = Area());
    // Cuts the shape out: what was there becomes transparent.
    void Erase(const Shape& shape, const Area& area = Area());

private:
    void Over(int x, int y, const glm::vec4& colour, float coverage);
    // Calls f(x, y, p) for each pixel of the area, p its centre.
    template <class F> void ForEach(const Area& area, F&& f);

    int _width;
    int _height;
    float _scale = 1.0f;
    std::vector<glm::vec4> _pixels;
};

// Distance functions for the shapes above (pixels; negative inside).
namespace Sdf {
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
// A box with rounded corners: its centre, half its size, the corner radius.
float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);
// A stroke from a to b, `radius` thick on each side.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A convex or concave polygon, corners in order.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
// A star's corners: `points` outer tips at `outer`, inner corners at `inner`, the first tip up.
std::vector<glm::vec2> StarCorners(glm::vec2 centre, float outer, float inner, int points);
// The ring between two radii.
float Ring(glm::vec2 p, glm::vec2 centre, float radius, float thickness);
}  // namespace Sdf

}  // namespace eng
