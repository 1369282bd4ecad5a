// The bone shapes of the X-ray view: a long bone, a skull and a ribcage, each with crack shapes.
#include "engine/render/CrackShapes.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng {

namespace {

float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Latitude of row i of n, from -90 degrees at the bottom pole to 90 at the top one.
float Latitude(int i, int rows) {
    return -kQuarter + 2.0f * kQuarter * static_cast<float>(i) / static_cast<float>(rows - 1);
}

// A rounded rod standing along y (spine, breastbone): a squashed ellipsoid with flat-ish sides and
// `bumps` swellings along its length.
void AddRod(MeshBuilder& b, const glm::vec3& centre, float halfHeight, float radiusX, float radiusZ,
            int bumps, int rows, int columns) {
    constexpr float kRoundness = 0.35f;  // below 1 squares the ends off
    b.AddGrid(
        rows, columns,
        [&](int i, int j) {
            if (i == 0 || i == rows - 1)
                return centre + glm::vec3(0.0f, i == 0 ? -halfHeight : halfHeight, 0.0f);
            float lat = Latitude(i, rows);
            float s = std::sin(lat), c = std::cos(lat);
            float y = halfHeight * std::copysign(std::pow(std::fabs(s), kRoundness), s);
            float bump = std::cos(kQuarter * 2.0f * static_cast<float>(bumps) * (y / halfHeight));
            float r = std::pow(c, kRoundness) * (1.0f + 0.2f * bump * bump);
            float a = Angle(j, columns);
            return centre + glm::vec3(radiusX * r * std::cos(a), y, radiusZ * r * std::sin(a));
        },
        false, true);
}

// How finely a bone shape is cut: the crack needs rows and columns closer than its spots; with no
// crack the shape reads the same from far fewer.
struct Cut {
    bool fine;
    int Pick(int fineCount, int plainCount) const { return fine ? fineCount : plainCount; }
};

std::shared_ptr<Mesh> BoneCut(Cut cut, int crackShapes) {
    // Profile along y: a thin shaft flaring into rounded ends, each with two knobs; the knobs of
    // the top end are turned a quarter round from the bottom ones.
    constexpr float kShaft = 0.17f, kEnd = 0.36f, kCapStart = 0.3f, kKnob = 0.3f;
    const int capRows = cut.Pick(10, 5), shaftRows = cut.Pick(49, 15), columns = cut.Pick(20, 14);
    struct Ring {
        float y, radius, knob;
    };
    auto shaftRing = [&](float y) {
        float s = std::fabs(y);
        return Ring{y, kShaft + (kEnd - kShaft) * SmoothStep(0.12f, kCapStart, s),
                    SmoothStep(0.18f, kCapStart, s)};
    };
    auto ringPoint = [&](const Ring& ring, float a) {
        float turn = ring.y > 0.0f ? kQuarter : 0.0f;
        float r = ring.radius * (1.0f + kKnob * ring.knob * std::cos(2.0f * (a - turn)));
        return glm::vec3(r * std::cos(a), ring.y, r * std::sin(a));
    };
    std::vector<Ring> rings;
    for (int i = 0; i < capRows; ++i) {  // bottom cap, from its pole
        float psi = kQuarter * (1.0f - static_cast<float>(i) / capRows);
        rings.push_back({-kCapStart - (0.5f - kCapStart) * std::sin(psi), kEnd * std::cos(psi), 1.0f});
    }
    for (int i = 0; i < shaftRows; ++i) {
        rings.push_back(shaftRing(-kCapStart + 2.0f * kCapStart * static_cast<float>(i) / (shaftRows - 1)));
    }
    for (int i = capRows - 1; i >= 0; --i) {  // top cap, to its pole
        float psi = kQuarter * (1.0f - static_cast<float>(i) / capRows);
        rings.push_back({kCapStart + (0.5f - kCapStart) * std::sin(psi), kEnd * std::cos(psi), 1.0f});
    }
    int rows = static_cast<int>(rings.size());

    MeshBuilder b;
    b.AddGrid(
        rows, columns,
        [&](int i, int j) {
            const Ring& ring = rings[static_cast<size_t>(i)];
            if (i == 0 || i == rows - 1) return glm::vec3(0.0f, ring.y, 0.0f);
            return ringPoint(ring, Angle(j, columns));
        },
        false, true);
    AxisFit fit = b.FitTo(glm::vec3(-0.5f), glm::vec3(0.5f));
    auto mesh = b.Finish("Bone");

    // A spiral crack up the front of the shaft.
    constexpr float kHalfLength = 0.22f, kTwist = 3.0f;
    std::vector<CrackSpot> spots;
    for (int k = 0; k < crackShapes; ++k) {
        float y = CrackShapes::SpreadOffset(k, crackShapes, kHalfLength);
        float a = kQuarter + kTwist * y;
        glm::vec3 point = ringPoint(shaftRing(y), a);
        glm::vec3 along = ringPoint(shaftRing(y + 0.005f), a + 0.005f * kTwist) -
                          ringPoint(shaftRing(y - 0.005f), a - 0.005f * kTwist);
        spots.push_back({fit.Point(point), glm::normalize(along * fit.scale)});
    }
    CrackShapes::Add(*mesh, spots, CrackStyle{0.07f, 0.03f, 0.02f});
    return mesh;
}

std::shared_ptr<Mesh> SkullCut(Cut cut, int crackShapes) {
    const int rows = cut.Pick(40, 18), columns = cut.Pick(48, 22);
    const glm::vec3 eyes[] = {glm::normalize(glm::vec3(0.38f, 0.08f, 0.92f)),
                              glm::normalize(glm::vec3(-0.38f, 0.08f, 0.92f))};
    const glm::vec3 nose = glm::normalize(glm::vec3(0.0f, -0.2f, 1.0f));
    // A dent of `depth` around direction `at`, `width` radians wide.
    auto dent = [](const glm::vec3& d, const glm::vec3& at, float width, float depth) {
        float angle = std::acos(std::clamp(glm::dot(d, at), -1.0f, 1.0f)) / width;
        return depth * std::exp(-angle * angle);
    };
    MeshBuilder b;
    b.AddGrid(
        rows, columns,
        [&](int i, int j) {
            glm::vec3 d(0.0f, i == 0 ? -1.0f : 1.0f, 0.0f);
            if (i != 0 && i != rows - 1) {
                float lat = Latitude(i, rows), a = Angle(j, columns);
                d = {std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a)};
            }
            float r = 1.0f - dent(d, eyes[0], 0.27f, 0.3f) - dent(d, eyes[1], 0.27f, 0.3f) -
                      dent(d, nose, 0.14f, 0.15f);
            float below = std::max(0.0f, -d.y);
            // The base of the skull tucks in behind the jaw, and the jaw narrows.
            r *= 1.0f - 0.35f * below * std::max(0.0f, -d.z);
            glm::vec3 p = r * d * glm::vec3(0.9f, 1.0f, 1.08f);
            p.x *= 1.0f - 0.3f * std::pow(below, 1.5f);
            return p;
        },
        false, true);
    AxisFit fit = b.FitTo(glm::vec3(-0.5f), glm::vec3(0.5f));
    auto mesh = b.Finish("Skull");

