/*
 * Converts shapes and prop kinds to and from the names the level files use, and tells whether a
 * level has versus opponents. One table per enum serves both directions, so a name that is written
 * can be read back.
 */
#include "game/levels/LevelScene.h"

#include <iterator>

namespace {

struct ShapeName {
    LevelShape shape;
    const char* name;
};
// A new shape needs a row here; without one it prints as a number and no file can name it.
const ShapeName kShapes[] = {{LevelShape::Box, "box"},
                             {LevelShape::Cylinder, "cylinder"},
                             {LevelShape::Capsule, "capsule"},
                             {LevelShape::Sphere, "sphere"},
                             {LevelShape::Ramp, "ramp"},
                             {LevelShape::Disc, "disc"}};

struct KindName {
    LevelPropKind kind;
    const char* name;
};
const KindName kKinds[] = {
    {LevelPropKind::OilTank, "OilTank"}, {LevelPropKind::Cushion, "Cushion"},
    {LevelPropKind::Target, "Target"},   {LevelPropKind::Hideable, "Hideable"},
    {LevelPropKind::Saw, "Saw"},         {LevelPropKind::SpringMattress, "SpringMattress"},
    {LevelPropKind::Tipper, "Tipper"}};

}  // namespace

std::string ToString(LevelShape shape) {
    for (const ShapeName& entry : kShapes)
        if (entry.shape == shape) return entry.name;
    // A value without a row still gives readable text, its number, but LevelShapeFromName does not
    // accept that back.
    return std::to_string(static_cast<int>(shape));
}

std::string ToString(LevelPropKind kind) {
    for (const KindName& entry : kKinds)
        if (entry.kind == kind) return entry.name;
    return std::to_string(static_cast<int>(kind));
}

std::optional<LevelShape> LevelShapeFromName(const std::string& name) {
    for (const ShapeName& entry : kShapes)
        if (name == entry.name) return entry.shape;
    return std::nullopt;
}

std::optional<LevelPropKind> LevelPropKindFromName(const std::string& name) {
    for (const KindName& entry : kKinds)
        if (name == entry.name) return entry.kind;
    return std::nullopt;
}

// One versus character is enough; an empty list gives false.
bool LevelScene::IsVersus() const {
    for (const LevelNpcData& npc : npcs)
        if (npc.versus) return true;
    return false;
}
