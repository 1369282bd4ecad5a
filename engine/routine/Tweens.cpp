/*
 * Builds tweens and registers them with the runtime's manager. A value tween's factory fills a
 * core with a getter, a setter and an end value; Setup then adds the length and the default ease
 * and gives the core to the manager. The caller gets a handle, so chained settings act on a core
 * that is already registered, and the start value is normally read later, in Startup. Tweens of a
 * transform are bound to its life.
 */
#include "engine/routine/Tweens.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/routine/TweenManager.h"
#include "engine/routine/TweenShake.h"

#include <algorithm>

namespace eng {

namespace {

// Shortest-way rotation: interpolates orientations, while the handle still speaks Euler angles.
class RotationTween : public ValueCore<glm::vec3> {
public:
    Transform* transform = nullptr;
    bool world = false;

protected:
    // The base settles start and end as Euler angles first, adding them for a relative tween; only
    // then can both become orientations.
    void Startup() override {
        bool forced = startForced;
        ValueCore<glm::vec3>::Startup();
        if (!TargetAlive()) return;
        // Read the orientation itself rather than its Euler round trip.
        _from =
            forced ? Transform::Euler(start) : (world ? transform->Rotation() : transform->LocalRotation());
        _to = Transform::Euler(end);
    }
    void Apply(const LoopPosition& at) override {
        if (!TargetAlive()) return;
        double t = Progress(at);
        // Halfway through the third loop with a linear ease, t is 2 + 0.5 = 2.5, so the slerp
        // carries on past _to along the same arc.
        if (loopType == LoopType::Incremental) t += static_cast<double>(at.loop);
        glm::quat q = TweenMath<glm::quat>::Lerp(_from, _to, t);
        if (world)
            transform->SetRotation(q);
        else
            transform->SetLocalRotation(q);
    }

private:
    glm::quat _from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _to{1.0f, 0.0f, 0.0f, 0.0f};
};

// With bound set, ValueCore tests the life before calling its getter or setter, which matters
// because those lambdas hold the transform as a raw pointer.
template <class Core> std::unique_ptr<Core> ForTransform(Transform& transform) {
    auto core = std::make_unique<Core>();
    core->target = &transform;
    core->targetLife = transform.GetLife();
    core->bound = true;
    return core;
}

}  // namespace

TweenManager& Tweens::Manager() { return Runtime::Require().Tweens(); }

TweenRef Tweens::Setup(std::unique_ptr<TweenCore> core, float duration) {
    TweenManager& manager = Manager();
    core->duration = TweenSeconds(duration);
    // Copied now, so a later SetDefaultEase() does not change tweens already made.
    core->ease = manager.DefaultEase();
    return manager.Add(std::move(core));
}

// Only w is tweened, but the setter takes a whole colour, so the current one is read again on each
// write and changes made to x, y and z meanwhile survive. No target is bound here: whatever the
// two functions refer to must outlive the tween, unless the caller binds a life with SetTarget().
TweenOf<float> Tweens::ToAlpha(std::function<glm::vec4()> getter,
                               std::function<void(const glm::vec4&)> setter, float endAlpha, float duration) {
    auto core = std::make_unique<ValueCore<float>>();
    core->getter = [getter] { return getter().w; };
    core->setter = [getter, setter = std::move(setter)](float alpha) {
        glm::vec4 colour = getter();
        colour.w = alpha;
        setter(colour);
    };
    core->end = endAlpha;
    return TweenOf<float>(Setup(std::move(core), duration));
}

TweenOf<glm::vec3> Tweens::Move(Transform& transform, const glm::vec3& endPosition, float duration) {
    auto core = ForTransform<ValueCore<glm::vec3>>(transform);
    Transform* t = &transform;
    core->getter = [t] { return t->Position(); };
    core->setter = [t](const glm::vec3& p) { t->SetPosition(p); };
    core->end = endPosition;
    return TweenOf<glm::vec3>(Setup(std::move(core), duration));
}

TweenOf<glm::vec3> Tweens::LocalMove(Transform& transform, const glm::vec3& endPosition, float duration) {
    auto core = ForTransform<ValueCore<glm::vec3>>(transform);
    Transform* t = &transform;
    core->getter = [t] { return t->LocalPosition(); };
    core->setter = [t](const glm::vec3& p) { t->SetLocalPosition(p); };
    core->end = endPosition;
    return TweenOf<glm::vec3>(Setup(std::move(core), duration));
}

TweenOf<float> Tweens::LocalMoveAxis(Transform& transform, int axis, float endValue, float duration) {
    auto core = ForTransform<ValueCore<float>>(transform);
    Transform* t = &transform;
    // Keeps the subscripts below inside the vector: axis 5 moves z.
    axis = std::clamp(axis, 0, 2);
    core->getter = [t, axis] { return t->LocalPosition()[axis]; };
    // Reading the position afresh leaves the other two axes alone, so an x and a y tween can run
    // together.
    core->setter = [t, axis](float v) {
        glm::vec3 p = t->LocalPosition();
        p[axis] = v;
        t->SetLocalPosition(p);
    };
    core->end = endValue;
    return TweenOf<float>(Setup(std::move(core), duration));
}

TweenOf<glm::vec3> Tweens::Scale(Transform& transform, const glm::vec3& endScale, float duration) {
    auto core = ForTransform<ValueCore<glm::vec3>>(transform);
    Transform* t = &transform;
    core->getter = [t] { return t->LocalScale(); };
    core->setter = [t](const glm::vec3& s) { t->SetLocalScale(s); };
    core->end = endScale;
    return TweenOf<glm::vec3>(Setup(std::move(core), duration));
}

TweenOf<glm::vec3> Tweens::Scale(Transform& transform, float endScale, float duration) {
    return Scale(transform, glm::vec3(endScale), duration);
}

TweenOf<glm::vec3> Tweens::Rotate(Transform& transform, const glm::vec3& endEuler, float duration,
                                  RotateMode mode) {
    return RotateTween(transform, endEuler, duration, mode, true);
}

TweenOf<glm::vec3> Tweens::LocalRotate(Transform& transform, const glm::vec3& endEuler, float duration,
                                       RotateMode mode) {
    return RotateTween(transform, endEuler, duration, mode, false);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    auto core = ForTransform<TweenShake>(transform);
    core->transform = &transform;
    core->strength = strength;
    // TweenShake multiplies this by the duration to get its swings, with a minimum of 2: 10 over
    // 0.5 seconds gives 5.
    core->vibrato = std::max(1, vibrato);
    core->randomness = std::clamp(randomness, 0.0f, 180.0f);
    core->fadeOut = fadeOut;
    return Tween(Setup(std::move(core), duration));
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    return ShakeRotation(transform, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// Skips Setup: the length is not known until the sequence starts, and the manager's default ease
// must not apply to a timeline.
eng::Sequence Tweens::Sequence() { return eng::Sequence(Manager().Add(Sequence::MakeCore())); }

int Tweens::Kill(const void* target, bool complete) { return Manager().Kill(target, complete); }
void Tweens::KillAll() { Manager().KillAll(); }
bool Tweens::IsTweening(const void* target) { return Manager().IsTweening(target); }
Ease Tweens::DefaultEase() { return Manager().DefaultEase(); }
void Tweens::SetDefaultEase(Ease ease) { Manager().SetDefaultEase(ease); }

// The lambda holds its own copy of the handle. A kill ends the wait just as a natural end does,
// and a handle that is already stale meets the condition at the first test; an endless tween is
// waited on until something stops it.
WaitAwaiter WaitForCompletion(const TweenRef& tween) {
    return WaitUntil([tween = Tween(tween)] { return !tween.IsActive(); });
}

TweenOf<glm::vec3> Tweens::RotateTween(Transform& transform, const glm::vec3& endEuler, float duration,
                                       RotateMode mode, bool world) {
    std::unique_ptr<ValueCore<glm::vec3>> core;
    // Fast compares orientations, so going from 0 to 360 degrees moves nothing; otherwise the
    // Euler numbers themselves are tweened and the same values make a full turn.
    if (mode == RotateMode::Fast) {
        auto rotation = ForTransform<RotationTween>(transform);
        rotation->transform = &transform;
        rotation->world = world;
        core = std::move(rotation);
    } else {
        core = ForTransform<ValueCore<glm::vec3>>(transform);
    }
    // RotationTween needs these too, although its Apply bypasses the setter: the base Startup and
    // TweenOf::From() still read or write Euler angles through them.
    Transform* t = &transform;
    if (world) {
        core->getter = [t] { return t->EulerAngles(); };
        core->setter = [t](const glm::vec3& e) { t->SetEulerAngles(e); };
    } else {
        core->getter = [t] { return t->LocalEulerAngles(); };
        core->setter = [t](const glm::vec3& e) { t->SetLocalEulerAngles(e); };
    }
    core->end = endEuler;
    return TweenOf<glm::vec3>(Setup(std::move(core), duration));
}

}  // namespace eng
