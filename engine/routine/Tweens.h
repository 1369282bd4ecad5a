#pragma once
// The tween facade over the current runtime's TweenManager, as Time is over its clock.
//
//   float alpha = 0.0f;
//   eng::Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f).SetTarget(this);
//   eng::Tweens::Scale(GetTransform(), 1.5f, 0.3f).SetEase(eng::Ease::OutBack);
//   eng::Tweens::Kill(&GetTransform());
//   co_await eng::WaitForCompletion(tween);
//
// Transform helpers target the transform: they die with its object and Kill(&transform) stops them.
// Generic tweens target nothing until SetTarget; bind any tween whose setter touches an object.
#include "engine/routine/Routine.h"
#include "engine/routine/Sequence.h"
#include "engine/routine/Tween.h"
#include "engine/routine/TweenOf.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace eng {

class Transform;
class TweenManager;

enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the end orientation
    FastBeyond360,  // Euler angles move numerically, so 0 -> 720 spins twice
};

class Tweens {
public:
    template <class Getter> using ValueOf = std::decay_t<std::invoke_result_t<Getter&>>;

    // Tweens whatever `getter` reads to `endValue`, writing through `setter` (callable with the value).
    // The start value is read when the tween starts, after its delay.
    template <class Getter, class Setter>
    static TweenOf<ValueOf<Getter>> To(Getter getter, Setter setter, const ValueOf<Getter>& endValue,
                                       float duration) {
        using T = ValueOf<Getter>;
        auto core = std::make_unique<ValueCore<T>>();
        core->getter = std::move(getter);
        core->setter = std::move(setter);
        core->end = endValue;
        return TweenOf<T>(Setup(std::move(core), duration));
    }
    // A tween of a value that lives nowhere but in `setter`'s calls, from `from` to `to`.
    template <class T>
    static TweenOf<T> Value(const T& from, const T& to, float duration,
                            std::type_identity_t<std::function<void(const T&)>> setter) {
        auto core = std::make_unique<ValueCore<T>>();
        core->setter = std::move(setter);
        core->start = from;
        core->startForced = true;
        core->end = to;
        return TweenOf<T>(Setup(std::move(core), duration));
    }
    // Tweens only the alpha of a colour.
    static TweenOf<float> ToAlpha(std::function<glm::vec4()> getter,
                                  std::function<void(const glm::vec4&)> setter, float endAlpha,
                                  float duration);

    static TweenOf<glm::vec3> Move(Transform& transform, const glm::vec3& endPosition, float duration);
    static TweenOf<glm::vec3> LocalMove(Transform& transform, const glm::vec3& endPosition, float duration);
    // One axis of the local position (0 x, 1 y, 2 z); the other two stay free.
    static TweenOf<float> LocalMoveAxis(Transform& transform, int axis, float endValue, float duration);
    // Local scale.
    static TweenOf<glm::vec3> Scale(Transform& transform, const glm::vec3& endScale, float duration);
    static TweenOf<glm::vec3> Scale(Transform& transform, float endScale, float duration);
    // World rotation to Euler angles (degrees).
    static TweenOf<glm::vec3> Rotate(Transform& transform, const glm::vec3& endEuler, float duration,
                                     RotateMode mode = RotateMode::Fast);
    static TweenOf<glm::vec3> LocalRotate(Transform& transform, const glm::vec3& endEuler, float duration,
                                          RotateMode mode = RotateMode::Fast);
    // Wobbles the local rotation by up to `strength` degrees per axis and returns it to where it was.
    static Tween ShakeRotation(Transform& transform, float duration, const glm::vec3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    static eng::Sequence Sequence();

    // Kills the tweens and sequences whose target is `target` (completing them first if asked) and
    // returns how many; tweens inside a sequence go with their sequence, not on their own.
    static int Kill(const void* target, bool complete = false);
    static void KillAll();
    static bool IsTweening(const void* target);

    // The ease of tweens that set none (sequences excepted: they default to Linear).
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    static TweenManager& Manager();

private:
    static TweenRef Setup(std::unique_ptr<TweenCore> core, float duration);
    static TweenOf<glm::vec3> RotateTween(Transform& transform, const glm::vec3& endEuler, float duration,
                                          RotateMode mode, bool world);
};

// Lets a routine wait for a tween: resumes in the first routine pass after it completed or was killed.
WaitAwaiter WaitForCompletion(const TweenRef& tween);

}  // namespace eng
