#pragma once
// The named materials level files colour their solids with, so a level reads "steel" or "cushion"
// and every level shares one look for each.
#include <glm/vec4.hpp>

#include <optional>
#include <string>

class LevelPalette {
public:
    // The colour of a palette material (red, green, blue, alpha from 0 to 1), if there is one.
    static std::optional<glm::vec4> Find(const std::string& material);
    // Every material's name, comma-separated, for error messages.
    static std::string Names();
};
