/*
 * Reads a level file into a LevelScene and builds the scene objects from one. Load and Parse only
 * produce data; Build makes a root object and hangs the spawn point, solids, props, triggers,
 * doors and characters under it. Solids, props and triggers all pass through AddSolid, which
 * scales a unit shape to its authored size. The skies come from LevelLooks::Dress, which has to
 * run between reading and building; otherwise the level gets the built-in sky and undressed
 * colours.
 */
#include "game/levels/LevelSceneBuilder.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/TextMesh.h"
#include "game/levels/DoorBonus.h"
#include "game/levels/GameLevel.h"
#include "game/levels/Layers.h"
#include "game/levels/LevelDoor.h"
#include "game/levels/LevelNpcBuilder.h"
#include "game/levels/LevelPalette.h"
#include "game/levels/LevelProp.h"
#include "game/levels/LevelPropBuilder.h"
#include "game/levels/LevelSceneReader.h"
#include "game/levels/LevelSolid.h"
#include "game/levels/SurfaceLook.h"
#include "game/levels/Tag.h"
#include "game/support/SkyBoxLoader.h"
#include "game/support/StaticBatchingInStart.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <memory>
#include <utility>

namespace {

eng::SceneObject* Child(eng::SceneObject& parent, const std::string& name) {
    return eng::SceneObject::Create(name, &parent.GetTransform());
}

// Both are local to the parent. Root and its groups are left unmoved, so level positions are world
// positions there, while a door's children are placed relative to the door.
void Place(eng::SceneObject& object, const glm::vec3& position, const glm::vec3& rotation) {
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(rotation);
}

// A unit collider of the solid's shape: the object's scale gives it the authored size.
eng::Collider* AddCollider(eng::SceneObject& object, LevelShape shape) {
    switch (shape) {
    case LevelShape::Box: return object.AddComponent<eng::BoxCollider>();
    case LevelShape::Sphere: {
        auto* sphere = object.AddComponent<eng::SphereCollider>();
        // Half a metre of radius makes the sphere 1 across, so a size of 3 gives a sphere 3 metres
        // wide.
        sphere->radius = 0.5f;
        return sphere;
    }
    case LevelShape::Capsule: {
        auto* capsule = object.AddComponent<eng::CapsuleCollider>();
        capsule->radius = 0.5f;
        // The height counts the caps. With radius 0.5 they take up all of it, leaving no straight
        // part before scaling.
        capsule->height = 1.0f;
        return capsule;
    }
    case LevelShape::Cylinder: {
        auto* mesh = object.AddComponent<eng::MeshCollider>();
        mesh->points = eng::MeshCollider::CylinderPoints();
        return mesh;
    }
    case LevelShape::Disc: {
        auto* mesh = object.AddComponent<eng::MeshCollider>();
        mesh->points = eng::MeshCollider::DiscPoints();
        return mesh;
    }
    case LevelShape::Ramp: {
        auto* mesh = object.AddComponent<eng::MeshCollider>();
        mesh->points = eng::MeshCollider::RampPoints();
        return mesh;
    }
    }
    // Reached only by a value outside the enum; AddSolid then leaves the solid without a collider.
    return nullptr;
}

// A unit primitive moved by `m` on the CPU, so one mesh serves every solid of its shape.
std::shared_ptr<const eng::Mesh> Reshaped(std::shared_ptr<eng::Mesh> mesh, const glm::mat3& m) {
    // Normals need the inverse transpose to stay at right angles to a squashed surface. Halving y
    // turns the normal (0.6, 0.8, 0) into (0.6, 1.6, 0), about (0.35, 0.94, 0) once normalized.
    // `m` must be invertible. The disc's matrix swaps y and z, a mirroring with determinant -1, so
    // its triangles are reordered below; the capsule's determinant is 0.5 and its triangles stay
    // as they are.
    glm::mat3 normals = glm::transpose(glm::inverse(m));
    // Changes the mesh it is given, so pass a freshly made one that nothing else is using.
    for (glm::vec3& p : mesh->positions) p = m * p;
    for (glm::vec3& n : mesh->normals) n = glm::normalize(normals * n);
    // A mirroring turns the triangles inside out.
    if (glm::determinant(m) < 0.0f)
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
    return mesh;
}

// The mesh of a unit solid of each shape, matching its collider before the object's scale.
std::shared_ptr<const eng::Mesh> ShapeMesh(LevelShape shape) {
    // Made on the first call and kept for the rest of the run. Solids share these meshes and
    // differ only in scale and material, so a mesh must not be changed for the sake of one solid.
    static const std::shared_ptr<const eng::Mesh> box = eng::ProceduralMesh::Box();
    static const std::shared_ptr<const eng::Mesh> sphere = eng::ProceduralMesh::Sphere();
    // The collider's capsule is 1 tall with its caps; the primitive is 2.
    static const std::shared_ptr<const eng::Mesh> capsule =
        Reshaped(eng::ProceduralMesh::Capsule(), glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f));
    static const std::shared_ptr<const eng::Mesh> cylinder = eng::ProceduralMesh::Cylinder();
    // A disc is the cylinder with its axis along z, as its collider's points are.
    static const std::shared_ptr<const eng::Mesh> disc =
        Reshaped(eng::ProceduralMesh::Cylinder(), glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f));
    static const std::shared_ptr<const eng::Mesh> ramp = eng::ProceduralMesh::Ramp();
    switch (shape) {
    case LevelShape::Box: return box;
    case LevelShape::Sphere: return sphere;
    case LevelShape::Capsule: return capsule;
    case LevelShape::Cylinder: return cylinder;
    case LevelShape::Disc: return disc;
    case LevelShape::Ramp: return ramp;
    }
    // Keeps an unknown shape visible as a box, though AddCollider gives it no collider.
    return box;
}

