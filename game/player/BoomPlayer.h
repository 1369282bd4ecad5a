#pragma once
// An upward push of its body, for authored control events.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Rigidbody;
}

class BoomPlayer : public eng::Component {
public:
    void OnStart() override;
    void Boom();

private:
    eng::Ref<eng::Rigidbody> _rigidbody;
};
