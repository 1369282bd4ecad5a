/*
 * Adds up the coin value of broken bones per opponent while the component is enabled. Enabling
 * subscribes to the static break event, and its handler finds or creates the character's entry and
 * raises its score. Disabling ends the subscription but keeps the scores.
 */
#include "game/npc/NpcScoreTracker.h"

#include "engine/core/Logger.h"
#include "engine/core/SaturatingMath.h"
#include "engine/core/SceneObject.h"
#include "game/npc/NameTag.h"
#include "game/npc/NpcEventManager.h"
#include "game/npc/PvpNpcController.h"
#include "game/player/GameConfig.h"
#include "game/support/FormatText.h"

void NpcScoreTracker::OnEnable() {
    NpcEventManager::OnNpcBoneBroken.Add(
        this, [this](NpcController& npc, TypeBone bone) { HandleBoneBroken(npc, bone); });
}

// The static event can outlive this component and the handler captures this, so the subscription
// must not stay behind.
void NpcScoreTracker::OnDisable() { NpcEventManager::OnNpcBoneBroken.Remove(this); }

void NpcScoreTracker::HandleBoneBroken(NpcController& npc, TypeBone bone) {
    // Without a GameConfig the bone is worth 0, yet the character still gets an entry.
    int32_t value = GameConfig::I() ? GameConfig::I()->GetMoneyByBone(bone) : 0;
    Entry* entry = nullptr;
    for (Entry& e : npcScores)
        if (e.npc.Get() == &npc) entry = &e;
    if (!entry) {
        npcScores.push_back({eng::Ref<NpcController>(&npc), 0});
        // Taken after push_back, which may move the entries to new storage.
        entry = &npcScores.back();
    }
    // Saturating addition stops at the integer limit instead of wrapping round.
    entry->score = eng::AddSaturated(entry->score, value);
    eng::Logger::Info(
        FormatText("[Score] NPC {0} +{1} \u2192 Total: {2}", npc.Owner().Name(), value, entry->score));
}

int NpcScoreTracker::GetNpcScore(const NpcController& npc) const {
    for (const Entry& e : npcScores)
        if (e.npc.Get() == &npc) return e.score;
    return 0;
}

std::string NpcScoreTracker::DisplayName(const NpcController& npc) {
    const auto* pvp = dynamic_cast<const PvpNpcController*>(&npc);
    // A tag with an empty name counts as no tag.
    if (pvp && pvp->nameTag && !pvp->nameTag->characterName.empty()) return pvp->nameTag->characterName;
    return npc.Owner().Name();
}
