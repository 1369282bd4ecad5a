#pragma once
// The sliding marker of the result screen that picks the multiplier of a rewarded video.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>

namespace eng {
class RectTransform;
}

// Sweeps back and forth over a bar with x4, x3 and (everywhere else) x2 zones.
class UICollectXRandom : public eng::Component {
public:
    // Authored.
    eng::Ref<eng::RectTransform> _objectMove;
    glm::vec2 _rangleMove{-400.0f, 400.0f};   // anchored x from first to second
    float _timeMove = 1.0f;                   // one sweep
    glm::vec2 _rangleValueX4{-60.0f, 60.0f};  // inclusive
    glm::vec2 _rangleValueX3{-220.0f, 220.0f};

    bool IsRun() const { return _isRun; }

    // Starts the endless sweep from the first end of the range.
    void OnStart() override;
    // 4, 3 or 2 for where the marker stands now; x4 wins where the zones overlap.
    int GetValue() const;
    // Freezes the marker where it stands.
    void Stop();
    // Sets a stopped marker going again from where it stands, on to the far end and then sweeping.
    void Resume();

private:
    // The endless sweep between where the marker stands and `to`.
    void Sweep(float to);

    bool _isRun = false;
};
