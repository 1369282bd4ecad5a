#pragma once
// An emergency vehicle that drives up to the fallen character from its right side, stops on the
// point below it and then wins the round.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

class EmergencyService : public eng::Component {
public:
    // Switches the vehicle on and drives it to the ragdoll's root `rootIK`; the round is won about
    // 2 s later. Without a root it only switches on.
    void Show(eng::Transform* rootIK);

private:
    eng::Routine IE_Show(eng::Ref<eng::Transform> rootIK);
};
