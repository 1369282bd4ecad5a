#pragma once
// One mood of a non-player character's state machine. A fresh state object is made for every
// transition; the controller calls Enter once, Update every frame while it runs, Exit when it ends.
class NpcController;

class NpcState {
public:
    virtual ~NpcState() = default;
    virtual void Enter(NpcController& npc) = 0;
    virtual void Update(NpcController& npc) = 0;
    virtual void Exit(NpcController&) {}
};
