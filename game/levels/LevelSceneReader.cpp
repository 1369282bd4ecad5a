/*
 * Turns the text of a level file into a LevelScene, or into one line of error text. Parse hands
 * the parsed document to ReadLevel, which fills the scene section by section through the small
 * readers. Each reader gets the JSON node together with its path, so a refusal can name the exact
 * field. Refusals go through LevelJson::Fail, and the code after those calls relies on Fail not
 * returning: optionals are dereferenced straight after it. Checks that span several sections wait
 * for CheckType, which runs once everything has been read.
 */
#include "game/levels/LevelSceneReader.h"

#include "game/levels/Layers.h"
#include "game/levels/LevelJson.h"
#include "game/levels/LevelNpcReader.h"
#include "game/levels/LevelPalette.h"
#include "game/levels/Tag.h"

#include <filesystem>

using Json = LevelJson::Json;

namespace {

// What a prop starts with before its own fields are read. The colour is a palette name that
// ReadProp looks up without testing the result, so each name used here must exist in LevelPalette.
struct KindDefaults {
    LevelShape shape;
    int layer;
    const char* tag;
    const char* colour;
};

// Picks the starting body for a prop kind. The switch has no default label, so a compiler that
// warns about unhandled enum values can point at a newly added kind; until it gets a case, such a
// kind falls through to the plain concrete box at the end.
KindDefaults DefaultsOf(LevelPropKind kind) {
    switch (kind) {
    case LevelPropKind::OilTank: return {LevelShape::Cylinder, Layers::Enviroment, "OilTank", "oil"};
    case LevelPropKind::Cushion: return {LevelShape::Box, Layers::Enviroment, "Dem", "cushion"};
    case LevelPropKind::Target: return {LevelShape::Capsule, Layers::Enviroment, "Target", "skin"};
    // The one kind here that starts outside the Enviroment layer.
    case LevelPropKind::Hideable: return {LevelShape::Box, Layers::Hideable, Tag::HideObject, "wood"};
    case LevelPropKind::Saw: return {LevelShape::Disc, Layers::Enviroment, "Untagged", "steel"};
    case LevelPropKind::SpringMattress: return {LevelShape::Box, Layers::Enviroment, "Untagged", "blue"};
    case LevelPropKind::Tipper: return {LevelShape::Box, Layers::Enviroment, "Untagged", "wood"};
    }
    return {LevelShape::Box, Layers::Enviroment, "Untagged", "concrete"};
}

// Tags that mean something to the round: only the entries made for them may carry them.
bool IsReservedTag(const std::string& tag) {
    // HideObject is not in this list, so a solid or a prop may still ask for that tag by name.
    return tag == Tag::FinalPlane || tag == Tag::FinishEnteredTrigger || tag == Tag::DoorBonus ||
           tag == Tag::Player || tag == Tag::WheelBonusItem;
}

std::string PathOf(const std::string& path, const char* key) { return LevelJson::Child(path, key); }

// A missing field gives the zero vector, which the callers use as "no rotation"; a field that is
// present still goes through LevelJson::Vector's checks.
glm::vec3 OptionalVector(const Json& object, const std::string& path, const char* key) {
    const Json* value = LevelJson::OptionalField(object, key);
    return value ? LevelJson::Vector(*value, PathOf(path, key)) : glm::vec3(0.0f);
}

int ReadLayer(const Json& value, const std::string& path) {
    std::string name = LevelJson::Text(value, path);
    std::optional<int> layer = Layers::FromName(name);
    if (!layer) LevelJson::Fail(path, "unknown layer \"" + name + "\"");
    return *layer;
}

// Checks only tags written in the file. The tags from DefaultsOf are assigned directly and do not
// pass through here.
std::string ReadTag(const Json& value, const std::string& path) {
    std::string tag = LevelJson::Text(value, path);
    if (IsReservedTag(tag)) LevelJson::Fail(path, "\"" + tag + "\" is kept for its own entries");
    return tag;
}

// Accepts two forms and keeps material and colour in step. A palette name sets both. Numbers set
// the colour and clear the material, because the caller has already preset a palette name that
// would otherwise stay attached to a colour it does not describe.
void ReadColour(const Json& value, const std::string& path, LevelSolidData& solid) {
    if (value.is_string()) {
        std::optional<glm::vec4> colour = LevelPalette::Find(value.get<std::string>());
        if (!colour) LevelJson::Fail(path, "unknown material \"" + value.get<std::string>() + "\"");
        solid.material = value.get<std::string>();
        solid.colour = *colour;
        return;
    }
    const char* expected = "expected a material name or three or four numbers from 0 to 1";
    // The array test is needed as well as the count, since size() also counts the members of an
    // object.
    if (!value.is_array() || value.size() < 3 || value.size() > 4) LevelJson::Fail(path, expected);
    // Starting from all ones makes a three-number colour opaque: [1, 0, 0] becomes (1, 0, 0, 1).
    glm::vec4 colour(1.0f);
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) LevelJson::Fail(path, expected);
        double channel = value[i].get<double>();
        // Both ends are allowed. Writing the range as a negated test also refuses NaN, for which
        // each comparison is false.
        if (!(channel >= 0.0 && channel <= 1.0)) LevelJson::Fail(path, expected);
        colour[static_cast<int>(i)] = static_cast<float>(channel);
    }
    solid.material.clear();
    solid.colour = colour;
}

