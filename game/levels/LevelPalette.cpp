/*
 * Holds one fixed table of material names and colours and answers two questions from it: the
 * colour of a name, and the list of names for error messages. Both walk the table in order, so
 * adding a row is enough to make a material known to both.
 */
#include "game/levels/LevelPalette.h"

namespace {

struct Material {
    const char* name;
    glm::vec4 colour;
};

// Keep "glass": LevelSceneBuilder dereferences its lookup without a check when it makes a trigger.
// Alpha is 1 except for glass, spray, mesh and ice.
const Material kMaterials[] = {
    {"concrete", {0.62f, 0.62f, 0.60f, 1.0f}}, {"asphalt", {0.22f, 0.22f, 0.24f, 1.0f}},
    {"steel", {0.55f, 0.58f, 0.63f, 1.0f}},    {"rust", {0.56f, 0.31f, 0.18f, 1.0f}},
    {"wood", {0.60f, 0.43f, 0.26f, 1.0f}},     {"brick", {0.66f, 0.31f, 0.24f, 1.0f}},
    {"rock", {0.47f, 0.44f, 0.41f, 1.0f}},     {"grass", {0.36f, 0.60f, 0.29f, 1.0f}},
    {"sand", {0.86f, 0.77f, 0.55f, 1.0f}},     {"snow", {0.93f, 0.95f, 0.98f, 1.0f}},
    {"glass", {0.62f, 0.82f, 0.92f, 0.45f}},   {"hazard", {0.96f, 0.76f, 0.10f, 1.0f}},
    {"cushion", {0.92f, 0.36f, 0.56f, 1.0f}},  {"oil", {0.80f, 0.16f, 0.12f, 1.0f}},
    {"red", {0.85f, 0.18f, 0.15f, 1.0f}},      {"blue", {0.20f, 0.42f, 0.86f, 1.0f}},
    {"green", {0.22f, 0.70f, 0.32f, 1.0f}},    {"white", {0.93f, 0.93f, 0.93f, 1.0f}},
    {"dark", {0.15f, 0.15f, 0.17f, 1.0f}},     {"skin", {0.95f, 0.76f, 0.62f, 1.0f}},
    {"accent", {0.96f, 0.55f, 0.16f, 1.0f}},   {"teal", {0.16f, 0.60f, 0.62f, 1.0f}},
    {"leaf", {0.26f, 0.56f, 0.24f, 1.0f}},     {"bark", {0.42f, 0.29f, 0.18f, 1.0f}},
    {"earth", {0.50f, 0.37f, 0.25f, 1.0f}},    {"water", {0.24f, 0.52f, 0.82f, 1.0f}},
    {"spray", {0.82f, 0.92f, 1.00f, 0.35f}},   {"mesh", {0.56f, 0.60f, 0.68f, 0.35f}},
    {"container", {0.80f, 0.26f, 0.18f, 1.0f}}, {"rope", {0.80f, 0.68f, 0.46f, 1.0f}},
    {"ice", {0.76f, 0.90f, 0.98f, 0.40f}},     {"canvas", {0.94f, 0.90f, 0.80f, 1.0f}},
};

}  // namespace

// The match is exact, capitals included: "Steel" finds nothing.
std::optional<glm::vec4> LevelPalette::Find(const std::string& material) {
    for (const Material& entry : kMaterials)
        if (material == entry.name) return entry.colour;
    return std::nullopt;
}

std::string LevelPalette::Names() {
    std::string names;
    // The name is made a std::string because two plain character pointers cannot be added.
    for (const Material& entry : kMaterials) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}
