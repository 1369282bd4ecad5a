/*
 * Builds a complete ragdoll humanoid from the kBones table. Each row becomes an object with a
 * body, a capsule collider, a joint to its parent's body and a visible skin mesh; with breakable
 * bones it also gets a PlayerBone and an X-ray mesh. The accessory, animator and ragdoll control
 * follow, and only then is the model switched on. Meshes are shared by all rigs, while the
 * materials are made once for each build and shared by that rig's parts.
 */
#include "game/player/HumanoidRigBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidClips.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/levels/Layers.h"
#include "game/player/HumanoidOutfit.h"
#include "game/player/PlayerBone.h"
#include "game/player/RagdollControl.h"

#include <memory>

namespace {

using Part = HumanoidOutfit::Part;
// Knee and Elbow are the same hinge with opposite limits; None is for the root, which hangs on no
// other body.
enum class JointKind { None, Ball, Knee, Elbow };

// One bone of the rig: where it sits on its parent, its capsule and how it is jointed.
struct BoneSpec {
    TypeBone bone;
    const char* name;
    int parent;  // index into kBones, -1 for the root
    // Local to the parent bone, and the point the bone turns about. The head's adds up to 0.95 +
    // 0.25 + 0.35 = 1.55 above the model's origin.
    glm::vec3 position;
    float radius;
    // Full height, rounded ends included.
    float height;
    // 0 lies along x, as the hips do; 1 stands along y.
    int direction;  // capsule axis
    // The capsule's middle, measured from the bone's own origin: limbs hang below it, spine and
    // head rise above it.
    glm::vec3 center;
    float mass;
    Part part;
    JointKind joint;
    float swing;  // ball joints: cone half-angle
};

// Parents come before their children. A table reads best one bone to a line.
// clang-format off
const BoneSpec kBones[] = {
    {TypeBone::Pelvic, "Hips", -1, {0, 0.95f, 0}, 0.13f, 0.36f, 0, {0, 0, 0}, 3.0f, Part::Trousers, JointKind::None, 0},
    {TypeBone::Ribs, "Spine", 0, {0, 0.25f, 0}, 0.15f, 0.42f, 1, {0, 0.12f, 0}, 3.0f, Part::Shirt, JointKind::Ball, 30},
    {TypeBone::Skull, "Head", 1, {0, 0.35f, 0}, 0.12f, 0.28f, 1, {0, 0.13f, 0}, 1.2f, Part::Skin, JointKind::Ball, 35},
    {TypeBone::Hand_Left_1, "UpperArm_L", 1, {-0.22f, 0.2f, 0}, 0.055f, 0.32f, 1, {0, -0.15f, 0}, 0.7f, Part::Shirt, JointKind::Ball, 80},
    {TypeBone::Hand_Left_2, "LowerArm_L", 3, {0, -0.3f, 0}, 0.05f, 0.32f, 1, {0, -0.15f, 0}, 0.5f, Part::Skin, JointKind::Elbow, 0},
    {TypeBone::Hand_Right_1, "UpperArm_R", 1, {0.22f, 0.2f, 0}, 0.055f, 0.32f, 1, {0, -0.15f, 0}, 0.7f, Part::Shirt, JointKind::Ball, 80},
    {TypeBone::Hand_Right_2, "LowerArm_R", 5, {0, -0.3f, 0}, 0.05f, 0.32f, 1, {0, -0.15f, 0}, 0.5f, Part::Skin, JointKind::Elbow, 0},
    {TypeBone::Leg_Left_1, "UpperLeg_L", 0, {-0.1f, -0.05f, 0}, 0.075f, 0.47f, 1, {0, -0.22f, 0}, 1.5f, Part::Trousers, JointKind::Ball, 50},
    {TypeBone::Leg_Left_2, "LowerLeg_L", 7, {0, -0.45f, 0}, 0.06f, 0.5f, 1, {0, -0.24f, 0}, 1.2f, Part::Trousers, JointKind::Knee, 0},
    {TypeBone::Leg_Right_1, "UpperLeg_R", 0, {0.1f, -0.05f, 0}, 0.075f, 0.47f, 1, {0, -0.22f, 0}, 1.5f, Part::Trousers, JointKind::Ball, 50},
    {TypeBone::Leg_Right_2, "LowerLeg_R", 9, {0, -0.45f, 0}, 0.06f, 0.5f, 1, {0, -0.24f, 0}, 1.2f, Part::Trousers, JointKind::Knee, 0},
};
// clang-format on
constexpr int kBoneSpecs = static_cast<int>(sizeof(kBones) / sizeof(kBones[0]));

// Every rig draws with the same few meshes; they never change after they are made.
struct RigMeshes {
    std::shared_ptr<const eng::Mesh> capsule = eng::ProceduralMesh::Capsule();
    std::shared_ptr<const eng::Mesh> bone = eng::ProceduralMesh::Bone();
    std::shared_ptr<const eng::Mesh> skull = eng::ProceduralMesh::Skull();
    std::shared_ptr<const eng::Mesh> ribcage = eng::ProceduralMesh::Ribcage();
};

// Made on the first call and kept for the life of the program.
const RigMeshes& Meshes() {
    static const RigMeshes meshes;
    return meshes;
}

// Draws the flesh at the collider's size. An upper arm of radius 0.055 and height 0.32 scales the
// capsule, 2 tall, by 0.11, 0.16 and 0.11. The mesh has its own object because scaling the bone
// would also stretch the bones below it.
void AddSkinMesh(eng::SceneObject& bone, const BoneSpec& spec,
                 const std::shared_ptr<const eng::Material>& material) {
    eng::SceneObject* mesh = eng::SceneObject::Create("Skin", &bone.GetTransform());
    mesh->SetLayer(bone.Layer());
    eng::Transform& t = mesh->GetTransform();
    t.SetLocalPosition(spec.center);
    if (spec.direction == 0) t.SetLocalEulerAngles({0, 0, 90});
    // The unit capsule stands along y; a sideways one is turned onto x.
    t.SetLocalScale({spec.radius * 2.0f, spec.height * 0.5f, spec.radius * 2.0f});
    auto* renderer = mesh->AddComponent<eng::MeshRenderer>();
    renderer->mesh = Meshes().capsule;
    renderer->sharedMaterials = {material};
}

// The X-ray bone inside the flesh, and the centre the X-ray camera aims at.
void AddXRayBone(eng::SceneObject& bone, const BoneSpec& spec, PlayerBone& playerBone,
                 const std::shared_ptr<const eng::Material>& material) {
    // Left unscaled; the mesh below it carries the size, so the aim point is purely a position.
    eng::SceneObject* center = eng::SceneObject::Create("Center", &bone.GetTransform());
    center->GetTransform().SetLocalPosition(spec.center);
    playerBone._centerPoint = &center->GetTransform();

    eng::SceneObject* mesh = eng::SceneObject::Create("XRayBone", &center->GetTransform());
    // Its own layer, apart from the flesh's, lets cameras choose between bones and skin.
    mesh->SetLayer(Layers::XRay);
    auto* renderer = mesh->AddComponent<eng::SkinnedMeshRenderer>();
    eng::Transform& t = mesh->GetTransform();
    if (spec.bone == TypeBone::Skull) {
        renderer->sharedMesh = Meshes().skull;
        t.SetLocalScale(glm::vec3(spec.radius * 1.7f));
    } else if (spec.bone == TypeBone::Ribs) {
        renderer->sharedMesh = Meshes().ribcage;
        // Shallower than it is wide: the ribs come to 0.255 across, 0.336 high and 0.21 deep.
        t.SetLocalScale({spec.radius * 1.7f, spec.height * 0.8f, spec.radius * 1.4f});
    } else {
        renderer->sharedMesh = Meshes().bone;
        if (spec.direction == 0) t.SetLocalEulerAngles({0, 0, 90});
        // Thickness follows the radius and length the height, so an upper leg scales by 0.0675 and
        // 0.3995.
        float thickness = spec.radius * 0.9f;
        t.SetLocalScale({thickness, spec.height * 0.85f, thickness});
    }
    renderer->sharedMaterials = {material};
    renderer->castShadows = false;
    playerBone._renders.emplace_back(renderer);
}

// The joint sits on the child and ties it to the parent's body, so both bodies must exist before
// the call.
void AddJoint(eng::SceneObject& bone, const BoneSpec& spec, eng::Rigidbody& parentBody) {
    switch (spec.joint) {
    case JointKind::None: return;
    case JointKind::Ball: {
        auto* joint = bone.AddComponent<eng::CharacterJoint>();
        joint->connectedBody = &parentBody;
        // The twist axis runs along the bone, away from the joint: up for spine and head, whose
        // centres lie above their origin, down for arms and legs.
        joint->axis = spec.center.y >= 0.0f ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
        joint->swingAxis = {1, 0, 0};
        // Equal limits make the swing cone round: 30 degrees for the spine, 80 for an upper arm.
        // The twist below is the same for every ball joint.
        joint->swing1Limit = spec.swing;
        joint->swing2Limit = spec.swing;
        joint->lowTwistLimit = -25.0f;
        joint->highTwistLimit = 25.0f;
        return;
    }
    case JointKind::Knee:
    case JointKind::Elbow: {
        auto* joint = bone.AddComponent<eng::HingeJoint>();
        joint->connectedBody = &parentBody;
        joint->axis = {1, 0, 0};
        // Both turn about x, but a knee folds through positive angles and an elbow through
        // negative ones. Each can go 5 degrees past straight the other way.
        joint->limits =
            spec.joint == JointKind::Knee ? eng::JointLimits{-5.0f, 130.0f} : eng::JointLimits{-130.0f, 5.0f};
        return;
    }
    }
}

}  // namespace

