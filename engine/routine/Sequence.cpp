#include "engine/routine/Sequence.h"

#include "engine/core/Logger.h"
#include "engine/routine/TweenCore.h"
#include "engine/routine/TweenManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Before the timeline's first instant, so a callback at 0 fires when a loop begins.
constexpr double kBeforeStart = -1.0;

class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0.0;
        TweenCore* tween = nullptr;  // owned by the manager, killed with the sequence
        std::function<void()> callback;
    };

    std::vector<Item> items;  // by start time, then by order of addition
    double lastStart = 0.0;

    size_t NestedCount() const override { return items.size(); }
    TweenCore* Nested(size_t index) const override { return items[index].tween; }

    void Add(Item item) {
        auto at = std::upper_bound(items.begin(), items.end(), item.at,
                                   [](double t, const Item& other) { return t < other.at; });
        double end = item.at + (item.tween ? item.tween->FullDuration() : 0.0);
        duration = std::max(duration, end);
        items.insert(at, std::move(item));
    }

protected:
    void Startup() override {
        // Nested settings may have changed since they were added.
        for (Item& item : items) {
            if (!item.tween) continue;
            if (item.tween->Endless()) {
                Logger::Warning("An endless tween inside a sequence plays once");
                item.tween->loops = 1;
            }
            duration = std::max(duration, item.at + item.tween->FullDuration());
        }
    }

    void Advance(const LoopPosition& from, const LoopPosition& to, bool fresh, bool quiet) override {
        bool yoyo = loopType == LoopType::Yoyo;  // incremental plays as restart
        int64_t loop = fresh ? 0 : from.loop;
        double cursor = fresh ? kBeforeStart : Timeline(from);
        if (to.loop - loop > 3) {
            // A long frame over a very short looping sequence: skip whole loops, keeping parity.
            loop = to.loop - 2;
            cursor = yoyo ? ((loop & 1) != 0 ? duration : 0.0) : kBeforeStart;
        }
        for (; loop < to.loop; ++loop) {
            bool backward = yoyo && (loop & 1) != 0;
            double loopEnd = backward ? 0.0 : duration;
            if (!Play(cursor, loopEnd, quiet)) return;
            if (yoyo) {
                cursor = loopEnd;
            } else {
                // Restart: put every nested tween back to its start before playing again.
                if (!Play(loopEnd, kBeforeStart, true)) return;
                cursor = kBeforeStart;
            }
        }
        Play(cursor, Timeline(to), quiet);
    }

private:
    static bool Reached(double time, double at) { return time + kEpsilon >= at; }
    double Timeline(const LoopPosition& at) const { return std::clamp(Progress(at), 0.0, 1.0) * duration; }

    // Moves every nested tween to timeline time `to`, in time order (reverse order going back), and
    // runs the callbacks crossed on the way from `from`. False when the sequence was killed meanwhile.
    bool Play(double from, double to, bool quiet) {
        bool forward = to >= from;
        size_t count = items.size();
        for (size_t i = 0; i < count; ++i) {
            const Item& item = items[forward ? i : count - 1 - i];
            if (item.tween) {
                // A nested tween starts (and reads its start value) only once the timeline reaches it.
                if (item.tween->started || Reached(to, item.at)) item.tween->Goto(to - item.at, quiet);
            } else if (!quiet && item.callback) {
                // Going back, a callback runs when the timeline moves from after it to at or before it.
                bool crossed = forward ? !Reached(from, item.at) && Reached(to, item.at)
                                       : from > item.at + kEpsilon && to <= item.at + kEpsilon;
                if (crossed) item.callback();
            }
            if (killed) return false;
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<TweenCore> Sequence::MakeCore() {
    auto core = std::make_unique<SequenceCore>();
    core->ease = Ease::Linear;
    return core;
}

Sequence& Sequence::Append(const TweenRef& tween) {
    if (TweenCore* core = Core()) AddTween(core->duration, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (auto* core = static_cast<SequenceCore*>(Core())) AddTween(core->lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenRef& tween) {
    AddTween(TweenSeconds(atTime), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* core = static_cast<SequenceCore*>(Core());
    if (!core) return *this;
    if (core->started) {
        Logger::Warning("A sequence cannot grow once it has started");
        return *this;
    }
    core->lastStart = core->duration;
    core->duration += TweenSeconds(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenCore* core = Core()) AddCallback(core->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    AddCallback(TweenSeconds(atTime), std::move(callback));
    return *this;
}

void Sequence::AddTween(double atTime, const TweenRef& tween) {
    auto* core = static_cast<SequenceCore*>(Core());
    if (!core) return;
    if (core->started) {
        Logger::Warning("A sequence cannot grow once it has started");
        return;
    }
    TweenCore* nested = tween.Core();
    if (!nested) {
        Logger::Warning("A sequence was given a tween that is no longer active");
        return;
    }
    bool insideItself = false;
    for (TweenCore* p = core; p; p = p->parent) insideItself = insideItself || p == nested;
    if (insideItself || nested->parent || nested->started || nested->manager != core->manager) {
        Logger::Warning("A sequence takes only tweens that have not started and belong to no other sequence");
        return;
    }
    if (nested->Endless()) {
        Logger::Warning("An endless tween inside a sequence plays once");
        nested->loops = 1;
    }
    core->manager->Adopt(*core, *nested);
    core->Add(SequenceCore::Item{atTime, nested, {}});
    core->lastStart = atTime;
}

void Sequence::AddCallback(double atTime, std::function<void()> callback) {
    auto* core = static_cast<SequenceCore*>(Core());
    if (!core) return;
    if (core->started) {
        Logger::Warning("A sequence cannot grow once it has started");
        return;
    }
    core->Add(SequenceCore::Item{atTime, nullptr, std::move(callback)});
    core->lastStart = atTime;
}

}  // namespace eng