void AddMesh(eng::SceneObject& object, const LevelSolidData& data) {
    // Each solid gets its own material, so its colour can differ from that of another solid with
    // the same material name.
    auto material = std::make_shared<eng::Material>();
    material->name = data.material.empty() ? data.name : data.material;
    material->shader = "Lit";
    material->SetColor("_BaseColor", data.colour);
    // Comes after the name, shader and colour, so it works on a material that is already filled
    // in.
    SurfaceLook::Apply(data.material, *material);
    auto* renderer = object.AddComponent<eng::MeshRenderer>();
    renderer->castShadows = data.castShadows;
    renderer->mesh = ShapeMesh(data.shape);
    renderer->sharedMaterials = {std::move(material)};
}

// The shared path for everything solid or trigger-like. The returned LevelSolid belongs to the new
// object, and callers reach that object through Owner().
LevelSolid* AddSolid(eng::SceneObject& parent, const LevelSolidData& data, bool isTrigger = false) {
    eng::SceneObject* object = Child(parent, data.name);
    object->SetTag(data.tag);
    object->SetLayer(data.layer);
    Place(*object, data.position, data.rotation);
    // The collider and mesh are 1 metre across, so the scale is the size: (4, 0.5, 4) makes a slab
    // half a metre thick. Anything parented to this object inherits the scale and has to undo it,
    // as the Target prop does for its character.
    object->GetTransform().SetLocalScale(data.size);
    auto* solid = object->AddComponent<LevelSolid>();
    solid->kind = data.shape;
    solid->size = data.size;
    solid->material = data.material;
    solid->colour = data.colour;
    solid->isTrigger = isTrigger;
    if (eng::Collider* collider = AddCollider(*object, data.shape)) collider->isTrigger = isTrigger;
    // Triggers get no mesh, so they are felt but not drawn.
    if (!isTrigger) AddMesh(*object, data);
    return solid;
}

// A box that reports what enters it, on the trigger layer.
eng::SceneObject* AddTrigger(eng::SceneObject& parent, const std::string& name, const std::string& tag,
                             const glm::vec3& position, const glm::vec3& size) {
    // Fields not set here keep their defaults: a box without rotation of its own.
    LevelSolidData data;
    data.name = name;
    data.position = position;
    data.size = size;
    data.layer = Layers::Trigger;
    data.tag = tag;
    data.material = "glass";
    // The lookup has to succeed, so "glass" must stay in the LevelPalette table. The colour ends
    // up only on the LevelSolid, since a trigger has no mesh.
    data.colour = *LevelPalette::Find(data.material);
    return &AddSolid(parent, data, true)->Owner();
}

