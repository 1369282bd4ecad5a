#pragma once
// The authored content the scenes are built from, loaded and checked once at start-up.
#include "app/SoundAssets.h"
#include "engine/audio/SoundRecipes.h"
#include "game/levels/LevelLibrary.h"
#include "game/npc/NpcCatalogue.h"
#include "game/player/TypeBoneIntDict.h"
#include "game/progression/MetaTables.h"
#include "game/progression/SkinInfo.h"
#include "game/services/ServiceSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct GameContent {
    std::string folder;
    std::vector<SkinInfo> skins;
    SpinTable spin;
    DailyCalendar daily;
    TypeBoneIntDict moneyByBone;
    LevelLibrary levels;
    NpcCatalogue::Kinds npcKinds;
    std::vector<eng::SoundRecipe> sounds;
    SoundClips clips;  // every recipe, synthesised once: on first use or by SynthesisJobs() ahead of it
    ServiceSettings services;
    std::string remoteConfigDefaults;                   // the default remote-configuration source file
    std::shared_ptr<const eng::AudioClip> audioAdSpot;  // the house audio ad's spot

    // Jobs that synthesise every clip, for worker threads to run before the clips are played.
    std::vector<std::function<void()>> SynthesisJobs() const;

    // Loads every content file; on the first bad file returns false with a one-line error naming it.
    static bool Load(const std::string& folder, GameContent& out, std::string& error);
};
