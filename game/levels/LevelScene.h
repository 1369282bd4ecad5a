#pragma once
// A level scene as its content file describes it: where the player starts, the environment's
// primitive solids, the props, the bottom trigger plane and, on bonus levels, the doors and the
// finish. Positions are metres in world space with the ground at height 0; rotations are Euler
// degrees; a solid's size is its full extent along its own x, y and z.
#include "game/flow/GameTypes.h"
#include "game/levels/PropParams.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Unit primitives scaled by the size: a box; a cylinder or capsule standing along y (x and z are
// its diameter); a sphere (all three equal); a ramp, a wedge whose top rises from the bottom of
// its -z face to the top of its +z face; a disc, a cylinder lying along z (x and y are its diameter).
enum class LevelShape { Box, Cylinder, Capsule, Sphere, Ramp, Disc };

// What a prop becomes once its milestone brings it to life.
enum class LevelPropKind {
    OilTank,         // explodes when a bone hits it; tag "OilTank"
    Cushion,         // bounces the ragdoll; tag "Dem"
    Target,          // a standing character that is knocked over; tag "Target"
    Hideable,        // switched off while it blocks the view; tag "HideObject"
    Saw,             // a spinning saw that drags the ragdoll sideways
    SpringMattress,  // the bonus runner's launch pad
    Tipper,          // a board on a hinge along its middle that tips under a body and stays tipped
};

struct LevelSolidData {
    std::string name;
    LevelShape shape = LevelShape::Box;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 size{1.0f};
    int layer = 0;
    std::string tag = "Untagged";
    std::string material;  // the palette name, or empty for a colour given as numbers
    glm::vec4 colour{1.0f};
    bool castShadows = true;  // off for scenery far from the fall, which no shadow reaches
};

struct LevelPropData {
    LevelPropKind kind = LevelPropKind::OilTank;
    LevelSolidData body;
    PropParams params;
};

// An axis-aligned trigger box: the final plane and the bonus finish.
struct LevelTriggerData {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
};

struct LevelDoorData {
    std::string name;
    ::TypeBonus typeBonus = ::TypeBonus::Add;
    int32_t value = 0;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 size{1.0f};
};

namespace eng {
struct SkyMaterial;
}
// A non-player character standing on the level's raised ground, feet at `position`, facing along
// its y rotation; a versus opponent when `versus` is set.
struct LevelNpcData {
    std::string name;
    std::string kind = "NpcData";  // the NPC kind (content/npcs.json)
    ::TypeSkin typeSkin = ::TypeSkin::Man;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    bool versus = false;
};

struct LevelScene {
    std::string name;  // the scene's name in the build list, equal to its file's name
    ::TypeLevel typeLevel = ::TypeLevel::Normal;
    glm::vec3 spawnPosition{0.0f};
    glm::vec3 spawnRotation{0.0f};
    std::vector<LevelSolidData> geometry;
    std::vector<LevelPropData> props;
    std::optional<LevelTriggerData> finalPlane;  // every normal level has one
    std::vector<LevelDoorData> doors;            // bonus levels only
    std::optional<LevelTriggerData> finish;      // bonus levels only
    std::vector<LevelNpcData> npcs;              // falling levels only

    bool IsVersus() const;  // it has versus opponents
    // The look: the skies the file names (one is picked at random when the level loads; none gives
    // the built-in sky) and its palette (empty: the shared colours). The skies are filled in from
    // the looks file (LevelLooks::Dress).
    std::vector<std::string> skyNames;
    bool skyList = false;  // the file gave a list of skies, not one name
    std::string palette;
    std::vector<std::shared_ptr<const eng::SkyMaterial>> skies;
};

// Names as the level files write them.
std::string ToString(LevelShape shape);
std::string ToString(LevelPropKind kind);
std::optional<LevelShape> LevelShapeFromName(const std::string& name);
std::optional<LevelPropKind> LevelPropKindFromName(const std::string& name);
