#pragma once
// Keeps the screens that interrupt the way between two rounds (the best deal, the interstitial, the
// rate-us prompt, the daily reward) to one per way: where the cadences put more than one on the
// same way, the first is shown and the others wait for the next ways, one each. Lives for the
// whole run, so it outlasts the reloads between rounds.
#include "engine/core/DataAsset.h"

#include <string>
#include <vector>

class InterruptionQueue : public eng::DataAsset {
public:
    enum class Kind { BestDeal, Interstitial, RateUs, DailyReward };

    // The run's queue; none without a runtime.
    static InterruptionQueue* Current();

    // A round was started: the way after it is free again.
    void NextWay();
    // `kind` is due now. True: show it (it is this way's interruption). False: this way already had
    // one, so it is owed and comes back on a later way.
    bool Ask(Kind kind);
    // `kind` was asked for and then not shown after all (no ad loaded, not allowed yet): the way is
    // still free.
    void Release(Kind kind);
    // `kind` was put off earlier and is waiting for a free way.
    bool IsOwed(Kind kind) const;
    // Forgets an owed `kind` (it is no longer wanted: the player rated, today's reward was taken).
    void Drop(Kind kind);
    bool WayTaken() const { return _taken; }
    // True the first time it is asked on `day` in this run: for a screen that greets once a day.
    bool FirstTimeOn(const std::string& day);

private:
    bool _taken = false;
    Kind _holder = Kind::BestDeal;
    std::vector<Kind> _owed;
    std::string _greetedOn;
};
