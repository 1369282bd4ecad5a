/*
 * Runs the rigid body simulation behind colliders, rigidbodies and joints on top of Bullet, and
 * answers ray and sweep queries against it. A step copies component settings and transforms into
 * Bullet bodies, simulates, writes dynamic poses back to the transforms and compares the touching
 * pairs with those of the step before to make enter, stay and exit events. The events wait until
 * DispatchContacts sends them, which has to happen before the next step, because collecting
 * contacts clears the list. Each collider has its own PhysicsBody, and a Rigidbody is driven
 * through the body of one collider of its object.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBody.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

namespace eng {

namespace {

// A manifold point this close or closer counts as touching; Bullet keeps points up to its breaking
// threshold (2 cm), which would report contacts before they happen.
constexpr btScalar kTouchSlop = 0.01f;
// Longest ray cast. An infinite distance is cut to this because the end point must be finite: a
// direction component of 0 times infinity would give NaN.
constexpr float kRayFar = 1.0e5f;

// Exposes the contacts Bullet predicts for continuous bodies: their points lie ahead of the body,
// so they count as touching whatever their distance.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    // Compares by identity with the list Bullet rebuilds during a step, so the answer holds for
    // manifolds of the latest step only.
    bool IsPredictive(const btPersistentManifold* manifold) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == manifold) return true;
        return false;
    }
};

// Layer matrix, plus: two bodies that physics does not move never meet, except a kinematic body
// with a trigger (the one case where such a pair reports).
class PairFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this when two bounding boxes begin to overlap, not on every step. A changed mask
    // or flag therefore has no effect on an existing pair until one of the bodies is added again,
    // which Configure does.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            // A kinematic lift against a static wall gives false, the same lift against a static
            // trigger gives true, and a static trigger against a static wall gives false.
            bool kinematic = a->isKinematicObject() || b->isKinematicObject();
            bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
            return kinematic && trigger;
        }
        return true;
    }
};

// Whether a ray with this layer mask meets the object: triggers only when asked for.
bool RayMeets(const btBroadphaseProxy& proxy, uint32_t mask, bool triggers) {
    // A trigger is recognised by its missing contact response, the flag Configure sets from
    // isTrigger.
    auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (!triggers && !object->hasContactResponse()) return false;
    return (static_cast<uint32_t>(proxy.m_collisionFilterGroup) & mask) != 0;
}

// Every hit along the ray, straight into the caller's list: nothing allocates while it has room.
class RayHits : public btCollisionWorld::RayResultCallback {
public:
    RayHits(uint32_t mask, bool triggers, float reach, std::vector<RaycastHit>& hits)
        : _mask(mask), _triggers(triggers), _reach(reach), _hits(hits) {}
    // Replaces Bullet's own group and mask test, so a ray obeys the caller's layer mask and not
    // the layer collision matrix.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayMeets(*proxy, _mask, _triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        auto* body = static_cast<const PhysicsBody*>(result.m_collisionObject->getUserPointer());
        if (!body) return m_closestHitFraction;
        // Bullet may deliver the normal in the space of the body that was hit; the body's rotation
        // then turns it into world space.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_collisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        RaycastHit hit;
        hit.normal = glm::normalize(ToGlm(normal));
        // Bullet reports hits as a fraction of the ray: 0.25 of a 40 unit ray is a distance of 10.
        // RaycastAll fills in the point afterwards from this distance.
        hit.distance = result.m_hitFraction * _reach;
        hit.collider = body->collider;
        _hits.push_back(hit);
        m_collisionObject = result.m_collisionObject;
        // Keep looking past this hit.
        return m_closestHitFraction;
    }

private:
    uint32_t _mask;
    bool _triggers;
    float _reach;
    // Refers to the caller's list, which must outlive this callback object.
    std::vector<RaycastHit>& _hits;
};

// The nearest hit only: no lists, so a ray cast every frame allocates nothing.
class ClosestRayHit : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestRayHit(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), _mask(mask), _triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayMeets(*proxy, _mask, _triggers);
    }

private:
    uint32_t _mask;
    bool _triggers;
};

// Closest hit of a capsule sweep on static and kinematic solids, skipping one collider's body and
// surfaces the motion moves away from (the capsule may start touching them).
class SweepHit : public btCollisionWorld::ClosestConvexResultCallback {
public:
    // The motion is normalised here, so `from` and `to` must differ; CapsuleCast returns early
    // when they do not.
    SweepHit(const btVector3& from, const btVector3& to, uint32_t mask, const btCollisionObject* ignore)
        : ClosestConvexResultCallback(from, to), _mask(mask), _ignore(ignore),
          _direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == _ignore || !object->hasContactResponse() || !object->isStaticOrKinematicObject())
            return false;
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & _mask) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Keeps only surfaces that face the motion. Moving down (0,-1,0), a floor with normal
        // (0,1,0) gives -1 and counts, while a wall with normal (1,0,0) gives 0 and is passed
        // over. Returning before the base call leaves the best hit so far untouched, so a floor
        // the capsule slides along does not block it.
        if (normal.dot(_direction) > -1e-4f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    uint32_t _mask;
    const btCollisionObject* _ignore;
    btVector3 _direction;
};

// One bit per layer: layer 3 becomes 8. Layer 31 lands in the sign bit of the int, which is why
// the query filters cast the group back to unsigned before masking.
int LayerBit(int layer) { return static_cast<int>(1u << std::clamp(layer, 0, 31)); }

// Bullet damps by (1 - d)^dt per step; drag here removes drag × dt of the velocity per step.
btScalar DampingFor(float drag, double dt) {
    // With drag 1 and dt 0.02 a step should keep 0.98 of the velocity. Bullet raises (1 - d) to
    // the power dt, so d is 1 - 0.98^50, about 0.636. Once drag times dt reaches 1, `kept` is 0
    // and the damping is 1, which stops the body within the step.
    if (drag <= 0.0f || dt <= 0.0) return 0.0f;
    double kept = std::max(0.0, 1.0 - drag * dt);
    return static_cast<btScalar>(std::clamp(1.0 - std::pow(kept, 1.0 / dt), 0.0, 1.0));
}

// Sizes are raised to a small minimum, so a collider scaled to zero still yields a shape with some
// extent.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.type) {
    case ColliderShapeType::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    case ColliderShapeType::Capsule: {
        btScalar r = std::max(s.radius, 1e-4f);
        // Bullet wants the length between the cap centres, while our height runs from end to end:
        // height 2 with radius 0.5 leaves 1. A height below the diameter gives 0, which is a
        // sphere.
        btScalar cylinder = std::max(s.height - 2.0f * r, 0.0f);
        if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShapeType::ConvexHull: {
        // Points are added without refreshing the bounds each time; recalcLocalAabb does it once
        // after the last one. Without points the hull stays empty.
        auto hull = std::make_unique<btConvexHullShape>();
        if (s.points)
            for (const glm::vec3& p : *s.points) hull->addPoint(ToBt(p * s.scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    case ColliderShapeType::Box: break;
    }
    glm::vec3 half = glm::max(s.halfExtents, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The default 4 cm margin is carved out of the box: thin slabs need a smaller one.
    float thinnest = std::min({half.x, half.y, half.z});
    // A half extent of 0.5 keeps the 0.04 margin, while a slab with a half thickness of 0.02 gets
    // 0.01.
    box->setMargin(std::min(0.04f, thinnest * 0.5f));
    return box;
}

// Radius of the sphere Bullet sweeps for a continuous body, and also the movement per step above
// which it starts sweeping. A box uses its thinnest half extent, so half extents of 0.5, 0.1 and
// 0.3 give 0.1.
float SweptRadius(const ColliderShape& s) {
    switch (s.type) {
    case ColliderShapeType::Sphere:
    case ColliderShapeType::Capsule: return s.radius;
    case ColliderShapeType::ConvexHull: return 0.05f;
    case ColliderShapeType::Box: break;
    }
    return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

// Pose of the body's origin, which sits at the collider's centre and not at the object's origin.
// SyncOut subtracts the same rotated centre, so both places must change together.
btTransform BodyPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& center) {
    return btTransform(ToBt(rotation), ToBt(position + rotation * center));
}

// Identifies a pair by the serials of its colliders, the smaller one in `a`, so the pair has the
// same key whichever way round Bullet lists its bodies.
struct PairKey {
    uint64_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey& o) const = default;
};

// One touching pair, side a being the collider created first.
struct Contact {
    // Handles instead of pointers, because a collider or rigidbody may be destroyed between the
    // step that found the contact and the dispatch of its event.
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    bool trigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // toward a
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
};

// A contact under its pair key; `order` keeps the first manifold of a pair when there are two.
struct KeyedContact {
    PairKey key;
    size_t order = 0;
    Contact contact;
};

enum class Phase { Enter, Stay, Exit };

struct Event {
    Phase phase;
    Contact contact;
};

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Held by pointer so that a PhysicsBody keeps its address when the list grows: its Collider,
    // its Rigidbody and the Bullet body's user pointer all refer to it.
    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<std::pair<int, size_t>> outOrder;  // reused by SyncOut
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    // Row i holds the layers that layer i collides with, one bit each. IgnoreLayerCollision writes
    // both rows of a pair, so the matrix stays symmetric.
    std::array<uint32_t, 32> layerMasks;
    bool layersChanged = false;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    // Length of the current step, needed by Configure to turn drag into damping. The initial value
    // serves bodies added before the first step.
    double stepDt = 0.02;
    // Starts at 1 because a serial of 0 marks a collider that has not been numbered yet.
    uint64_t nextSerial = 1;
    // Sorted by key; reused from step to step so that a steady step allocates nothing.
    std::vector<KeyedContact> contacts;  // touching after the last step
    std::vector<KeyedContact> now;       // scratch of CollectContacts
    // Rebuilt by CollectContacts; events that were not dispatched before the next step are
    // dropped.
    std::vector<Event> events;
    std::vector<Event> dispatching;  // the events being sent
    // One registered joint. The constraint is null while either body is not simulated, and `a` and
    // `b` remember which bodies it was built on, so that UpdateJoints can tell when they have
    // changed.
    struct JointLink {
        Joint* joint = nullptr;
        std::unique_ptr<btTypedConstraint> constraint;
        btRigidBody* a = nullptr;
        btRigidBody* b = nullptr;
    };
    std::vector<JointLink> joints;

    Impl() {
        layerMasks.fill(0xFFFFFFFFu);
        // Room for a few ragdolls' worth of touching pairs before the lists ever grow.
        contacts.reserve(128);
        now.reserve(128);
        events.reserve(128);
        dispatching.reserve(128);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
    }

    // Constraints go before the bodies they refer to. Unlink also writes to the Joint, so a joint
    // must be unregistered through RemoveJoint before it is destroyed.
    ~Impl() {
        for (auto& j : joints) Unlink(j);
        for (auto& b : bodies)
            if (b->inWorld) world.removeRigidBody(b->body.get());
    }

    // Gathers the settings the components ask for now. Without a rigidbody its fields keep their
    // defaults, so a static body compares equal from step to step until its shape, layer, trigger
    // flag or surface changes.
    BodySettings Wanted(const PhysicsBody& b) const {
        BodySettings s;
        s.shape = b.collider->Shape();
        s.trigger = b.collider->isTrigger;
        s.layer = b.collider->Owner().Layer();
        s.friction = b.collider->friction;
        s.bounciness = b.collider->bounciness;
        if (const Rigidbody* r = b.rigidbody) {
            s.hasRigidbody = true;
            s.kinematic = r->isKinematic;
            s.useGravity = r->useGravity;
            s.mass = r->mass;
            s.drag = r->drag;
            s.angularDrag = r->angularDrag;
            s.constraints = r->constraints;
            s.detection = r->collisionDetectionMode;
        }
        return s;
    }

    // Takes the body out of the world, applies the settings and adds it again, because Bullet
    // files a body by its flags, group and mask at the moment it is added. The btRigidBody itself
    // is created once and then kept, so joints that refer to it stay linked.
    void Configure(PhysicsBody& b, const BodySettings& s) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        b.inWorld = false;
        bool newShape = !b.shape || !(s.shape == b.applied.shape);
        if (newShape) {
            // The body is pointed at the new shape before b.shape lets go of the old one; the
            // other way round it would briefly refer to a freed shape.
            auto shape = MakeShape(s.shape);
            if (b.body) b.body->setCollisionShape(shape.get());
            b.shape = std::move(shape);
        }
        bool dynamic = s.hasRigidbody && !s.kinematic;
        // Mass 0 is how Bullet marks a body that forces cannot move. A dynamic body gets at least
        // a tiny mass, so a mass of 0 in the component does not turn it static.
        btScalar mass = dynamic ? std::max(s.mass, 1e-4f) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) b.shape->calculateLocalInertia(mass, inertia);
        if (!b.body) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(&b);
            Transform& t = b.collider->GetTransform();
            // Recording the transform's pose here keeps the next SyncIn from taking the new body
            // for one that was moved.
            b.syncedPosition = t.Position();
            b.syncedRotation = t.Rotation();
            btTransform pose = BodyPose(b.syncedPosition, b.syncedRotation, b.collider->center);
            b.body->setWorldTransform(pose);
            // Without this, Bullet would derive the first velocity of a kinematic body from a jump
            // between the identity pose and this one.
            b.body->setInterpolationWorldTransform(pose);
            // Remove stores these velocities in the Rigidbody, so motion carries over when the
            // body is recreated or another collider takes over.
            if (b.rigidbody && dynamic) {
                b.body->setLinearVelocity(ToBt(b.rigidbody->_velocity));
                b.body->setAngularVelocity(ToBt(b.rigidbody->_angularVelocity));
            }
        } else {
            b.body->setMassProps(mass, inertia);
        }
        b.body->setFriction(std::max(s.friction, 0.0f));
        b.body->setRestitution(std::clamp(s.bounciness, 0.0f, 1.0f));
        // Has to follow the mass, since Bullet marks a zero-mass body as static. Clearing all
        // three bits first leaves a kinematic body, whose mass is also 0, with the kinematic bit
        // alone.
        int flags = b.body->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (!s.hasRigidbody) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (s.hasRigidbody && s.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        b.body->setCollisionFlags(flags);
        if (s.hasRigidbody && s.kinematic) {
            // A kinematic body must not fall asleep, or Bullet would stop following the poses
            // SyncIn gives it.
            b.body->forceActivationState(DISABLE_DEACTIVATION);
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
        } else if (dynamic) {
            // The state has to be forced: a body that was kinematic until now has deactivation
            // disabled, and Bullet's plain setter does not leave that state.
            b.body->forceActivationState(ACTIVE_TAG);
            b.body->activate(true);
        }
        b.body->updateInertiaTensor();
        // addRigidBody gives a non-static body the world's gravity unless this flag is set, so
        // setting the body's own gravity to zero is not enough.
        int bodyFlags = b.body->getFlags();
        if (dynamic && !s.useGravity)
            bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        else
            bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
        b.body->setFlags(bodyFlags);
        // Bullet stores gravity as a force computed from the mass, so this has to come after the
        // mass is set.
        b.body->setGravity(dynamic && s.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
        b.body->setDamping(DampingFor(s.drag, stepDt), DampingFor(s.angularDrag, stepDt));
        using RC = RigidbodyConstraints;
        // A factor of 0 removes forces and impulses along that world axis; 1 leaves them alone.
        b.body->setLinearFactor(btVector3(HasFlag(s.constraints, RC::FreezePositionX) ? 0 : 1,
                                          HasFlag(s.constraints, RC::FreezePositionY) ? 0 : 1,
                                          HasFlag(s.constraints, RC::FreezePositionZ) ? 0 : 1));
        b.body->setAngularFactor(btVector3(HasFlag(s.constraints, RC::FreezeRotationX) ? 0 : 1,
                                           HasFlag(s.constraints, RC::FreezeRotationY) ? 0 : 1,
                                           HasFlag(s.constraints, RC::FreezeRotationZ) ? 0 : 1));
        float swept = s.detection == CollisionDetectionMode::Continuous ? SweptRadius(s.shape) : 0.0f;
        // A threshold of 0 turns continuous detection off, which is what discrete bodies get.
        b.body->setCcdMotionThreshold(swept);
        b.body->setCcdSweptSphereRadius(swept);
        world.addRigidBody(b.body.get(), LayerBit(s.layer), static_cast<int>(layerMasks[s.layer]));
        b.inWorld = true;
        b.applied = s;
    }

    void Add(Collider& c) {
        // Numbered on first registration only. A collider that is removed and added again keeps
        // its serial, so its stored contacts still match.
        if (c._serial == 0) c._serial = nextSerial++;
        auto owned = std::make_unique<PhysicsBody>();
        PhysicsBody& b = *owned;
        b.collider = &c;
        Rigidbody* r = c.Owner().GetComponent<Rigidbody>();
        // The first collider to arrive claims the rigidbody. Further colliders of the same object
        // find _body taken and are simulated as static bodies.
        if (r && r->_active && !r->_body) {
            b.rigidbody = r;
            r->_body = &b;
        }
        c._body = &b;
        bodies.push_back(std::move(owned));
        // Room for every body in SyncOut's order, so a body turning dynamic later grows nothing;
        // and for two touching pairs a body, so a pile-up late in a fall grows no contact list.
        outOrder.reserve(bodies.size());
        const size_t pairs = 2 * bodies.size();
        if (contacts.capacity() < pairs) {
            // At least doubles, so growth is rare: the 65th body needs 130 pairs and raises a
            // capacity of 128 to 256.
            const size_t room = std::max(pairs, 2 * contacts.capacity());
            contacts.reserve(room);
            now.reserve(room);
            events.reserve(room);
            dispatching.reserve(room);
        }
        Configure(b, Wanted(b));
    }

    // Takes the body out of the world; its contacts stay unless the caller drops them.
    void Remove(Collider& c) {
        PhysicsBody* b = c._body;
        if (!b) return;
        // The velocities are saved in the component before the body goes, and clearing _body lets
        // the next collider passed to Add claim the rigidbody.
        if (Rigidbody* r = b->rigidbody) {
            if (b->body && b->Dynamic()) {
                r->_velocity = ToGlm(b->body->getLinearVelocity());
                r->_angularVelocity = ToGlm(b->body->getAngularVelocity());
            }
            r->_body = nullptr;
        }
        // A constraint must never outlive either of its bodies.
        for (auto& j : joints)
            if (j.a == b->body.get() || j.b == b->body.get()) Unlink(j);
        if (b->inWorld) world.removeRigidBody(b->body.get());
        c._body = nullptr;
        bodies.erase(std::remove_if(bodies.begin(), bodies.end(),
                                    [b](const std::unique_ptr<PhysicsBody>& p) { return p.get() == b; }),
                     bodies.end());
    }

    // Works on a link without a constraint too. The link itself stays registered, so UpdateJoints
    // can build it again once both bodies are back.
    void Unlink(JointLink& j) {
        if (j.constraint) world.removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.a = j.b = nullptr;
        if (j.joint) j.joint->_connected = false;
    }

    // The Bullet body a joint can attach to, or null while the rigidbody is missing, inactive or
    // has no body in the world.
    static btRigidBody* SimulatedBody(const Rigidbody* r) {
        if (!r || !r->_active || !r->_body || !r->_body->body || !r->_body->inWorld) return nullptr;
        return r->_body->body.get();
    }

    // Builds the constraints whose two bodies exist, and rebuilds those whose bodies changed.
    void UpdateJoints() {
        for (auto& j : joints) {
            Joint& joint = *j.joint;
            btRigidBody* a = SimulatedBody(joint.Owner().GetComponent<Rigidbody>());
            btRigidBody* b = SimulatedBody(joint.connectedBody.Get());
            // A joint connected to its own body counts as having no partner, so nothing is built.
            if (a == b) b = nullptr;
            if (j.constraint && j.a == a && j.b == b) continue;
            Unlink(j);
            if (!a || !b) continue;
            JointBuild build;
            build.a = a;
            build.b = b;
            Transform& t = joint.GetTransform();
            // The pivot is taken from the transform as it is now, so the relative pose at this
            // moment becomes the one the joint measures from.
            build.point = t.TransformPoint(joint.anchor);
            build.rotation = t.Rotation();
            joint.Build(build);
            if (!build.constraint) continue;
            j.constraint = std::move(build.constraint);
            j.a = a;
            j.b = b;
            // Bullet's flag means the opposite of ours: it disables collisions between the linked
            // bodies, hence the negation.
            world.addConstraint(j.constraint.get(), !joint.enableCollision);
            // Sleeping bodies would not respond to the new constraint until something else woke
            // them.
            a->activate(true);
            b->activate(true);
            joint._connected = true;
        }
    }

    void DropContactsOf(uint64_t serial) {
        // Forgetting the pair here means the next comparison finds nothing that ended, so no exit
        // is reported. remove_if keeps the remaining order, which the merge in CollectContacts
        // relies on.
        contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                      [serial](const KeyedContact& c) {
                                          return c.key.a == serial || c.key.b == serial;
                                      }),
                       contacts.end());
    }

    // Static and kinematic bodies follow their transforms; a dynamic body moved by game code
    // is teleported.
    void SyncIn() {
        bool staticMoved = false;
        for (auto& owned : bodies) {
            PhysicsBody& b = *owned;
            BodySettings wanted = Wanted(b);
            // Re-adding is what makes the broadphase filter existing pairs again.
            if (layersChanged || !(wanted == b.applied)) Configure(b, wanted);
            Transform& t = b.collider->GetTransform();
            glm::vec3 position = t.Position();
            glm::quat rotation = t.Rotation();
            // An exact comparison works because SyncOut records the pose it wrote, so only changes
            // made since then show up.
            bool moved = position != b.syncedPosition || rotation != b.syncedRotation;
            b.syncedPosition = position;
            b.syncedRotation = rotation;
            btTransform pose = BodyPose(position, rotation, b.collider->center);
            if (b.rigidbody && b.applied.kinematic) {
                // Bullet derives the kinematic velocity from the previous pose during the step.
                b.body->setWorldTransform(pose);
            } else if (moved) {
                // With both poses set, Bullet sees no movement between them and the jump adds no
                // speed. The velocity of a dynamic body is left as it was.
                b.body->setWorldTransform(pose);
                b.body->setInterpolationWorldTransform(pose);
                if (b.Dynamic())
                    b.body->activate(true);
                else
                    staticMoved = true;
            }
            // The collected force acts for this one step. It is cleared for a kinematic body as
            // well, so force added while kinematic is dropped instead of being released later.
            if (b.rigidbody && b.rigidbody->_pendingForce != glm::vec3(0.0f)) {
                if (b.Dynamic()) b.body->applyCentralForce(ToBt(b.rigidbody->_pendingForce));
                b.rigidbody->_pendingForce = glm::vec3(0.0f);
            }
            b.velocityBefore =
                b.Dynamic() || b.rigidbody ? ToGlm(b.body->getLinearVelocity()) : glm::vec3(0.0f);
        }
        // Cleared only after the loop, because every body has to be added again under the new
        // masks.
        layersChanged = false;
        // Runs once all bodies are configured and placed, since a joint's frames are computed
        // relative to the poses of its two bodies.
        UpdateJoints();
        // Bodies asleep on a static body that moved must notice it is gone.
        if (staticMoved)
            for (auto& b : bodies)
                if (b->Dynamic()) b->body->activate(true);
    }

    // Parents are written before their children: writing a parent's pose moves the children with
    // it, so a bone body under another bone body would otherwise end the step out of place.
    void SyncOut() {
        outOrder.clear();
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (!bodies[i]->Dynamic()) continue;
            int depth = 0;
            for (Transform* t = bodies[i]->collider->GetTransform().Parent(); t; t = t->Parent()) ++depth;
            // Pairs sort by depth first: a hip at depth 1 is written before a knee at depth 2,
            // whatever their places in `bodies`. The index settles ties.
            outOrder.push_back({depth, i});
        }
        std::sort(outOrder.begin(), outOrder.end());
        for (const auto& [depth, index] : outOrder) {
            PhysicsBody& b = *bodies[index];
            const btTransform& pose = b.body->getWorldTransform();
            glm::quat rotation = ToGlm(pose.getRotation());
            glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * b.collider->center;
            Transform& t = b.collider->GetTransform();
            t.SetPosition(position);
            t.SetRotation(rotation);
            // Read back instead of storing the computed values. Passing through the parent's
            // transform can round them, and SyncIn compares exactly, so the difference would look
            // like a teleport at the next step.
            b.syncedPosition = t.Position();
            b.syncedRotation = t.Rotation();
        }
    }

    // Works in three stages: gather one contact per touching pair, sort and reduce them to unique
    // keys, then merge them with the last step's list to derive the events.
    void CollectContacts() {
        now.clear();
        int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            auto* b0 = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
            auto* b1 = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
            if (!b0 || !b1 || b0 == b1) continue;
            // Two colliders without a rigidbody produce no events, even if Bullet keeps a manifold
            // for them.
            if (!b0->rigidbody && !b1->rigidbody) continue;
            bool predictive = world.IsPredictive(m);
            const btManifoldPoint* touching = nullptr;
            for (int j = 0; j < m->getNumContacts() && !touching; ++j)
                if (predictive || m->getContactPoint(j).getDistance() <= kTouchSlop)
                    touching = &m->getContactPoint(j);
            if (!touching) continue;
            // Orders the sides by serial. If body 0 has serial 7 and body 1 has serial 3, the key
            // is {3, 7}, side a is body 1 and the normal is flipped so that it points toward it.
            bool swap = b1->collider->_serial < b0->collider->_serial;
            PhysicsBody* a = swap ? b1 : b0;
            PhysicsBody* b = swap ? b0 : b1;
            PairKey key{a->collider->_serial, b->collider->_serial};
            Contact c;
            c.a = a->collider;
            c.b = b->collider;
            c.bodyA = a->rigidbody;
            c.bodyB = b->rigidbody;
            c.trigger = !a->body->hasContactResponse() || !b->body->hasContactResponse();
            // Halfway between the two surface points, which differ when the bodies overlap or
            // still have a small gap.
            c.point =
                (ToGlm(touching->getPositionWorldOnA()) + ToGlm(touching->getPositionWorldOnB())) * 0.5f;
            // Bullet's normal lies on body 1 and points toward body 0.
            glm::vec3 normal = ToGlm(touching->m_normalWorldOnB);
            c.normal = swap ? -normal : normal;
            // Taken from before the step, because the solver has already changed the velocities by
            // now.
            c.velocityA = a->velocityBefore;
            c.velocityB = b->velocityBefore;
            now.push_back({key, now.size(), std::move(c)});
        }
        // A continuous body may have a predicted and a real manifold: the first one counts.
        std::sort(now.begin(), now.end(), [](const KeyedContact& x, const KeyedContact& y) {
            return x.key < y.key || (x.key == y.key && x.order < y.order);
        });
        now.erase(std::unique(now.begin(), now.end(),
                              [](const KeyedContact& x, const KeyedContact& y) { return x.key == y.key; }),
                  now.end());

        // Both lists are sorted by pair key, so the merge yields events in that stable order.
        events.clear();
        // With {1,2} and {1,3} touching before and {1,3} and {2,4} now, the merge gives exit for
        // {1,2}, stay for {1,3} and enter for {2,4}.
        auto before = contacts.begin();
        auto after = now.begin();
        while (before != contacts.end() || after != now.end()) {
            if (after == now.end() || (before != contacts.end() && before->key < after->key)) {
                // The pair no longer has a manifold to read, so the exit carries the point, normal
                // and velocities of the last step in which it touched.
                events.push_back({Phase::Exit, before->contact});
                ++before;
            } else if (before == contacts.end() || after->key < before->key) {
                events.push_back({Phase::Enter, after->contact});
                ++after;
            } else {
                // A pair that turned from trigger to solid or back ends and begins again.
                if (before->contact.trigger != after->contact.trigger) {
                    events.push_back({Phase::Exit, before->contact});
                    events.push_back({Phase::Enter, after->contact});
                } else if (!after->contact.trigger) {
                    // Triggers get no stay events; SendTrigger has no callback for them.
                    events.push_back({Phase::Stay, after->contact});
                }
                ++before;
                ++after;
            }
        }
        // The new list becomes the reference for the next step, and the old one serves as scratch
        // with its capacity intact.
        contacts.swap(now);
    }
};

namespace {

bool Receives(const Component& c) { return c.IsActiveAndEnabled() && !c.Owner().IsDestroyed(); }

// Calls `call` on every live, enabled component of the collider's object. Callbacks may disable or
// destroy anything, so the list is taken as handles first.
template <class Fn> void ForEachReceiver(Collider& self, Fn call) {
    // One list per nesting level, kept for reuse: a steady step allocates nothing. A deque, so that
    // a deeper level added during a callback leaves the outer lists where they are.
    static thread_local std::deque<std::vector<Ref<Component>>> lists;
    static thread_local size_t depth = 0;
    if (lists.size() <= depth) lists.resize(depth + 1);
    std::vector<Ref<Component>>& receivers = lists[depth];
    receivers.clear();
    for (const auto& c : self.Owner().Components()) receivers.emplace_back(c.get());
    // Raised before the calls, so a callback that leads back here uses the next list and not the
    // one being walked.
    ++depth;
    // Each handle is resolved when its turn comes, so a component that an earlier callback
    // disabled or destroyed is skipped.
    for (size_t i = 0; i < receivers.size(); ++i)
        if (Component* c = receivers[i].Get(); c && Receives(*c)) call(*c);
    --depth;
    receivers.clear();
}

// Tells one side about the contact. The normal and relative velocity must already be seen from
// `self`; DispatchContacts negates them for the other side.
void SendCollision(Phase phase, Collider& self, Collider& other, Rigidbody* otherBody, const glm::vec3& point,
                   const glm::vec3& normal, const glm::vec3& relative) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = otherBody;
    collision.sceneObject = &other.Owner();
    collision.point = point;
    collision.normal = normal;
    collision.relativeVelocity = relative;
    ForEachReceiver(self, [&](Component& c) {
        switch (phase) {
        case Phase::Enter: c.OnCollisionEnter(collision); break;
        case Phase::Stay: c.OnCollisionStay(collision); break;
        case Phase::Exit: c.OnCollisionExit(collision); break;
        }
    });
}

void SendTrigger(Phase phase, Collider& self, Collider& other) {
    ForEachReceiver(self, [&](Component& c) {
        if (phase == Phase::Enter) c.OnTriggerEnter(other);
        if (phase == Phase::Exit) c.OnTriggerExit(other);
    });
}

}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::Gravity() const { return _impl->gravity; }

// The stored value is used by Configure, the world's value by bodies added later, and the loop
// updates those already simulated. Bodies with useGravity off are left alone.
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _impl->gravity = gravity;
    _impl->world.setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must wake under the new gravity too.
    for (auto& b : _impl->bodies)
        if (b->Dynamic() && b->applied.useGravity) {
            b->body->setGravity(ToBt(gravity));
            b->body->activate(true);
        }
}

// Writes both directions: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5. Layers
// outside 0 to 31 are clamped.
void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    int a = std::clamp(layerA, 0, 31), b = std::clamp(layerB, 0, 31);
    auto set = [&](int row, int column) {
        uint32_t bit = 1u << column;
        _impl->layerMasks[row] = ignore ? (_impl->layerMasks[row] & ~bit) : (_impl->layerMasks[row] | bit);
    };
    set(a, b);
    set(b, a);
    // Existing pairs were filtered under the old masks, so the next SyncIn configures all bodies
    // again. Ray queries do not use the matrix.
    _impl->layersChanged = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    int a = std::clamp(layerA, 0, 31), b = std::clamp(layerB, 0, 31);
    // Reading one row is enough, since both are written together.
    return (_impl->layerMasks[a] & (1u << b)) == 0;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 bool queryTriggers) const {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, layerMask, hits, queryTriggers);
    return hits;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              uint32_t layerMask, std::vector<RaycastHit>& hits, bool queryTriggers) const {
    hits.clear();
    float length = glm::length(direction);
    // A zero direction cannot be normalised. Writing the distance test as a negation also rejects
    // NaN. The list has been cleared by then, so the caller sees no old hits.
    if (length <= 0.0f || !(maxDistance > 0.0f)) return;
    glm::vec3 dir = direction / length;
    float reach = std::min(maxDistance, kRayFar);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayHits result(layerMask, queryTriggers, reach, hits);
    _impl->world.rayTest(from, to, result);
    // Bullet reports hits in no useful order, so the points are filled in first and the list is
    // then sorted by distance, nearest first.
    for (RaycastHit& hit : hits) hit.point = origin + dir * hit.distance;
    // Insertion sort: stable, in place, and the lists are short.
    for (size_t i = 1; i < hits.size(); ++i)
        for (size_t j = i; j > 0 && hits[j].distance < hits[j - 1].distance; --j)
            std::swap(hits[j], hits[j - 1]);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           uint32_t layerMask, RaycastHit& hit, bool queryTriggers) const {
    float length = glm::length(direction);
    if (length <= 0.0f || !(maxDistance > 0.0f)) return false;
    // Normalising makes `distance` a length in world units however long the given direction is.
    glm::vec3 dir = direction / length;
    float reach = std::min(maxDistance, kRayFar);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    ClosestRayHit result(from, to, layerMask, queryTriggers);
    _impl->world.rayTest(from, to, result);
    if (!result.hasHit()) return false;
    auto* body = static_cast<const PhysicsBody*>(result.m_collisionObject->getUserPointer());
    if (!body) return false;
    hit.point = ToGlm(result.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(result.m_hitNormalWorld));
    hit.distance = result.m_closestHitFraction * reach;
    hit.collider = body->collider;
    return true;
}

void PhysicsWorld::Step(double dt) {
    if (dt <= 0.0) return;
    // Set before SyncIn, where Configure may compute damping from it.
    _impl->stepDt = dt;
    _impl->SyncIn();
    // One step of exactly dt: the fixed loop already decides how many steps a frame gets.
    _impl->world.stepSimulation(static_cast<btScalar>(dt), 0);
    // The transforms are up to date before the events go out, so callbacks see the poses after the
    // step.
    _impl->SyncOut();
    _impl->CollectContacts();
}

void PhysicsWorld::DispatchContacts() {
    std::vector<Event>& events = _impl->dispatching;
    events.clear();
    // Swapping instead of copying lets both lists keep their capacity.
    events.swap(_impl->events);
    for (const Event& e : events) {
        const Contact& c = e.contact;
        // An event is dropped for both sides if either collider no longer exists.
        Collider* a = c.a.Get();
        Collider* b = c.b.Get();
        if (!a || !b) continue;
        if (c.trigger) {
            SendTrigger(e.phase, *a, *b);
            // Looked up again, because callbacks on the first side may have destroyed either
            // collider.
            if ((b = c.b.Get()) && (a = c.a.Get())) SendTrigger(e.phase, *b, *a);
            continue;
        }
        // Side a hears first. If a falls at (0,-5,0) onto a resting b, a receives (0,-5,0) with
        // the normal toward a, and b receives (0,5,0) with the normal reversed.
        SendCollision(e.phase, *a, *b, c.bodyB.Get(), c.point, c.normal, c.velocityA - c.velocityB);
        if ((a = c.a.Get()) && (b = c.b.Get()))
            SendCollision(e.phase, *b, *a, c.bodyA.Get(), c.point, -c.normal, c.velocityB - c.velocityA);
    }
}

// Sweeps an upright capsule from one centre to the other without turning it. Triggers and dynamic
// bodies do not stop it, and `hit` is written only when something does.
bool PhysicsWorld::CapsuleCast(const glm::vec3& from, const glm::vec3& to, float radius, float height,
                               uint32_t layerMask, RaycastHit& hit, const Collider* ignore) const {
    float length = glm::length(to - from);
    if (!(length > 1e-7f)) return false;
    btScalar r = std::max(radius, 1e-3f);
    btCapsuleShape capsule(r, std::max(height - 2.0f * r, 0.0f));
    // An ignored collider that is not registered has no body, so nothing is skipped.
    const btCollisionObject* skip = ignore && ignore->_body ? ignore->_body->body.get() : nullptr;
    btTransform start(btQuaternion::getIdentity(), ToBt(from)), end(btQuaternion::getIdentity(), ToBt(to));
    SweepHit result(start.getOrigin(), end.getOrigin(), layerMask, skip);
    _impl->world.convexSweepTest(&capsule, start, end, result);
    if (!result.hasHit()) return false;
    auto* body = static_cast<const PhysicsBody*>(result.m_hitCollisionObject->getUserPointer());
    hit.point = ToGlm(result.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(result.m_hitNormalWorld));
    // How far the capsule's centre travels before touching, not the distance from `from` to the
    // hit point.
    hit.distance = result.m_closestHitFraction * length;
    hit.collider = body ? body->collider : nullptr;
    return true;
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(_impl->bodies.size()); }

// Counts built constraints, so a joint that was just added is not included until a step has
// connected it.
int PhysicsWorld::JointCount() const {
    return static_cast<int>(std::count_if(_impl->joints.begin(), _impl->joints.end(),
                                          [](const Impl::JointLink& j) { return j.constraint != nullptr; }));
}

// Only registers the joint, and adding it twice changes nothing. UpdateJoints builds the
// constraint at the next step, when both bodies are ready.
void PhysicsWorld::AddJoint(Joint& joint) {
    for (auto& j : _impl->joints)
        if (j.joint == &joint) return;
    Impl::JointLink link;
    link.joint = &joint;
    _impl->joints.push_back(std::move(link));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    auto& joints = _impl->joints;
    for (auto it = joints.begin(); it != joints.end(); ++it)
        if (it->joint == &joint) {
            // The constraint has to leave the world first; erasing the link frees it.
            _impl->Unlink(*it);
            joints.erase(it);
            return;
        }
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._body) return;
    _impl->Add(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider._body) return;
    // The owner and the rigidbody flag are read now, because Remove frees the body they are read
    // through.
    SceneObject& owner = collider.Owner();
    bool drovebody = collider._body->rigidbody != nullptr;
    _impl->Remove(collider);
    // Only a real removal drops contacts. RefreshObject calls Impl::Remove directly, so pairs that
    // go on touching do not begin again.
    _impl->DropContactsOf(collider._serial);
    // Another collider of the object may take over the rigidbody.
    if (drovebody) RefreshObject(owner);
}

void PhysicsWorld::RefreshObject(SceneObject& object) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    std::vector<Collider*> colliders;
    for (Collider* c : object.GetComponents<Collider>())
        if (c->_body) colliders.push_back(c);
    // All bodies are removed before the first is added, so the rigidbody is free to be claimed in
    // component order. Serials survive this, and the velocities pass through the Rigidbody.
    for (Collider* c : colliders) _impl->Remove(*c);
    for (Collider* c : colliders) _impl->Add(*c);
}

}  // namespace eng
