#pragma once
// The game's meshes, built in code: unit-sized primitives centred at the origin, and the bone shapes
// of the X-ray view with their crack blend shapes. Each call returns a fresh mesh; callers that
// draw many copies share one.
#include "engine/render/Mesh.h"

#include <memory>

namespace eng {

class ProceduralMesh {
public:
    static std::shared_ptr<Mesh> Box();                        // 1x1x1
    static std::shared_ptr<Mesh> Sphere(int segments = 16);    // diameter 1
    static std::shared_ptr<Mesh> Cylinder(int segments = 16);  // diameter 1, height 1 along y
    static std::shared_ptr<Mesh> Capsule(int segments = 12);   // diameter 1, height 2 along y, caps included
    static std::shared_ptr<Mesh> Cone(int segments = 16);      // base diameter 1 at y -0.5, tip at y 0.5
    // A wedge in the unit box rising from the bottom of its -z face to the top of its +z face.
    static std::shared_ptr<Mesh> Ramp();

    // The bone shapes fill the unit box. Shape k of `crackShapes` opens the crack at its own spot
    // (the vertices there pushed outward and apart); shapes 0 and 1 sit in the middle of the crack
    // and each next pair further out on either side, so weighting the shapes in order spreads it.
    // They are cut finely for the crack; one with crack shapes carries a plainer cut of the same
    // shape (Mesh::plain) to draw while no crack is open.
    // A long bone along y, length 1, with knobbly ends; the crack spirals up the shaft's front.
    static std::shared_ptr<Mesh> Bone(int crackShapes = 24);
    // Face toward +z; the crack runs over the crown.
    static std::shared_ptr<Mesh> Skull(int crackShapes = 12);
    // Spine at the back (-z), six pairs of ribs and a breastbone; the cracks start on the middle
    // ribs, right and left, and spread to the ribs above and below.
    static std::shared_ptr<Mesh> Ribcage(int crackShapes = 24);
};

}  // namespace eng