// A door: its trigger child tagged "DoorBonus" and a sign above the opening.
void AddDoor(eng::SceneObject& parent, const LevelDoorData& data) {
    // The door object itself is never scaled; only its trigger child takes the size. That keeps
    // the sign's text and offset in plain metres.
    eng::SceneObject* object = Child(parent, data.name);
    object->SetLayer(Layers::Trigger);
    Place(*object, data.position, data.rotation);
    auto* door = object->AddComponent<LevelDoor>();
    door->typeBonus = data.typeBonus;
    door->value = data.value;
    door->size = data.size;
    AddTrigger(*object, "Trigger", Tag::DoorBonus, glm::vec3(0.0f), data.size);

    eng::SceneObject* sign = Child(*object, "Label");
    // The origin is the middle of the opening, so half the height reaches its top and 0.6 clears
    // it: a door 3 metres high has its sign at 2.1.
    sign->GetTransform().SetLocalPosition({0.0f, data.size.y * 0.5f + 0.6f, 0.0f});
    auto* label = sign->AddComponent<eng::TextMesh>();
    label->characterSize = 1.0f;
    // Green for the bonuses that add or multiply, red for every other type.
    label->color = data.typeBonus == ::TypeBonus::Multiple || data.typeBonus == ::TypeBonus::Add
                       ? glm::vec4(0.2f, 0.9f, 0.3f, 1.0f)
                       : glm::vec4(0.95f, 0.25f, 0.2f, 1.0f);
    // The sign's text is not set here; DoorBonus receives the label along with the type and value.
    auto* bonus = object->AddComponent<DoorBonus>();
    bonus->_typeBonus = data.typeBonus;
    bonus->_value = data.value;
    bonus->_tmp = label;
}

}  // namespace

// On failure the result is empty and `error` starts with the path.
std::optional<LevelScene> LevelSceneBuilder::Load(const std::string& path, std::string& error) {
    std::string text, readError;
    if (!eng::ReadWholeFile(path, text, eng::ReadLimits::kContentFile, &readError)) {
        error = path + ": " + readError;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<LevelScene> LevelSceneBuilder::Parse(const std::string& text, const std::string& source,
                                                   std::string& error) {
    return LevelSceneReader::Parse(text, source, error);
}

eng::SceneObject* LevelSceneBuilder::Build(eng::Scene& scene, const LevelScene& level) {
    eng::SceneObject* root = scene.CreateObject(level.name);
    auto* gameLevel = root->AddComponent<GameLevel>();
    // Every level sets the sky as it loads, so none shows the sky of the level before it.
    static const auto builtIn = std::make_shared<const eng::SkyMaterial>(eng::SkyMaterial::Default());
    auto* sky = root->AddComponent<SkyBoxLoader>();
    sky->skyboxOptions = level.skies;
    // Covers a level that names no sky as well as one that was never dressed, so the loader always
    // has at least one sky to choose from.
    if (sky->skyboxOptions.empty()) sky->skyboxOptions.push_back(builtIn);

    eng::SceneObject* spawn = Child(*root, "SpawnPoint");
    Place(*spawn, level.spawnPosition, level.spawnRotation);
    gameLevel->SetSpawnPoint(&spawn->GetTransform());

    eng::SceneObject* geometry = Child(*root, "Geometry");
    for (const LevelSolidData& solid : level.geometry) AddSolid(*geometry, solid);
    // The level's solids never move: drawn as a few merged meshes.
    geometry->AddComponent<StaticBatchingInStart>();

    if (!level.props.empty()) {
        // Props hang beside Geometry and not under it, because kinds such as the saw and the
        // tipper move and must stay out of the merged meshes.
        eng::SceneObject* props = Child(*root, "Props");
        for (const LevelPropData& data : level.props) {
            LevelSolid* solid = AddSolid(*props, data.body);
            auto* prop = solid->Owner().AddComponent<LevelProp>();
            prop->kind = data.kind;
            prop->params = data.params;
            // Comes last because the prop's behaviour builds on the finished solid, with its size,
            // tag, layer and collider in place.
            LevelPropBuilder::Build(solid->Owner(), data);
        }
    }
    if (level.finalPlane)
        AddTrigger(*root, "FinalPlane", Tag::FinalPlane, level.finalPlane->position, level.finalPlane->size);
    if (!level.doors.empty()) {
        eng::SceneObject* doors = Child(*root, "Doors");
        for (const LevelDoorData& door : level.doors) AddDoor(*doors, door);
    }
    if (level.finish)
        AddTrigger(*root, "Finish", Tag::FinishEnteredTrigger, level.finish->position, level.finish->size);
    // Adds nothing when the level lists no characters.
    LevelNpcBuilder::Build(*root, level);
    return root;
}

eng::SceneBuilder LevelSceneBuilder::MakeSceneBuilder(LevelScene level) {
    // The returned function keeps the level alive, and its copies share this one. It is const, so
    // each call builds from the same data; dress the level before passing it in, as later changes
    // to the caller's copy do not reach it.
    auto shared = std::make_shared<const LevelScene>(std::move(level));
    return [shared](eng::Scene& scene) { Build(scene, *shared); };
}
