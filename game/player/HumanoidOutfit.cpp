/*
 * Turns a HumanoidLook into materials and drawn objects. Cloth picks a part's colour and lays the
 * look's pattern over it where the pattern applies. AddAccessory takes the primitives PiecesOf
 * lists for the look and hangs an object for each under the head or chest bone. Both start from a
 * fresh material made by Lit, so one part's changes never reach another, while the meshes from
 * MeshOf are shared by every costume.
 */
#include "game/player/HumanoidOutfit.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/SurfacePattern.h"

#include <vector>

namespace {

// Each value needs its own case in MeshOf, or it is drawn as a box.
enum class Shape { Box, Sphere, Cylinder, Cone, Capsule };

// One primitive of an accessory, placed in its bone's space (the head bone sits at the neck, its
// crown about 0.27 above; the chest bone at the waist, its back at z -0.15).
struct Piece {
    Shape shape;
    // False hangs the piece on the chest bone, as for the backpack and the avocado's stone.
    bool onHead;
    glm::vec3 position;
    // Becomes the object's local scale, except that a capsule's y is halved.
    glm::vec3 size;
    glm::vec3 rotation;  // Euler degrees
    glm::vec4 colour;
    // The rows below fill the fields by position, so the two with defaults must stay last: a row
    // may stop at the colour, and one that glows has to give a gloss first.
    float gloss = 0.25f;
    bool glows = false;  // unlit: a screen, a lamp
};

// The first call makes all five meshes, whichever shape it asks for; later calls hand out the same
// pointers, so a new costume costs no new geometry.
std::shared_ptr<const eng::Mesh> MeshOf(Shape shape) {
    static const std::shared_ptr<const eng::Mesh> box = eng::ProceduralMesh::Box();
    static const std::shared_ptr<const eng::Mesh> sphere = eng::ProceduralMesh::Sphere(12);
    static const std::shared_ptr<const eng::Mesh> cylinder = eng::ProceduralMesh::Cylinder(14);
    static const std::shared_ptr<const eng::Mesh> cone = eng::ProceduralMesh::Cone(12);
    static const std::shared_ptr<const eng::Mesh> capsule = eng::ProceduralMesh::Capsule(10);
    switch (shape) {
    case Shape::Box: return box;
    case Shape::Sphere: return sphere;
    case Shape::Cylinder: return cylinder;
    case Shape::Cone: return cone;
    case Shape::Capsule: return capsule;
    }
    return box;
}

constexpr glm::vec4 kBlack{0.07f, 0.07f, 0.08f, 1.0f};
constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr glm::vec4 kBrown{0.42f, 0.26f, 0.13f, 1.0f};

// A table reads best one piece to a line.
// clang-format off
std::vector<Piece> PiecesOf(const HumanoidLook& look) {
    const glm::vec4 a = look.accent;
    switch (look.accessory) {
    case Accessory::None: return {};
    case Accessory::Cap:
        // A flattened sphere makes the dome and a thin box in front, tilted by 8 degrees, the
        // peak.
        return {{Shape::Sphere, true, {0, 0.215f, 0}, {0.255f, 0.15f, 0.255f}, {0, 0, 0}, a},
                {Shape::Box, true, {0, 0.205f, 0.13f}, {0.2f, 0.02f, 0.13f}, {-8, 0, 0}, a}};
    case Accessory::CameraHead:
        // The lens cylinder stands along y until the 90 degrees about x point it forward. Centred
        // at z 0.16 and 0.08 long, it reaches 0.20, which is 0.05 beyond the box's front at 0.15.
        return {{Shape::Box, true, {0, 0.14f, 0}, {0.27f, 0.25f, 0.3f}, {0, 0, 0}, a, 0.5f},
                {Shape::Cylinder, true, {0, 0.14f, 0.16f}, {0.14f, 0.08f, 0.14f}, {90, 0, 0}, kBlack, 0.8f},
                {Shape::Sphere, true, {0.09f, 0.24f, 0.15f}, {0.04f, 0.04f, 0.04f}, {0, 0, 0}, {1, 0.15f, 0.1f, 1}, 0, true}};
    case Accessory::TopHat:
        // The crown is 0.24 tall round y 0.39, so it starts at 0.27, the height of the brim. The
        // ribbon is 0.205 wide against the crown's 0.2, or it would be hidden inside.
        return {{Shape::Cylinder, true, {0, 0.39f, 0}, {0.2f, 0.24f, 0.2f}, {0, 0, 0}, a, 0.4f},
                {Shape::Cylinder, true, {0, 0.27f, 0}, {0.34f, 0.02f, 0.34f}, {0, 0, 0}, a, 0.4f},
                {Shape::Cylinder, true, {0, 0.3f, 0}, {0.205f, 0.04f, 0.205f}, {0, 0, 0}, {0.7f, 0.1f, 0.12f, 1}}};
    case Accessory::BoomboxHead:
        return {{Shape::Box, true, {0, 0.13f, 0}, {0.44f, 0.27f, 0.2f}, {0, 0, 0}, a, 0.5f},
                {Shape::Cylinder, true, {-0.11f, 0.12f, 0.1f}, {0.15f, 0.02f, 0.15f}, {90, 0, 0}, kBlack},
                {Shape::Cylinder, true, {0.11f, 0.12f, 0.1f}, {0.15f, 0.02f, 0.15f}, {90, 0, 0}, kBlack}};
    case Accessory::JesterHat:
        // The horns lean apart, one in the accent and one in the pattern colour, so the hat
        // repeats the two halves of the clothes.
        return {{Shape::Cone, true, {-0.1f, 0.31f, 0}, {0.13f, 0.24f, 0.13f}, {0, 0, 38}, a},
                {Shape::Cone, true, {0.1f, 0.31f, 0}, {0.13f, 0.24f, 0.13f}, {0, 0, -38}, look.patternColor},
                {Shape::Sphere, true, {0, 0.25f, 0}, {0.26f, 0.1f, 0.26f}, {0, 0, 0}, a}};
    case Accessory::TvHead:
        // The box's front is at z 0.13, half of 0.26. The screen, 0.01 thick round 0.131,
        // therefore stands 0.006 proud of it and does not flicker against it.
        return {{Shape::Box, true, {0, 0.14f, 0}, {0.36f, 0.28f, 0.26f}, {0, 0, 0}, a, 0.3f},
                {Shape::Box, true, {0, 0.14f, 0.131f}, {0.28f, 0.2f, 0.01f}, {0, 0, 0}, {0.45f, 0.9f, 1.0f, 1}, 0, true},
                {Shape::Cylinder, true, {0.06f, 0.34f, 0}, {0.015f, 0.16f, 0.015f}, {0, 0, -25}, kBlack}};
    case Accessory::MaskEyes:
        return {{Shape::Sphere, true, {-0.05f, 0.15f, 0.105f}, {0.075f, 0.095f, 0.03f}, {0, -15, 20}, a, 0.6f},
                {Shape::Sphere, true, {0.05f, 0.15f, 0.105f}, {0.075f, 0.095f, 0.03f}, {0, 15, -20}, a, 0.6f}};
    case Accessory::HelmetAndPack:
        // The pack spans z -0.265 to -0.135, so it sinks slightly into the back at -0.15 and
        // leaves no gap. Its colour is the helmet's darkened to 0.8, with alpha kept at 1.
        return {{Shape::Sphere, true, {0, 0.2f, 0}, {0.29f, 0.22f, 0.3f}, {0, 0, 0}, a, 0.3f},
                {Shape::Box, false, {0, 0.15f, -0.2f}, {0.26f, 0.3f, 0.13f}, {0, 0, 0}, a * glm::vec4(0.8f, 0.8f, 0.8f, 1)}};
    case Accessory::Ponytail:
        // Hair, tail and headband. The tail is a capsule 0.2 tall, which AddAccessory scales by
        // 0.1 in y because the unit mesh is 2 tall.
        return {{Shape::Sphere, true, {0, 0.2f, 0}, {0.25f, 0.16f, 0.25f}, {0, 0, 0}, a},
                {Shape::Capsule, true, {0, 0.12f, -0.15f}, {0.07f, 0.2f, 0.07f}, {-20, 0, 0}, a},
                {Shape::Cylinder, true, {0, 0.2f, 0}, {0.255f, 0.04f, 0.255f}, {0, 0, 0}, kWhite}};
    case Accessory::SantaHat:
        // The low sphere in front, at y 0.04, is the beard; the hat's cone leans back by 15
        // degrees.
        return {{Shape::Cone, true, {0, 0.37f, -0.02f}, {0.24f, 0.24f, 0.24f}, {-15, 0, 0}, a},
                {Shape::Cylinder, true, {0, 0.25f, 0}, {0.27f, 0.05f, 0.27f}, {0, 0, 0}, kWhite},
                {Shape::Sphere, true, {0, 0.04f, 0.08f}, {0.21f, 0.16f, 0.12f}, {0, 0, 0}, kWhite}};
    case Accessory::FrogEyes:
        return {{Shape::Sphere, true, {-0.065f, 0.25f, 0.04f}, {0.1f, 0.1f, 0.1f}, {0, 0, 0}, a},
                {Shape::Sphere, true, {0.065f, 0.25f, 0.04f}, {0.1f, 0.1f, 0.1f}, {0, 0, 0}, a},
                {Shape::Box, true, {0, 0.26f, 0.082f}, {0.17f, 0.035f, 0.035f}, {0, 0, 0}, kBlack}};
    case Accessory::Sprout:
        return {{Shape::Cylinder, true, {0, 0.31f, 0}, {0.02f, 0.1f, 0.02f}, {0, 0, 0}, kBrown},
                {Shape::Sphere, true, {-0.05f, 0.36f, 0}, {0.1f, 0.025f, 0.05f}, {0, 0, 25}, a},
                {Shape::Sphere, true, {0.05f, 0.37f, 0}, {0.1f, 0.025f, 0.05f}, {0, 0, -25}, a}};
    case Accessory::CoffeeCup:
        // Lid and sleeve are a little wider than the 0.3 cup, at 0.31 and 0.305, so both show
        // outside its wall.
        return {{Shape::Cylinder, true, {0, 0.14f, 0}, {0.3f, 0.32f, 0.3f}, {0, 0, 0}, a, 0.3f},
                {Shape::Cylinder, true, {0, 0.3f, 0}, {0.31f, 0.03f, 0.31f}, {0, 0, 0}, kBrown},
                {Shape::Cylinder, true, {0, 0.12f, 0}, {0.305f, 0.1f, 0.305f}, {0, 0, 0}, {0.62f, 0.42f, 0.24f, 1}}};
    case Accessory::AppleStalk:
        return {{Shape::Cylinder, true, {0, 0.31f, 0}, {0.025f, 0.1f, 0.025f}, {0, 0, 8}, kBrown},
                {Shape::Sphere, true, {0.06f, 0.34f, 0}, {0.11f, 0.02f, 0.06f}, {0, 0, -20}, a}};
    case Accessory::AvocadoPit:
        return {{Shape::Sphere, false, {0, 0.1f, 0.12f}, {0.17f, 0.2f, 0.1f}, {0, 0, 0}, a, 0.5f}};
    }
    // Reached only by a value outside the enum, which then adds nothing, like None.
    return {};
}
// clang-format on

std::shared_ptr<eng::Material> Lit(const std::string& name, const glm::vec4& colour, float gloss) {
    // Returned non-const and unshared, because the callers still change it: Cloth adds a pattern,
    // AddAccessory may swap the shader.
    auto material = std::make_shared<eng::Material>();
    material->name = name;
    material->shader = "Lit";
    material->SetColor("_BaseColor", colour);
    // Characters carry a clear rim and a soft highlight, so they read against any background.
    material->SetFloat("_Rim", 0.55f);
    material->SetFloat("_Gloss", gloss);
    return material;
}

// Writes `scale` only for patterns that set one; Halves leaves the caller's value as it was.
eng::SurfacePattern PatternOf(OutfitPattern pattern, float& scale) {
    switch (pattern) {
    case OutfitPattern::Solid: break;
    case OutfitPattern::Bands: scale = 4.0f; return eng::SurfacePattern::Bands;
    case OutfitPattern::Dots: scale = 1.0f; return eng::SurfacePattern::Dots;
    case OutfitPattern::Halves: return eng::SurfacePattern::Halves;
    case OutfitPattern::Camouflage: scale = 1.0f; return eng::SurfacePattern::Camouflage;
    case OutfitPattern::Web: scale = 1.0f; return eng::SurfacePattern::Web;
    }
    return eng::SurfacePattern::None;
}

}  // namespace

