/*
 * Turns the "npcs" array into character data, in file order. Each entry starts from the defaults
 * of LevelNpcData and overwrites just the fields it gives; position is the one it must have. A bad
 * value throws, so the caller gets the whole list or none of it.
 */
#include "game/levels/LevelNpcReader.h"

namespace {

LevelNpcData ReadNpc(const LevelJson::Json& entry, const std::string& path, size_t index) {
    LevelJson::RequireObject(entry, path, {"name", "kind", "skin", "position", "rotation", "versus"});
    LevelNpcData npc;
    // The index counts from 0, so an unnamed third entry becomes "Npc 2".
    npc.name = "Npc " + std::to_string(index);
    if (const auto* name = LevelJson::OptionalField(entry, "name"))
        npc.name = LevelJson::Text(*name, LevelJson::Child(path, "name"));
    if (const auto* kind = LevelJson::OptionalField(entry, "kind")) {
        npc.kind = LevelJson::Text(*kind, LevelJson::Child(path, "kind"));
        // Leaving the field out keeps the default kind; writing it empty is an error.
        if (npc.kind.empty()) LevelJson::Fail(LevelJson::Child(path, "kind"), "names an NPC kind; empty");
    }
    if (const auto* skin = LevelJson::OptionalField(entry, "skin")) {
        std::string skinPath = LevelJson::Child(path, "skin");
        std::string skinName = LevelJson::Text(*skin, skinPath);
        std::optional<TypeSkin> type = EnumFromName<TypeSkin>(skinName);
        // An unknown skin stops the load here, unlike a target prop's, which falls back to skin 0
        // when built.
        if (!type) LevelJson::Fail(skinPath, "unknown skin \"" + skinName + "\"");
        npc.typeSkin = *type;
    }
    npc.position =
        LevelJson::Vector(LevelJson::Field(entry, path, "position"), LevelJson::Child(path, "position"));
    if (const auto* rotation = LevelJson::OptionalField(entry, "rotation"))
        npc.rotation = LevelJson::Vector(*rotation, LevelJson::Child(path, "rotation"));
    if (const auto* versus = LevelJson::OptionalField(entry, "versus")) {
        // Tested before the conversion so that 1 or "true" is reported with the field's path.
        if (!versus->is_boolean())
            LevelJson::Fail(LevelJson::Child(path, "versus"), "expected true or false");
        npc.versus = versus->get<bool>();
    }
    return npc;
}

}  // namespace

std::vector<LevelNpcData> LevelNpcReader::Read(const LevelJson::Json& level) {
    std::vector<LevelNpcData> npcs;
    // A level without the list simply has no characters.
    if (!level.contains("npcs")) return npcs;
    const LevelJson::Json& list = LevelJson::Array(level, "", "npcs");
    for (size_t i = 0; i < list.size(); ++i) npcs.push_back(ReadNpc(list[i], LevelJson::Item("npcs", i), i));
    return npcs;
}
