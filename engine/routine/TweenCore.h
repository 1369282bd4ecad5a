#pragma once
// What a tween handle points at: the timing every tween shares (delay, loops, ease, callbacks,
// target) and the value tween of a getter/setter pair. Cores are owned by the TweenManager and
// driven either by it, once per frame, or by the sequence they were put in.
#include "engine/core/Clock.h"
#include "engine/core/Life.h"
#include "engine/routine/Ease.h"
#include "engine/routine/Tween.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

// Seconds given as float, as authored: 0.3f is 0.30000001 s, which would cost a 60 fps tween a whole
// frame. Rounding to the microsecond gives back the number that was written.
inline double TweenSeconds(float seconds) { return Seconds(seconds); }

class TweenCore {
public:
    // Absorbs the rounding of summed frame times, as the routine waits do.
    static constexpr double kEpsilon = 1e-9;

    struct LoopPosition {
        int64_t loop = 0;
        double position = 0.0;  // seconds into that loop
    };

    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    Ease ease = Ease::OutQuad;
    double delay = 0.0;
    double duration = 0.0;  // of one loop
    int loops = 1;          // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    const void* target = nullptr;
    Life targetLife;
    bool bound = false;  // dies with targetLife

    // State.
    TweenManager* manager = nullptr;
    TweenCore* parent = nullptr;  // the sequence driving this tween
    uint32_t slot = 0;
    double elapsed = 0.0;  // own clock, delay included
    bool started = false;  // the delay is over and start values are captured
    bool completeFired = false;
    bool killed = false;

    bool TargetAlive() const { return !bound || targetLife.Alive(); }
    // Loops actually played: a tween without length plays once, whatever its setting.
    int EffectiveLoops() const;
    bool Endless() const { return EffectiveLoops() < 0; }
    double FullDuration() const;
    bool AtEnd() const { return elapsed + kEpsilon >= FullDuration(); }
    LoopPosition Locate(double time) const;

    // Moves this tween's clock to `time` (clamped to its length), applying values and running
    // callbacks on the way; `quiet` runs no callbacks, here or in nested tweens. Returns false when
    // the tween was killed meanwhile.
    bool Goto(double time, bool quiet = false);

    // Nested tweens, killed with this one.
    virtual size_t NestedCount() const { return 0; }
    virtual TweenCore* Nested(size_t) const { return nullptr; }

protected:
    // Eased progress through a loop in [0, 1] (back and elastic ease overshoot), reversed on the
    // backward loops of a yoyo.
    double Progress(const LoopPosition& at) const;
    // Captures start values; called once, when the delay is over.
    virtual void Startup() {}
    // Moves from `from` to `to`; `fresh` on the first move after Startup.
    virtual void Advance(const LoopPosition& from, const LoopPosition& to, bool fresh, bool quiet);
    // Writes the value at `at`.
    virtual void Apply(const LoopPosition&) {}
};

// Interpolation of the value types tweens support. `t` may leave [0, 1] (overshooting eases and
// incremental loops).
template <class T> struct TweenMath {
    static T Lerp(const T& a, const T& b, double t) { return a + (b - a) * static_cast<float>(t); }
    static T Add(const T& a, const T& b) { return a + b; }
};
template <> struct TweenMath<double> {
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    static double Add(double a, double b) { return a + b; }
};
template <> struct TweenMath<int> {
    static int Lerp(int a, int b, double t) {
        return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
};
template <> struct TweenMath<glm::quat> {
    // Shortest arc.
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, double t) {
        return glm::slerp(a, b, static_cast<float>(t));
    }
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return a * b; }
};

template <class T> class ValueCore : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T start{};
    T end{};
    bool startForced = false;
    bool relative = false;  // `end` is an offset from the start value

    // The value at `at`; incremental loops add one change per finished loop.
    T ValueAt(const LoopPosition& at) const {
        double t = Progress(at);
        if (loopType == LoopType::Incremental) t += static_cast<double>(at.loop);
        return TweenMath<T>::Lerp(start, end, t);
    }
    T Current() const { return getter && TargetAlive() ? getter() : start; }
    void Set(const T& value) {
        if (setter && TargetAlive()) setter(value);
    }

protected:
    void Startup() override {
        if (!startForced) start = Current();
        if (relative) end = TweenMath<T>::Add(start, end);
    }
    void Apply(const LoopPosition& at) override { Set(ValueAt(at)); }
};

}  // namespace eng