HumanoidRig HumanoidRigBuilder::Build(eng::Transform& parent, const HumanoidRigOptions& options) {
    HumanoidRig rig;
    eng::SceneObject* model = eng::SceneObject::Create("Model", &parent);
    // Built switched off, so every part wakes with the whole rig in place: a bone finds its ragdoll.
    model->SetActive(false);
    model->SetLayer(options.layer);
    rig.model = model;

    const auto skin = HumanoidOutfit::Cloth(Part::Skin, options.look);
    const auto shirt = HumanoidOutfit::Cloth(Part::Shirt, options.look);
    const auto trousers = HumanoidOutfit::Cloth(Part::Trousers, options.look);
    std::shared_ptr<eng::Material> xRay;
    // Without breakable bones this stays null and is never handed on, and the rig's playerBones
    // stay unset.
    if (options.breakableBones) {
        xRay = std::make_shared<eng::Material>();
        xRay->name = "XRayBone";
        xRay->shader = "XRayBone";
        xRay->SetColor("_BaseColor", {1, 1, 1, 1});
        xRay->SetFloat("_Fill", 0.0f);
    }

    // Indexed by row of kBones, unlike the rig's arrays, which go by TypeBone value.
    eng::SceneObject* objects[kBoneSpecs] = {};
    eng::Rigidbody* bodies[kBoneSpecs] = {};
    for (int i = 0; i < kBoneSpecs; ++i) {
        const BoneSpec& spec = kBones[i];
        // The parent's entry is already filled because its row comes earlier; a row placed before
        // its parent would find a null pointer here.
        eng::Transform& on = spec.parent < 0 ? model->GetTransform() : objects[spec.parent]->GetTransform();
        eng::SceneObject* bone = eng::SceneObject::Create(spec.name, &on);
        bone->SetLayer(options.layer);
        bone->GetTransform().SetLocalPosition(spec.position);
        objects[i] = bone;
        rig.bones[static_cast<int>(spec.bone)] = bone;

        auto* body = bone->AddComponent<eng::Rigidbody>();
        body->mass = spec.mass;
        body->angularDrag = 0.5f;
        // Thin limbs at falling speed could otherwise pass through a thin obstacle between two
        // physics steps.
        body->collisionDetectionMode = eng::CollisionDetectionMode::Continuous;
        bodies[i] = body;
        auto* capsule = bone->AddComponent<eng::CapsuleCollider>();
        capsule->radius = spec.radius;
        capsule->height = spec.height;
        capsule->direction = spec.direction;
        capsule->center = spec.center;
        // Clothes on concrete: a limp body slides off a gentle slope and can be dragged off a ledge.
        capsule->friction = 0.3f;
        // The root is skipped, having no parent body to connect to.
        if (spec.parent >= 0) AddJoint(*bone, spec, *bodies[spec.parent]);

        AddSkinMesh(*bone, spec,
                    spec.part == Part::Skin    ? skin
                    : spec.part == Part::Shirt ? shirt
                                               : trousers);
        if (options.breakableBones) {
            auto* playerBone = bone->AddComponent<PlayerBone>();
            playerBone->_typeBone = spec.bone;
            AddXRayBone(*bone, spec, *playerBone, xRay);
            rig.playerBones[static_cast<int>(spec.bone)] = playerBone;
        }
    }

    // Rows 2 and 1 are Head and Spine; reordering kBones means changing these numbers too.
    HumanoidOutfit::AddAccessory(*objects[2], *objects[1], options.look);

    auto* animator = model->AddComponent<eng::Animator>();
    animator->SetController(eng::HumanoidClips::MakeController());
    rig.animator = animator;
    // Last: it gathers the bodies above and turns the rig to animated mode.
    auto* ragdoll = model->AddComponent<RagdollControl>();
    // The hips, row 0, are the rig's root. This and the ground mask are set while the model is
    // still off, so they are in place when the components wake.
    ragdoll->_rootIK = &objects[0]->GetTransform();
    ragdoll->_layerCheck.value = options.groundMask;
    model->SetActive(true);
    rig.ragdoll = ragdoll;
    return rig;
}
