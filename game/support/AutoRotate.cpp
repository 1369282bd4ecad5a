#include "game/support/AutoRotate.h"

#include "engine/core/Rng.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <chrono>

namespace {
// The millisecond within the current wall-clock second, 0..999.
uint32_t WallClockMillisecond() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return static_cast<uint32_t>(milliseconds % 1000);
}
}  // namespace

void AutoRotate::OnStart() {
    // Copies started in the same frame still differ by their instance id. A generator of its own, so
    // decorative spin never disturbs the seeded sequence the rest of the game draws from.
    eng::Rng rng(Owner().InstanceId() + WallClockMillisecond());
    _axis = _dirRotate;
    if (_isRandomDir) {
        for (int i = 0; i < 3; ++i) _axis[i] = rng.Range(_dirRandom[i], _dirRotate[i]);
    }
    _speed = _speedRotate + rng.Range(_randomSpeedAdd.x, _randomSpeedAdd.y);
}

void AutoRotate::OnUpdate() { GetTransform().Rotate(_axis * _speed * eng::Time::deltaTime(), _space); }
