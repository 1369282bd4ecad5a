/*
 * Finds the colliders that overlap in a world once per frame and tells the trigger receivers on
 * their objects when a pair begins or ends. Enabling a collider lists it in its world's Space and
 * disabling takes it out; the first late update of a frame runs the pass for the whole list. A
 * pass snapshots the shapes, ends old pairs, begins new ones, and sends the queued events last.
 * The list of spaces is static and has no lock, so its users must share one thread.
 */
#include "engine/ui/Collider2D.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/ITriggerReceiver2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <limits>
#include <memory>
#include <vector>

namespace eng {

namespace {

using Shape = Collider2D::Shape;

// Positive when b lies counter-clockwise of a, zero when they are parallel.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
glm::vec2 Perpendicular(glm::vec2 v) { return {-v.y, v.x}; }

// The axis is not normalised, so lo and hi are scaled by its length; compare them only with values
// from the same axis.
void Project(const std::array<glm::vec2, 4>& corners, glm::vec2 axis, float& lo, float& hi) {
    lo = hi = glm::dot(corners[0], axis);
    for (size_t i = 1; i < corners.size(); ++i) {
        float d = glm::dot(corners[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Separating axes: a parallelogram has two edge directions. A flat box projects to a point on its own
// axes and never overlaps anything.
bool BoxBox(const Shape& a, const Shape& b) {
    const glm::vec2 axes[] = {
        Perpendicular(a.corners[1] - a.corners[0]), Perpendicular(a.corners[2] - a.corners[1]),
        Perpendicular(b.corners[1] - b.corners[0]), Perpendicular(b.corners[2] - b.corners[1])};
    for (glm::vec2 axis : axes) {
        float loA, hiA, loB, hiB;
        Project(a.corners, axis, loA, hiA);
        Project(b.corners, axis, loB, hiB);
        // Touching is not overlapping: 0..1 and 1..2 count as apart. An edge of zero length gives
        // a zero axis, where everything projects to 0 and this test reports a gap.
        if (hiA <= loB || hiB <= loA) return false;
    }
    return true;
}

// Squared distance to the nearest point of the segment, which spares a square root. For p (5, 4)
// and a segment from (0, 0) to (2, 0), t is 2.5, clamped to 1, and the result is 9 + 16 = 25. A
// segment of no length is treated as its start point.
float SegmentDistance2(glm::vec2 p, glm::vec2 from, glm::vec2 to) {
    glm::vec2 edge = to - from;
    float length2 = glm::dot(edge, edge);
    float t = length2 > 0.0f ? std::clamp(glm::dot(p - from, edge) / length2, 0.0f, 1.0f) : 0.0f;
    glm::vec2 closest = from + edge * t;
    return glm::dot(p - closest, p - closest);
}

bool CircleBox(const Shape& circle, const Shape& box) {
    const auto& c = box.corners;
    // Two neighbouring edges with a zero cross product span no area, so a flat box is refused here
    // too.
    if (circle.radius <= 0.0f || Cross(c[1] - c[0], c[3] - c[0]) == 0.0f) return false;
    bool allPositive = true, allNegative = true;
    for (size_t i = 0; i < 4; ++i) {
        // The box lists its corners clockwise with y up, so a centre inside gives four negative
        // sides, or four positive ones under a mirroring transform.
        float side = Cross(c[(i + 1) % 4] - c[i], circle.center - c[i]);
        allPositive = allPositive && side > 0.0f;
        allNegative = allNegative && side < 0.0f;
    }
    if (allPositive || allNegative) return true;  // the centre is inside, whatever the winding
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < 4; ++i)
        nearest = std::min(nearest, SegmentDistance2(circle.center, c[i], c[(i + 1) % 4]));
    return nearest < circle.radius * circle.radius;
}

bool CircleCircle(const Shape& a, const Shape& b) {
    if (a.radius <= 0.0f || b.radius <= 0.0f) return false;
    glm::vec2 d = a.center - b.center;
    float reach = a.radius + b.radius;
    // Centres offset by (3, 4) with radii 2 and 3 give 25 < 25, so circles that just touch do not
    // overlap.
    return glm::dot(d, d) < reach * reach;
}

}  // namespace

// The per-runtime registry of enabled colliders and the pairs that overlap.
struct Collider2DPass {
    struct Pair {
        Ref<Collider2D> a, b;
    };
    // toA and toB record which colliders were still registered when the event was queued; the
    // other side gets no message.
    struct Event {
        Ref<Collider2D> a, b;
        bool enter;
        bool toA, toB;
    };
    struct Space {
        World* world = nullptr;              // none: free for the next runtime
        std::vector<Collider2D*> colliders;  // enabled ones, in the order they were enabled
        std::vector<Shape> shapes;           // of `colliders`, this pass
        std::vector<Pair> pairs;             // overlapping now, in the order they began
        std::vector<Event> events;           // of this pass, sent after it
        uint64_t lastFrame = kNever;
        // Blocks a nested pass and holds back the release of the space while its events are being
        // sent.
        bool running = false;
    };
    static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();

    // Held by pointer so that a Space keeps its address when the list grows; a receiver may enable
    // a collider in another world during a pass.
    static std::vector<std::unique_ptr<Space>>& Spaces() {
        static std::vector<std::unique_ptr<Space>> spaces;
        return spaces;
    }

    static Space* Find(const World& world) {
        for (const auto& space : Spaces())
            if (space->world == &world) return space.get();
        return nullptr;
    }

    static Space& Acquire(World& world) {
        if (Space* space = Find(world)) return *space;
        Space* slot = nullptr;
        for (const auto& space : Spaces())
            if (!space->world) slot = space.get();
        if (!slot) slot = Spaces().emplace_back(std::make_unique<Space>()).get();
        slot->world = &world;
        return *slot;
    }

    // A space with no colliders left forgets its world, which may be freed and another built at the
    // same address.
    static void ReleaseIfEmpty(Space& space) {
        // During a pass the release is put off, because Run is still walking the events; it calls
        // this again at its end.
        if (space.running || !space.colliders.empty()) return;
        space.world = nullptr;
        space.pairs.clear();
        space.events.clear();
        space.lastFrame = kNever;
    }

    static void Add(Collider2D& collider) {
        Acquire(collider.Owner().GetWorld()).colliders.push_back(&collider);
        collider._registered = true;
    }

    // Pairs stay listed, so the next pass can tell the other collider about the exit. Only when
    // the last collider leaves are they dropped without events. A collider enabled again before
    // the next pass keeps its pairs.
    static void Remove(Collider2D& collider) {
        collider._registered = false;
        collider._passIndex = -1;
        Space* space = Find(collider.Owner().GetWorld());
        if (!space) return;
        auto& list = space->colliders;
        list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
        ReleaseIfEmpty(*space);
    }

    // Matches either order, because a collider that is enabled again moves to the end of the list
    // and its pairs may come up reversed.
    static const Pair* FindPair(const Space& space, const Collider2D& a, const Collider2D& b) {
        for (const Pair& pair : space.pairs)
            if ((pair.a == &a && pair.b == &b) || (pair.a == &b && pair.b == &a)) return &pair;
        return nullptr;
    }

    static bool Qualifies(const Collider2D& a, const Collider2D& b) {
        return (a.isTrigger || b.isTrigger) && &a.Owner() != &b.Owner();
    }

    static void Run(Space& space) {
        // A second entry would clear the events that the outer pass is still sending.
        if (space.running) return;
        space.running = true;
        space.events.clear();
        space.shapes.clear();
        for (size_t i = 0; i < space.colliders.size(); ++i) {
            // Ties a collider to its shape for the loop over old pairs, which starts from
            // references and not from list positions.
            space.colliders[i]->_passIndex = static_cast<int>(i);
            space.shapes.push_back(space.colliders[i]->WorldShape());
        }

        // Pairs that end. Erasing in place keeps the order in which the others began.
        for (size_t i = 0; i < space.pairs.size();) {
            Collider2D* a = space.pairs[i].a.Get();
            Collider2D* b = space.pairs[i].b.Get();
            bool liveA = a && a->_registered, liveB = b && b->_registered;
            // The order of the tests matters: _passIndex is a valid index only for a registered
            // collider, so Overlap comes last.
            if (liveA && liveB && Qualifies(*a, *b) &&
                Collider2D::Overlap(space.shapes[a->_passIndex], space.shapes[b->_passIndex])) {
                ++i;
                continue;
            }
            // A collider that was merely disabled is still named to its partner. If either
            // reference is empty the pair ends without an event.
            if (a && b && (liveA || liveB)) space.events.push_back({a, b, false, liveA, liveB});
            space.pairs.erase(space.pairs.begin() + static_cast<std::ptrdiff_t>(i));
        }

        // Pairs that begin.
        const size_t count = space.colliders.size();
        // Starting j after i tests each pair once: 100 colliders make 4950 tests.
        for (size_t i = 0; i < count; ++i)
            for (size_t j = i + 1; j < count; ++j) {
                Collider2D* a = space.colliders[i];
                Collider2D* b = space.colliders[j];
                if (!Qualifies(*a, *b) || !Collider2D::Overlap(space.shapes[i], space.shapes[j])) continue;
                // A pair that survived the loop above has had its enter event already.
                if (FindPair(space, *a, *b)) continue;
                space.pairs.push_back({a, b});
                space.events.push_back({a, b, true, true, true});
            }

        // Receivers may enable, disable or destroy anything; the lists above are not touched again.
        for (const Event& event : space.events) {
            // The references are tested before each message, since the receiver called just before
            // may have emptied one of them.
            if (event.toA && event.a && event.b) Send(*event.a, *event.b, event.enter);
            if (event.toB && event.a && event.b) Send(*event.b, *event.a, event.enter);
        }
        // Cleared first, as ReleaseIfEmpty does nothing while a pass is running.
        space.running = false;
        ReleaseIfEmpty(space);
    }

    static void Send(Collider2D& self, Collider2D& other, bool enter) {
        const auto& components = self.Owner().Components();
        // By index: a receiver may add components.
        for (size_t i = 0; i < components.size(); ++i) {
            // Checked right before its call, because an earlier receiver may have disabled or
            // destroyed this one.
            Component* component = components[i].get();
            if (component->IsDestroyed() || component->Owner().IsDestroyed() ||
                !component->IsActiveAndEnabled())
                continue;
            auto* receiver = dynamic_cast<ITriggerReceiver2D*>(component);
            if (!receiver) continue;
            if (enter)
                receiver->OnTriggerEnter2D(other);
            else
                receiver->OnTriggerExit2D(other);
        }
    }
};

// A mixed pair is swapped where needed, so CircleBox gets the circle first.
bool Collider2D::Overlap(const Shape& a, const Shape& b) {
    using Kind = Shape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) return BoxBox(a, b);
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) return CircleCircle(a, b);
    return a.kind == Kind::Circle ? CircleBox(a, b) : CircleBox(b, a);
}

// Answers from the stored pairs of the last pass, so movement since then does not show until the
// next one.
bool Collider2D::IsTouching(const Collider2D& other) const {
    const Collider2DPass::Space* space = Collider2DPass::Find(Owner().GetWorld());
    return space && Collider2DPass::FindPair(*space, *this, other);
}

void Collider2D::OnEnable() { Collider2DPass::Add(*this); }
void Collider2D::OnDisable() { Collider2DPass::Remove(*this); }

void Collider2D::OnLateUpdate() {
    World& world = Owner().GetWorld();
    Collider2DPass::Space* space = Collider2DPass::Find(world);
    if (!space || space->lastFrame == world.Frame()) return;
    // Stored before the pass: Run may release the space and reset lastFrame, which a later write
    // would undo.
    space->lastFrame = world.Frame();
    Collider2DPass::Run(*space);
}

Rect Collider2D::LocalRect() const {
    if (const RectTransform* rect = Owner().GetComponent<RectTransform>()) return rect->Rect();
    return {};
}

namespace {

glm::vec2 ToWorld(const glm::mat4& m, glm::vec2 local) { return glm::vec2(m * glm::vec4(local, 0.0f, 1.0f)); }

}  // namespace

Collider2D::Shape BoxCollider2D::WorldShape() const {
    Rect rect = LocalRect();
    // Both sides must be positive for size to count; a size of (50, 0) falls back to the whole
    // rect.
    glm::vec2 extent = size.x > 0.0f && size.y > 0.0f ? size : rect.Size();
    glm::vec2 c = rect.Center() + offset;
    glm::vec2 h = extent * 0.5f;
    glm::mat4 m = GetTransform().LocalToWorldMatrix();
    Shape shape;
    shape.kind = Shape::Kind::Box;
    // The corners must go round the edge in order, because the overlap tests build edges from
    // neighbouring entries.
    shape.corners = {ToWorld(m, c + glm::vec2(-h.x, -h.y)), ToWorld(m, c + glm::vec2(-h.x, h.y)),
                     ToWorld(m, c + h), ToWorld(m, c + glm::vec2(h.x, -h.y))};
    return shape;
}

Collider2D::Shape CircleCollider2D::WorldShape() const {
    Rect rect = LocalRect();
    // Without a radius the circle fits the shorter side: a rect of 100 by 60 gives 30.
    float local = radius > 0.0f ? radius : 0.5f * std::min(rect.width, rect.height);
    glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // Under an uneven scale the circle is drawn by its larger axis.
    float scale = std::max(glm::length(glm::vec2(m[0])), glm::length(glm::vec2(m[1])));
    Shape shape;
    shape.kind = Shape::Kind::Circle;
    shape.center = ToWorld(m, rect.Center() + offset);
    // A local radius of 30 under axis scales of 2 and 1 becomes 60.
    shape.radius = local * scale;
    return shape;
}

}  // namespace eng