std::shared_ptr<const eng::Material> HumanoidOutfit::Cloth(Part part, const HumanoidLook& look) {
    const char* names[] = {"Skin", "Shirt", "Trousers"};
    // Both arrays are indexed by the value of Part, so their order must follow that enum.
    const glm::vec4 colours[] = {look.skin, look.shirt, look.trousers};
    int i = static_cast<int>(part);
    auto material = Lit(names[i], colours[i], part == Part::Skin ? 0.15f : 0.25f);
    // The shirt takes any pattern. Skin and trousers take it only when the look says everywhere,
    // and Halves stays on the shirt even then.
    bool patterned = part == Part::Shirt || (look.patternEverywhere && look.pattern != OutfitPattern::Halves);
    if (look.pattern != OutfitPattern::Solid && patterned) {
        eng::SurfaceLookSettings settings;
        settings.pattern = PatternOf(look.pattern, settings.scale);
        settings.objectSpace = true;
        settings.second = look.patternColor;
        // The same rim as in Lit, and below it the gloss Lit was given, so patterned and plain
        // parts shine alike; change the two rim values together.
        settings.rim = 0.55f;
        settings.gloss = material->GetFloat("_Gloss");
        settings.ApplyTo(*material);
    }
    return material;
}

// The transforms are local to the bone, so the pieces move with it without any update of their
// own. A look with no accessory gives an empty list and creates nothing.
void HumanoidOutfit::AddAccessory(eng::SceneObject& head, eng::SceneObject& chest, const HumanoidLook& look) {
    int n = 0;
    for (const Piece& piece : PiecesOf(look)) {
        eng::SceneObject& bone = piece.onHead ? head : chest;
        eng::SceneObject* object =
            eng::SceneObject::Create("Accessory" + std::to_string(n++), &bone.GetTransform());
        object->SetLayer(bone.Layer());
        eng::Transform& t = object->GetTransform();
        t.SetLocalPosition(piece.position);
        t.SetLocalEulerAngles(piece.rotation);
        // The unit capsule is 2 tall; its pieces are given by their full size.
        t.SetLocalScale(piece.shape == Shape::Capsule ? piece.size * glm::vec3(1.0f, 0.5f, 1.0f)
                                                      : piece.size);
        auto* renderer = object->AddComponent<eng::MeshRenderer>();
        renderer->mesh = MeshOf(piece.shape);
        auto material = Lit("Accessory", piece.colour, piece.gloss);
        // Changed while this function still holds the only pointer, before the renderer takes it
        // over.
        if (piece.glows) material->shader = "Unlit";
        renderer->sharedMaterials = {std::move(material)};
    }
}
