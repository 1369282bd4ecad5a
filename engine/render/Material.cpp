/*
 * Stores named shader properties in one map, whatever their type, with each value held as a vec4
 * beside a type tag. Writes go through Set and typed reads through Find, so the rule that a type
 * must match sits in one place.
 */
#include "engine/render/Material.h"

namespace eng {

void Material::SetFloat(const std::string& property, float value) {
    Set(property, MaterialPropertyType::Float, glm::vec4(value, 0.0f, 0.0f, 0.0f));
}

float Material::GetFloat(const std::string& property, float fallback) const {
    const MaterialProperty* p = Find(property, MaterialPropertyType::Float);
    return p ? p->value.x : fallback;
}

void Material::SetColor(const std::string& property, const glm::vec4& value) {
    Set(property, MaterialPropertyType::Color, value);
}

glm::vec4 Material::GetColor(const std::string& property, const glm::vec4& fallback) const {
    const MaterialProperty* p = Find(property, MaterialPropertyType::Color);
    return p ? p->value : fallback;
}

void Material::SetVector(const std::string& property, const glm::vec4& value) {
    Set(property, MaterialPropertyType::Vector, value);
}

glm::vec4 Material::GetVector(const std::string& property, const glm::vec4& fallback) const {
    const MaterialProperty* p = Find(property, MaterialPropertyType::Vector);
    return p ? p->value : fallback;
}

// Looks at the name alone, so it can be true while a getter of another type still returns its
// fallback.
bool Material::HasProperty(const std::string& property) const { return _properties.count(property) != 0; }

// Type and value change together: after SetFloat("_Fill", 0.5) the entry is (0.5, 0, 0, 0) tagged
// Float, and GetColor("_Fill") gives its fallback.
void Material::Set(const std::string& property, MaterialPropertyType type, const glm::vec4& value) {
    MaterialProperty& p = _properties[property];
    p.type = type;
    p.value = value;
}

const MaterialProperty* Material::Find(const std::string& property, MaterialPropertyType type) const {
    auto it = _properties.find(property);
    return it != _properties.end() && it->second.type == type ? &it->second : nullptr;
}

}  // namespace eng
