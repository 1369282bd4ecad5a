/*
 * Loads every level the catalogue refers to, so that a bad level file is found up front and not
 * when its round starts. Load reads the catalogue and the looks, then sends each group entry and
 * each versus entry through Take, which fills the shared list of levels. The first failure
 * abandons the whole library. RegisterScenes is meant for a library that has finished loading.
 */
#include "game/levels/LevelLibrary.h"

#include "engine/core/FileUtil.h"
#include "engine/core/SceneManager.h"
#include "game/levels/LevelLooks.h"
#include "game/levels/LevelSceneBuilder.h"

namespace {

// Loads the scene's level once; checks its type and opponents against the catalogue entry at `path`.
bool Take(LevelLibrary& library, const LevelLooks& looks, const std::string& folder,
          const std::string& catalogueFile, const std::string& path, const std::string& scene,
          TypeLevel expected, bool versus, std::string& error) {
    // Several entries may name the same scene; later ones reuse the level already in the list and
    // go straight to the checks.
    const LevelScene* level = library.Find(scene);
    if (!level) {
        std::string file = LevelCatalogue::LevelFile(folder, scene);
        std::optional<LevelScene> loaded = LevelSceneBuilder::Load(file, error);
        // The level joins the list only after it has been dressed, so Find never returns one
        // without its looks.
        if (!loaded || !looks.Dress(*loaded, file, error)) return false;
        library.levels.push_back(std::move(*loaded));
        level = &library.levels.back();
    }
    // These checks run for reused levels too, since each entry has its own demands. A scene named
    // by both a group and the versus list fails at the versus entry, because it cannot both lack
    // and have opponents.
    if (level->typeLevel != expected) {
        error = catalogueFile + ": " + path + ": \"" + scene + "\" is a " + ToString(level->typeLevel) +
                " level; this entry needs a " + ToString(expected) + " level";
        return false;
    }
    if (level->IsVersus() != versus) {
        error = catalogueFile + ": " + path + ": \"" + scene + "\" " +
                (versus ? "has no versus opponents; a versus level needs at least one"
                        : "has versus opponents; they belong in versus levels only");
        return false;
    }
    return true;
}

}  // namespace

std::optional<LevelLibrary> LevelLibrary::Load(const std::string& levelsFolder, std::string& error) {
    LevelLibrary library;
    std::optional<LevelCatalogue> catalogue = LevelCatalogue::Load(levelsFolder, error);
    if (!catalogue) return std::nullopt;
    std::optional<LevelLooks> looks = LevelLooks::Load(levelsFolder, error);
    if (!looks) return std::nullopt;
    // The catalogue is moved into the library first, so the references to its lists below refer to
    // the copy that is kept.
    library.catalogue = std::move(*catalogue);
    const std::string file = eng::JoinPath(levelsFolder, LevelCatalogue::kFileName);
    const auto& groups = library.catalogue.groups;
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t l = 0; l < groups[g].LevelInfos.size(); ++l) {
            const LevelInfo& info = groups[g].LevelInfos[l];
            std::string path = "groups[" + std::to_string(g) + "].levels[" + std::to_string(l) + "].scene";
            if (!Take(library, *looks, levelsFolder, file, path, info.Scene.name, info.TypeLevel, false, error))
                return std::nullopt;
        }
    }
    // Versus rounds are falling rounds.
    const auto& versus = library.catalogue.versus;
    for (size_t v = 0; v < versus.size(); ++v) {
        std::string path = "versus[" + std::to_string(v) + "].scene";
        if (!Take(library, *looks, levelsFolder, file, path, versus[v].Scene.name, TypeLevel::Normal, true, error))
            return std::nullopt;
    }
    return library;
}

// The pointer refers into the vector, so adding a level or destroying the library can leave it
// dangling.
const LevelScene* LevelLibrary::Find(const std::string& name) const {
    for (const LevelScene& level : levels)
        if (level.name == name) return &level;
    return nullptr;
}

void LevelLibrary::RegisterScenes(eng::SceneManager& scenes) const {
    // Names already in the build are skipped, so a repeated call adds no second entry and an
    // earlier registration wins.
    for (const LevelScene& level : levels)
        if (scenes.BuildIndexOf(level.name) < 0)
            scenes.AddToBuild(level.name, LevelSceneBuilder::MakeSceneBuilder(level));
}
