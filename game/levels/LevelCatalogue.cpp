/*
 * Turns the catalogue's text into checked records. Load reads the file and gives Parse a test for
 * level files; Parse runs ReadCatalogue, which works down through groups, levels and versus
 * entries, handing each reader the path of the field it is at. A failed check throws out of all
 * the readers at once and becomes the error text in Parse, so the caller gets a complete catalogue
 * or none.
 */
#include "game/levels/LevelCatalogue.h"

#include "engine/core/FileUtil.h"
#include "game/levels/Constrains.h"
#include "game/levels/Layers.h"
#include "game/levels/LevelJson.h"

#include <filesystem>

using Json = LevelJson::Json;

namespace {

using SceneExists = std::function<bool(const std::string&)>;

// Scene names become file names: keep them to plain characters so none leaves the folder.
bool IsPlainName(const std::string& name) {
    // "level_01" passes; "../level_01" fails at its first dot, and a slash would fail as well.
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        if (!plain) return false;
    }
    // The loop finds nothing wrong with an empty name, so it is refused here.
    return !name.empty();
}

// Ties an entry's id to its position: the second entry, index 1, must have id 1. This also rules
// out duplicates and gaps. `what` only names the kind of entry in the message.
void ReadId(const Json& entry, const std::string& path, size_t index, const char* what, int32_t& id) {
    std::string idPath = LevelJson::Child(path, "id");
    id = LevelJson::Int(LevelJson::Field(entry, path, "id"), idPath);
    if (id != static_cast<int32_t>(index))
        LevelJson::Fail(idPath, std::string("a ") + what + "'s id must equal its index (" +
                                    std::to_string(index) + ")");
}

SceneReference ReadScene(const Json& entry, const std::string& path, const SceneExists& sceneExists) {
    std::string scenePath = LevelJson::Child(path, "scene");
    std::string name = LevelJson::Text(LevelJson::Field(entry, path, "scene"), scenePath);
    // This check has to come before sceneExists, because the test Load supplies builds a file path
    // from the name.
    if (!IsPlainName(name))
        LevelJson::Fail(scenePath, "\"" + name + "\" is not a scene name (letters, digits, '_' and '-')");
    if (!sceneExists(name))
        LevelJson::Fail(scenePath, "no level file \"" + name + ".json\" beside the catalogue");
    return SceneReference{name};
}

LevelInfo ReadLevel(const Json& entry, const std::string& path, size_t index,
                    const SceneExists& sceneExists) {
    // A misspelt key is reported as an error instead of being silently ignored.
    LevelJson::RequireObject(entry, path, {"id", "type", "scene"});
    LevelInfo info;
    ReadId(entry, path, index, "level", info.ID);
    std::string typePath = LevelJson::Child(path, "type");
    std::string typeName = LevelJson::Text(LevelJson::Field(entry, path, "type"), typePath);
    std::optional<TypeLevel> type = EnumFromName<TypeLevel>(typeName);
    if (!type) LevelJson::Fail(typePath, "expected \"Normal\" or \"Bonus\"");
    // With five levels to a group, index 4 is the last and must be Bonus, while 0 to 3 must be
    // Normal. ReadGroup has already checked the count, so each group ends up with exactly one
    // bonus level.
    bool last = index + 1 == static_cast<size_t>(Constrains::CountLevelPerGroup);
    if (last && *type != TypeLevel::Bonus)
        LevelJson::Fail(typePath, "the last level of a group must be Bonus");
    if (!last && *type != TypeLevel::Normal)
        LevelJson::Fail(typePath, "only the last level of a group is Bonus; this one must be Normal");
    info.TypeLevel = *type;
    info.Scene = ReadScene(entry, path, sceneExists);
    return info;
}

LevelGroupInfo ReadGroup(const Json& entry, const std::string& path, size_t index,
                         const SceneExists& sceneExists) {
    LevelJson::RequireObject(entry, path, {"id", "icon", "levels"});
    LevelGroupInfo group;
    ReadId(entry, path, index, "group", group.ID);
    group.Icon = LevelJson::Text(LevelJson::Field(entry, path, "icon"), LevelJson::Child(path, "icon"));
    const Json& levels = LevelJson::Array(entry, path, "levels");
    std::string levelsPath = LevelJson::Child(path, "levels");
    // LevelConfig picks the entry by level mod 5, so a shorter group would have positions with no
    // level. Checking before the loop also reports a wrong count ahead of any fault inside a
    // level.
    if (levels.size() != static_cast<size_t>(Constrains::CountLevelPerGroup))
        LevelJson::Fail(levelsPath, std::to_string(levels.size()) + " levels; a group has exactly " +
                                        std::to_string(Constrains::CountLevelPerGroup));
    for (size_t i = 0; i < levels.size(); ++i)
        group.LevelInfos.push_back(ReadLevel(levels[i], LevelJson::Item(levelsPath, i), i, sceneExists));
    return group;
}