    // A crack over the crown, from the upper right toward the left temple and the right one.
    const glm::vec3 middle = glm::normalize(glm::vec3(0.35f, 0.85f, 0.25f));
    const glm::vec3 tangent = glm::normalize(glm::cross(middle, glm::vec3(0.0f, 0.0f, 1.0f)));
    std::vector<CrackSpot> spots;
    for (int k = 0; k < crackShapes; ++k) {
        float a = CrackShapes::SpreadOffset(k, crackShapes, 1.1f);
        glm::vec3 point = 0.5f * (std::cos(a) * middle + std::sin(a) * tangent);
        glm::vec3 along = -std::sin(a) * middle + std::cos(a) * tangent;
        spots.push_back({fit.Point(point), glm::normalize(along * fit.scale)});
    }
    CrackShapes::Add(*mesh, spots, CrackStyle{0.12f, 0.06f, 0.04f});
    return mesh;
}

std::shared_ptr<Mesh> RibcageCut(Cut cut, int crackShapes) {
    constexpr int kRibs = 6, kSides = 8;  // fewer sides would thin the ribs
    const int loop = cut.Pick(40, 20);
    const int rodRows = cut.Pick(30, 12), rodColumns = cut.Pick(10, 8);
    constexpr float kSpineZ = -0.42f, kDroop = 0.15f, kRibWidth = 0.02f, kRibHeight = 0.035f;
    constexpr float kHalfX[kRibs] = {0.28f, 0.36f, 0.42f, 0.46f, 0.47f, 0.45f};
    constexpr float kHalfZ[kRibs] = {0.38f, 0.41f, 0.42f, 0.42f, 0.41f, 0.39f};
    auto ribY = [](int rib) { return 0.33f - 0.13f * static_cast<float>(rib); };
    // The centre line of a rib: a loop from the spine round to the front, lower at the front.
    // phi 0 is the front, growing toward +x.
    auto centre = [&](int rib, float phi) {
        float y = ribY(rib) - kDroop * 0.5f * (1.0f + std::cos(phi));
        return glm::vec3(kHalfX[rib] * std::sin(phi), y, kSpineZ + kHalfZ[rib] * (1.0f + std::cos(phi)));
    };
    auto outward = [&](int rib, float phi) {
        return glm::normalize(glm::vec3(kHalfZ[rib] * std::sin(phi), 0.0f, kHalfX[rib] * std::cos(phi)));
    };

    MeshBuilder b;
    AddRod(b, {0.0f, 0.0f, kSpineZ}, 0.5f, 0.05f, 0.05f, 12, rodRows, rodColumns);
    AddRod(b, {0.0f, 0.13f, kSpineZ + 2.0f * kHalfZ[2]}, 0.24f, 0.07f, 0.03f, 3, rodRows, rodColumns);
    for (int rib = 0; rib < kRibs; ++rib) {
        b.AddGrid(
            loop, kSides,
            [&](int i, int j) {
                float phi = Angle(i, loop), psi = Angle(j, kSides);
                return centre(rib, phi) + kRibWidth * std::cos(psi) * outward(rib, phi) +
                       glm::vec3(0.0f, kRibHeight * std::sin(psi), 0.0f);
            },
            true, false);
    }
    AxisFit fit = b.FitTo(glm::vec3(-0.5f), glm::vec3(0.5f));
    auto mesh = b.Finish("Ribcage");

    // Cracks start on the middle ribs, right and left, then spread to the ribs above and below and
    // further round toward the back.
    constexpr int kOrder[kRibs] = {2, 3, 1, 4, 0, 5};
    std::vector<CrackSpot> spots;
    for (int k = 0; k < crackShapes; ++k) {
        int pair = k / 2, rib = kOrder[pair % kRibs];
        float side = k % 2 == 0 ? 1.0f : -1.0f;
        float phi = side * (1.1f + 0.45f * static_cast<float>(pair / kRibs));
        glm::vec3 point = centre(rib, phi) + kRibWidth * outward(rib, phi);
        glm::vec3 along = centre(rib, phi + 0.01f) - centre(rib, phi - 0.01f);
        spots.push_back({fit.Point(point), glm::normalize(along * fit.scale)});
    }
    CrackShapes::Add(*mesh, spots, CrackStyle{0.055f, 0.02f, 0.015f});
    return mesh;
}

// The finely cut shape with its cracks, and the plain cut drawn while no crack is open.
std::shared_ptr<Mesh> WithPlainCut(std::shared_ptr<Mesh> (*make)(Cut, int), int crackShapes) {
    std::shared_ptr<Mesh> mesh = make(Cut{true}, crackShapes);
    if (crackShapes > 0) mesh->plain = make(Cut{false}, 0);
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> ProceduralMesh::Bone(int crackShapes) { return WithPlainCut(BoneCut, crackShapes); }

std::shared_ptr<Mesh> ProceduralMesh::Skull(int crackShapes) { return WithPlainCut(SkullCut, crackShapes); }

std::shared_ptr<Mesh> ProceduralMesh::Ribcage(int crackShapes) {
    return WithPlainCut(RibcageCut, crackShapes);
}

}  // namespace eng
