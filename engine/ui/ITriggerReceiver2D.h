#pragma once
// Implemented by components that want to hear when a 2D collider on their object starts or stops
// overlapping another one (see Collider2D.h). Both hooks do nothing unless overridden.
namespace eng {

class Collider2D;

class ITriggerReceiver2D {
public:
    virtual ~ITriggerReceiver2D() = default;
    // A collider on this object began to overlap `other`; at least one of the two is a trigger.
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    // The overlap with `other` ended, or `other` was disabled or deactivated.
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace eng