// Refuses sizes the round shapes cannot have. The comparisons are exact, which works because equal
// numbers in the file convert to equal floats. A capsule of 1 x 2 x 1 passes, while 1 x 0.8 x 1
// fails for being shorter than its width. Boxes and ramps have no rule of their own.
void CheckShapeSize(LevelShape shape, const glm::vec3& size, const std::string& path) {
    switch (shape) {
    case LevelShape::Cylinder:
    case LevelShape::Capsule:
        if (size.x != size.z)
            LevelJson::Fail(path, "a " + ToString(shape) + "'s x and z are its diameter and must be equal");
        if (shape == LevelShape::Capsule && size.y < size.x)
            LevelJson::Fail(path, "a capsule must be at least as tall as it is wide");
        break;
    case LevelShape::Sphere:
        if (size.x != size.y || size.y != size.z)
            LevelJson::Fail(path, "a sphere's three sizes are its diameter and must be equal");
        break;
    case LevelShape::Disc:
        if (size.x != size.y) LevelJson::Fail(path, "a disc's x and y are its diameter and must be equal");
        break;
    case LevelShape::Box:
    case LevelShape::Ramp: break;
    }
}

// The fields a solid and a prop share; fields left out keep the values `solid` holds.
void ReadBody(const Json& entry, const std::string& path, LevelSolidData& solid) {
    // Optional fields are written only when present, so the caller must fill in its defaults
    // before calling this.
    if (const Json* name = LevelJson::OptionalField(entry, "name"))
        solid.name = LevelJson::Text(*name, PathOf(path, "name"));
    if (const Json* shape = LevelJson::OptionalField(entry, "shape")) {
        std::string shapePath = PathOf(path, "shape");
        std::optional<LevelShape> found = LevelShapeFromName(LevelJson::Text(*shape, shapePath));
        if (!found) LevelJson::Fail(shapePath, "unknown shape \"" + shape->get<std::string>() + "\"");
        solid.shape = *found;
    }
    solid.position = LevelJson::Vector(LevelJson::Field(entry, path, "position"), PathOf(path, "position"));
    solid.rotation = OptionalVector(entry, path, "rotation");
    solid.size = LevelJson::Size(LevelJson::Field(entry, path, "size"), PathOf(path, "size"));
    // Has to follow the shape, as the rule depends on the final one. A prop without "shape" is
    // checked against its kind's default, so an OilTank with x 1 and z 2 is refused as a cylinder.
    CheckShapeSize(solid.shape, solid.size, PathOf(path, "size"));
    if (const Json* layer = LevelJson::OptionalField(entry, "layer"))
        solid.layer = ReadLayer(*layer, PathOf(path, "layer"));
    if (const Json* tag = LevelJson::OptionalField(entry, "tag"))
        solid.tag = ReadTag(*tag, PathOf(path, "tag"));
    if (const Json* colour = LevelJson::OptionalField(entry, "colour"))
        ReadColour(*colour, PathOf(path, "colour"), solid);
    if (const Json* shadows = LevelJson::OptionalField(entry, "castShadows")) {
        if (!shadows->is_boolean()) LevelJson::Fail(PathOf(path, "castShadows"), "expected true or false");
        solid.castShadows = shadows->get<bool>();
    }
}

// Presets a concrete solid on the Enviroment layer, then lets ReadBody overwrite what the entry
// gives.
LevelSolidData ReadSolid(const Json& entry, const std::string& path, size_t index) {
    LevelJson::RequireObject(
        entry, path,
        {"name", "shape", "position", "rotation", "size", "layer", "tag", "colour", "castShadows"});
    LevelJson::Field(entry, path, "shape");  // a solid names its shape; a prop may take its kind's
    LevelSolidData solid;
    solid.layer = Layers::Enviroment;
    solid.material = "concrete";
    solid.colour = *LevelPalette::Find(solid.material);
    ReadBody(entry, path, solid);
    // Runs after ReadBody because the generated name uses the shape that was read. The index is
    // the entry's place in the list, counted from 0.
    if (solid.name.empty()) solid.name = ToString(solid.shape) + " " + std::to_string(index);
    return solid;
}

