/*
 * Builds a new controller from one table of moods, each giving a trigger, a state, a clip and a
 * fade. The first loop registers the triggers and states; the second adds the any-state
 * transitions that refer to them by name.
 */
#include "game/npc/NpcAnimatorController.h"

#include "engine/anim/HumanoidClips.h"

std::shared_ptr<eng::AnimatorController> NpcAnimatorController::Make() {
    using Clips = eng::HumanoidClips;
    auto c = std::make_shared<eng::AnimatorController>();
    c->SetName("Npc");
    struct Mood {
        const char* trigger;
        const char* state;
        Clips::Clip clip;
        float fade;
    };
    // Trigger and state names differ in one row: "Fall" enters "Falling", with the shortest fade,
    // 0.1.
    const Mood moods[] = {{"Idle", "Idle", Clips::Idle(), 0.25f},
                          {"Walk", "Walk", Clips::Walk(), 0.2f},
                          {"LookDown", "LookDown", Clips::LookDown(), 0.3f},
                          {"Dance", "Dance", Clips::Dance(), 0.25f},
                          {"Scared", "Scared", Clips::Scared(), 0.15f},
                          {"Fall", "Falling", Clips::Falling(), 0.1f}};
    for (const Mood& mood : moods) {
        c->AddTrigger(mood.trigger);
        c->AddState(mood.state, mood.clip);
    }
    c->defaultState = "Idle";
    for (const Mood& mood : moods)
        c->AddAnyStateTransition(mood.state, mood.fade).When(eng::AnimatorCondition::Trigger(mood.trigger));
    return c;
}