PVPLevelInfo ReadVersus(const Json& entry, const std::string& path, const SceneExists& sceneExists) {
    LevelJson::RequireObject(entry, path, {"id", "scene"});
    PVPLevelInfo info;
    // Unlike group and level ids, this one is not compared with the entry's index.
    info.ID = LevelJson::Int(LevelJson::Field(entry, path, "id"), LevelJson::Child(path, "id"));
    info.Scene = ReadScene(entry, path, sceneExists);
    return info;
}

// Folds the named layers into one mask. Layers 8 and 11, for example, set bits worth 256 and 2048,
// giving 2304; naming a layer twice changes nothing.
LayerMask ReadEnviroment(const Json& doc) {
    const Json& layers = LevelJson::Array(doc, "", "enviroment");
    if (layers.empty()) LevelJson::Fail("enviroment", "name at least one layer");
    LayerMask mask;
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string path = LevelJson::Item("enviroment", i);
        std::string name = LevelJson::Text(layers[i], path);
        std::optional<int> layer = Layers::FromName(name);
        if (!layer) LevelJson::Fail(path, "unknown layer \"" + name + "\"");
        mask.Add(*layer);
    }
    return mask;
}

LevelCatalogue ReadCatalogue(const Json& doc, const SceneExists& sceneExists) {
    // The empty path stands for the document itself, so paths below it start directly with a key,
    // as in "groups[0]".
    LevelJson::RequireObject(doc, "", {"enviroment", "groups", "versus"});
    LevelCatalogue catalogue;
    catalogue.enviroment = ReadEnviroment(doc);
    const Json& groups = LevelJson::Array(doc, "", "groups");
    // LevelConfig takes the level index modulo the group count, which needs at least one group.
    if (groups.empty()) LevelJson::Fail("groups", "the catalogue needs at least one group");
    for (size_t i = 0; i < groups.size(); ++i)
        catalogue.groups.push_back(ReadGroup(groups[i], LevelJson::Item("groups", i), i, sceneExists));
    const Json& versus = LevelJson::Array(doc, "", "versus");
    if (versus.empty()) LevelJson::Fail("versus", "the catalogue needs at least one versus level");
    for (size_t i = 0; i < versus.size(); ++i)
        catalogue.versus.push_back(ReadVersus(versus[i], LevelJson::Item("versus", i), sceneExists));
    return catalogue;
}

}  // namespace

std::string LevelCatalogue::LevelFile(const std::string& levelsFolder, const std::string& sceneName) {
    return eng::JoinPath(levelsFolder, sceneName + ".json");
}

std::optional<LevelCatalogue> LevelCatalogue::Load(const std::string& levelsFolder, std::string& error) {
    std::string path = eng::JoinPath(levelsFolder, kFileName);
    std::string text, readError;
    if (!eng::ReadWholeFile(path, text, eng::ReadLimits::kContentFile, &readError)) {
        error = path + ": " + readError;
        return std::nullopt;
    }
    // Holding the folder by reference is fine here because Parse uses the test only before it
    // returns.
    auto exists = [&levelsFolder](const std::string& scene) {
        std::error_code ec;
        // The overload with an error code does not throw when the file system reports a failure;
        // it returns false, so such a scene is reported as having no level file.
        return std::filesystem::is_regular_file(LevelFile(levelsFolder, scene), ec);
    };
    return Parse(text, path, exists, error);
}

std::optional<LevelCatalogue>
LevelCatalogue::Parse(const std::string& text, const std::string& source,
                      const std::function<bool(const std::string&)>& sceneExists, std::string& error) {
    // LevelJson::Error is a plain struct outside the exception hierarchy and needs its own
    // handler. Errors raised by the JSON library itself have no field path, so only the source
    // name goes in front. On success `error` is left untouched.
    try {
        return ReadCatalogue(LevelJson::Parse(text), sceneExists);
    } catch (const LevelJson::Error& e) {
        error = LevelJson::Describe(source, e);
    } catch (const nlohmann::json::exception& e) {
        error = source + ": " + e.what();
    }
    return std::nullopt;
}