// The kind is read first because it decides the defaults that ReadBody may then overwrite. The
// contents of "params" are stored as they are, so a misspelt setting in there is not refused here,
// unlike an unknown field of the prop itself.
LevelPropData ReadProp(const Json& entry, const std::string& path, size_t index) {
    LevelJson::RequireObject(entry, path,
                             {"name", "kind", "shape", "position", "rotation", "size", "layer", "tag",
                              "colour", "castShadows", "params"});
    std::string kindPath = PathOf(path, "kind");
    std::string kindName = LevelJson::Text(LevelJson::Field(entry, path, "kind"), kindPath);
    std::optional<LevelPropKind> kind = LevelPropKindFromName(kindName);
    if (!kind) LevelJson::Fail(kindPath, "unknown prop kind \"" + kindName + "\"");

    LevelPropData prop;
    prop.kind = *kind;
    KindDefaults defaults = DefaultsOf(*kind);
    prop.body.shape = defaults.shape;
    prop.body.layer = defaults.layer;
    prop.body.tag = defaults.tag;
    prop.body.material = defaults.colour;
    prop.body.colour = *LevelPalette::Find(defaults.colour);
    ReadBody(entry, path, prop.body);
    if (prop.body.name.empty()) prop.body.name = kindName + " " + std::to_string(index);
    if (const Json* params = LevelJson::OptionalField(entry, "params")) {
        // PropParams requires a JSON object, so that precondition is checked before constructing
        // one.
        if (!params->is_object()) LevelJson::Fail(PathOf(path, "params"), "expected an object");
        prop.params = PropParams(*params);
    }
    return prop;
}

// Serves both the final plane and the finish. Rotation is not an accepted field, so these boxes
// stay aligned to the axes, which CheckType counts on when it works out the plane's top.
LevelTriggerData ReadTrigger(const Json& entry, const std::string& path) {
    LevelJson::RequireObject(entry, path, {"position", "size"});
    LevelTriggerData trigger;
    trigger.position = LevelJson::Vector(LevelJson::Field(entry, path, "position"), PathOf(path, "position"));
    trigger.size = LevelJson::Size(LevelJson::Field(entry, path, "size"), PathOf(path, "size"));
    return trigger;
}

// Used for the generated door names only.
const char* DoorSymbol(TypeBonus type) {
    switch (type) {
    case TypeBonus::Multiple: return "x";
    case TypeBonus::Divide: return "/";
    case TypeBonus::Add: return "+";
    case TypeBonus::Subtract: return "-";
    }
    return "?";
}

// A door without a name is named after its effect instead of its index: type "Multiple" with value
// 3 gives "Door x3". Two doors with the same type and value therefore share a name.
LevelDoorData ReadDoor(const Json& entry, const std::string& path) {
    LevelJson::RequireObject(entry, path, {"name", "type", "value", "position", "rotation", "size"});
    LevelDoorData door;
    std::string typePath = PathOf(path, "type");
    std::string typeName = LevelJson::Text(LevelJson::Field(entry, path, "type"), typePath);
    std::optional<TypeBonus> type = EnumFromName<TypeBonus>(typeName);
    if (!type) LevelJson::Fail(typePath, "unknown door type \"" + typeName + "\"");
    door.typeBonus = *type;
    door.value = LevelJson::Int(LevelJson::Field(entry, path, "value"), PathOf(path, "value"));
    door.position = LevelJson::Vector(LevelJson::Field(entry, path, "position"), PathOf(path, "position"));
    door.rotation = OptionalVector(entry, path, "rotation");
    door.size = LevelJson::Size(LevelJson::Field(entry, path, "size"), PathOf(path, "size"));
    if (const Json* name = LevelJson::OptionalField(entry, "name"))
        door.name = LevelJson::Text(*name, PathOf(path, "name"));
    else
        door.name = std::string("Door ") + DoorSymbol(door.typeBonus) + std::to_string(door.value);
    return door;
}

void ReadSpawn(const Json& spawn, LevelScene& level) {
    LevelJson::RequireObject(spawn, "spawn", {"position", "rotation"});
    level.spawnPosition = LevelJson::Vector(LevelJson::Field(spawn, "spawn", "position"), "spawn.position");
    level.spawnRotation = OptionalVector(spawn, "spawn", "rotation");
}

// The names of the level's skies and palette; the looks file gives them their colours.
void ReadLook(const Json& doc, LevelScene& level) {
    if (const Json* sky = LevelJson::OptionalField(doc, "sky")) {
        if (sky->is_array()) {
            if (sky->empty()) LevelJson::Fail("sky", "expected a sky's name or a list of at least one");
            // Records that the file used the list form, which skyNames alone could not tell for a
            // list holding one name.
            level.skyList = true;
            for (size_t i = 0; i < sky->size(); ++i)
                level.skyNames.push_back(LevelJson::Text((*sky)[i], LevelJson::Item("sky", i)));
        } else {
            level.skyNames.push_back(LevelJson::Text(*sky, "sky"));
        }
    }
    if (const Json* palette = LevelJson::OptionalField(doc, "palette"))
        level.palette = LevelJson::Text(*palette, "palette");
}

