#pragma once
// The kind-specific settings of a level prop, kept as the free-form object the level file gives
// ("params"), so the milestones that bring a prop to life read their own fields from it.
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

class PropParams {
public:
    PropParams();
    // `object` must be a JSON object.
    explicit PropParams(const nlohmann::json& object);

    bool Has(const std::string& key) const;
    // The field's value, or `fallback` when it is missing or of another type.
    float Number(const std::string& key, float fallback) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    bool Flag(const std::string& key, bool fallback) const;
    glm::vec3 Vector(const std::string& key, const glm::vec3& fallback) const;
    // The whole object, for settings the accessors above do not cover.
    const nlohmann::json& Json() const;

private:
    // Shared and immutable: copies of a level and of its props are cheap.
    std::shared_ptr<const nlohmann::json> _object;
};
