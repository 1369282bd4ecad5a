#pragma once
// Keeps the versus score of each opponent: the coins its broken bones are worth, paid from the same
// table as the player's. Scores last as long as the tracker (one round); they are not saved.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/flow/GameTypes.h"

#include <string>
#include <vector>

class NpcController;

class NpcScoreTracker : public eng::Component {
public:
    struct Entry {
        eng::Ref<NpcController> npc;
        int score = 0;
    };
    std::vector<Entry> npcScores;

    // Listens for the opponents' breaks.
    void OnEnable() override;
    // Stops listening.
    void OnDisable() override;

    void HandleBoneBroken(NpcController& npc, TypeBone bone);
    // 0 for a character that broke nothing.
    int GetNpcScore(const NpcController& npc) const;

    // The name an opponent shows: its tag's, or its object's without one.
    static std::string DisplayName(const NpcController& npc);
};