// What each type of level must and must not have.
void CheckType(const Json& doc, LevelScene& level) {
    // On a Bonus level the parsed list is tested, so a missing "doors" and an empty one both fail.
    // The unwanted sections are looked up in the document instead, so even an empty "doors" list
    // is refused on a falling level.
    if (level.typeLevel == TypeLevel::Bonus) {
        if (level.doors.empty()) LevelJson::Fail("doors", "a Bonus level needs at least one door");
        if (!level.finish) LevelJson::Fail("finish", "missing; a Bonus level ends at its finish trigger");
        if (doc.contains("npcs")) LevelJson::Fail("npcs", "only a falling level has characters standing by");
        return;
    }
    if (doc.contains("doors")) LevelJson::Fail("doors", "only a Bonus level has doors");
    if (doc.contains("finish")) LevelJson::Fail("finish", "only a Bonus level has a finish");
    if (!level.finalPlane) LevelJson::Fail("finalPlane", "missing; a falling level ends at its final plane");
    // The position is the centre of the box, so half the height is added. A plane at y -10 with
    // height 2 has its top at -9; a spawn at -9 is refused and one at -8.9 passes.
    float planeTop = level.finalPlane->position.y + level.finalPlane->size.y * 0.5f;
    if (level.spawnPosition.y <= planeTop)
        LevelJson::Fail("spawn.position", "the spawn point must be above the final plane");
}

LevelScene ReadLevel(const Json& doc, const std::string& source) {
    LevelJson::RequireObject(
        doc, "",
        {"name", "type", "spawn", "sky", "palette", "geometry", "props", "finalPlane", "doors", "finish", "npcs"});
    LevelScene level;
    level.name = LevelJson::Text(LevelJson::Field(doc, "", "name"), "name");
    // The stem drops the folder and the last extension: "content/levels/level_03.json" gives
    // "level_03". The names must agree because the scene is loaded by the level's name.
    std::string fileName = std::filesystem::path(source).stem().string();
    if (level.name != fileName)
        LevelJson::Fail("name", "\"" + level.name + "\" must match the file's name \"" + fileName + "\"");

    std::string typeName = LevelJson::Text(LevelJson::Field(doc, "", "type"), "type");
    std::optional<TypeLevel> type = EnumFromName<TypeLevel>(typeName);
    if (!type) LevelJson::Fail("type", "expected \"Normal\" or \"Bonus\"");
    level.typeLevel = *type;

    ReadSpawn(LevelJson::Field(doc, "", "spawn"), level);
    ReadLook(doc, level);

    const Json& geometry = LevelJson::Array(doc, "", "geometry");
    if (geometry.empty()) LevelJson::Fail("geometry", "a level needs at least one solid");
    for (size_t i = 0; i < geometry.size(); ++i)
        level.geometry.push_back(ReadSolid(geometry[i], LevelJson::Item("geometry", i), i));

    // Props may be left out, so the array is fetched only when the field is there; geometry above
    // is required and has no such guard.
    if (doc.contains("props")) {
        const Json& props = LevelJson::Array(doc, "", "props");
        for (size_t i = 0; i < props.size(); ++i)
            level.props.push_back(ReadProp(props[i], LevelJson::Item("props", i), i));
    }
    if (const Json* plane = LevelJson::OptionalField(doc, "finalPlane"))
        level.finalPlane = ReadTrigger(*plane, "finalPlane");
    if (doc.contains("doors")) {
        const Json& doors = LevelJson::Array(doc, "", "doors");
        for (size_t i = 0; i < doors.size(); ++i)
            level.doors.push_back(ReadDoor(doors[i], LevelJson::Item("doors", i)));
    }
    if (const Json* finish = LevelJson::OptionalField(doc, "finish"))
        level.finish = ReadTrigger(*finish, "finish");
    level.npcs = LevelNpcReader::Read(doc);
    // Comes last because it compares the type with the spawn, doors and triggers read above.
    CheckType(doc, level);
    return level;
}

}  // namespace

// Turns exceptions into the return value: on failure the result is empty and `error` is filled, on
// success `error` is left untouched.
std::optional<LevelScene> LevelSceneReader::Parse(const std::string& text, const std::string& source,
                                                  std::string& error) {
    try {
        return ReadLevel(LevelJson::Parse(text), source);
    } catch (const LevelJson::Error& e) {
        error = LevelJson::Describe(source, e);
    } catch (const nlohmann::json::exception& e) {
        // Exceptions thrown by the JSON library itself carry no field path of ours, so the message
        // names the source and adds the library's own text.
        error = source + ": " + e.what();
    }
    return std::nullopt;
}
