/*
 * Turns the text of an NPC kinds file into a list of shared, read-only NpcData. Load reads the
 * file and hands its text to Parse, which walks the "kinds" array and has ReadKind build each
 * entry from a default NpcData, overwriting the settings the entry gives. The helpers carry the
 * path of the field they read and raise an error at the first bad value; Parse catches it, so
 * callers get either the whole list or nullopt with `error` filled in.
 */
#include "game/npc/NpcCatalogue.h"

#include "engine/core/FileUtil.h"
#include "game/levels/LevelJson.h"

#include <set>

using Json = LevelJson::Json;

namespace {

// These must match the triggers NpcAnimatorController's states are entered by; a new mood there
// needs its name here and in the message of ReadTriggers.
const char* const kTriggers[] = {"Idle", "Walk", "LookDown", "Dance", "Scared", "Fall"};

// Accepts 0 and `max` themselves. The type is tested before the value is fetched, since fetching a
// number from a string would throw the JSON library's own error, which lacks the field's path. The
// message cuts `max` to a whole number, so limits should be whole: 2.5 would be reported as 2.
float ReadNumber(const Json& kind, const std::string& path, const char* key, float fallback, double max) {
    const Json* value = LevelJson::OptionalField(kind, key);
    if (!value) return fallback;
    std::string at = LevelJson::Child(path, key);
    if (!value->is_number() || !(value->get<double>() >= 0.0 && value->get<double>() <= max))
        LevelJson::Fail(at, "expected a number from 0 to " + std::to_string(static_cast<int>(max)));
    return value->get<float>();
}

// A list in the file replaces the default one rather than adding to it. An empty list is accepted,
// and drawing from it later gives the empty trigger name. Repeated names are kept, so "Idle",
// "Idle", "Dance" draws Idle two times in three.
std::vector<std::string> ReadTriggers(const Json& kind, const std::string& path, const char* key,
                                      std::vector<std::string> fallback) {
    const Json* value = LevelJson::OptionalField(kind, key);
    if (!value) return fallback;
    std::string at = LevelJson::Child(path, key);
    if (!value->is_array()) LevelJson::Fail(at, "expected a list of animation triggers");
    std::vector<std::string> triggers;
    for (size_t i = 0; i < value->size(); ++i) {
        std::string name = LevelJson::Text((*value)[i], LevelJson::Item(at, i));
        bool known = false;
        for (const char* trigger : kTriggers) known = known || name == trigger;
        if (!known)
            LevelJson::Fail(LevelJson::Item(at, i),
                            "unknown trigger \"" + name +
                                "\"; the NPC animator has Idle, Walk, LookDown, Dance, "
                                "Scared and Fall");
        triggers.push_back(name);
    }
    return triggers;
}

std::shared_ptr<const NpcData> ReadKind(const Json& kind, const std::string& path) {
    LevelJson::RequireObject(kind, path,
                             {"name", "bravery", "jumpForce", "idleDuration", "lookDownDuration",
                              "scaredDuration", "walkDuration", "danceDuration", "walkSpeed", "idleAnims",
                              "lookDownAnims", "fallAnims", "scaredAnims", "walkAnims", "danceAnims",
                              "screamingSound"});
    auto data = std::make_shared<NpcData>();
    std::string name = LevelJson::Text(LevelJson::Field(kind, path, "name"), LevelJson::Child(path, "name"));
    if (name.empty()) LevelJson::Fail(LevelJson::Child(path, "name"), "a kind needs a name");
    data->SetName(name);
    data->bravery = ReadNumber(kind, path, "bravery", data->bravery, 1.0);
    data->jumpForce = ReadNumber(kind, path, "jumpForce", data->jumpForce, 100.0);
    data->idleDuration = ReadNumber(kind, path, "idleDuration", data->idleDuration, 60.0);
    data->lookDownDuration = ReadNumber(kind, path, "lookDownDuration", data->lookDownDuration, 60.0);
    data->scaredDuration = ReadNumber(kind, path, "scaredDuration", data->scaredDuration, 60.0);
    data->walkDuration = ReadNumber(kind, path, "walkDuration", data->walkDuration, 60.0);
    data->danceDuration = ReadNumber(kind, path, "danceDuration", data->danceDuration, 60.0);
    data->walkSpeed = ReadNumber(kind, path, "walkSpeed", data->walkSpeed, 10.0);
    data->idleAnims = ReadTriggers(kind, path, "idleAnims", data->idleAnims);
    data->lookDownAnims = ReadTriggers(kind, path, "lookDownAnims", data->lookDownAnims);
    data->fallAnims = ReadTriggers(kind, path, "fallAnims", data->fallAnims);
    data->scaredAnims = ReadTriggers(kind, path, "scaredAnims", data->scaredAnims);
    data->walkAnims = ReadTriggers(kind, path, "walkAnims", data->walkAnims);
    data->danceAnims = ReadTriggers(kind, path, "danceAnims", data->danceAnims);
    if (const Json* sound = LevelJson::OptionalField(kind, "screamingSound")) {
        std::string at = LevelJson::Child(path, "screamingSound");
        std::string soundName = LevelJson::Text(*sound, at);
        std::optional<TypeSound> type = EnumFromName<TypeSound>(soundName);
        if (!type) LevelJson::Fail(at, "unknown sound \"" + soundName + "\"");
        data->screamingSound = *type;
    }
    return data;
}

}  // namespace

// On failure `error` names the file and the reason. The kinds are owned by the returned pointers:
// a raw pointer taken from one, such as NpcController::Data, does not keep its kind alive.
std::optional<NpcCatalogue::Kinds> NpcCatalogue::Load(const std::string& path, std::string& error) {
    std::string text, readError;
    if (!eng::ReadWholeFile(path, text, eng::ReadLimits::kContentFile, &readError)) {
        error = path + ": " + readError;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<NpcCatalogue::Kinds> NpcCatalogue::Parse(const std::string& text, const std::string& source,
                                                       std::string& error) {
    try {
        Json doc = LevelJson::Parse(text);
        LevelJson::RequireObject(doc, "", {"kinds"});
        const Json& list = LevelJson::Array(doc, "", "kinds");
        if (list.empty()) LevelJson::Fail("kinds", "needs at least one kind");
        Kinds kinds;
        std::set<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) {
            std::string path = LevelJson::Item("kinds", i);
            kinds.push_back(ReadKind(list[i], path));
            // The second entry of a repeated name is the one reported: if kinds[0] and kinds[2]
            // share a name, the error points at kinds[2].name. The kind is already in the list by
            // then, but the list is dropped with the error.
            if (!names.insert(kinds.back()->Name()).second)
                LevelJson::Fail(LevelJson::Child(path, "name"),
                                "\"" + kinds.back()->Name() + "\" is named twice");
        }
        return kinds;
    } catch (const LevelJson::Error& e) {
        // Field errors come with the path of their entry; errors from the JSON library itself get
        // only the source name in front.
        error = LevelJson::Describe(source, e);
    } catch (const nlohmann::json::exception& e) {
        error = source + ": " + e.what();
    }
    return std::nullopt;
}
