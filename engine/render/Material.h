#pragma once
// A shader name and its named properties ("_BaseColor", "_Fill", "_CutoutPos", ...). A plain value:
// assets are shared as shared_ptr<const Material>, and renderers copy them into instances to edit.
#include <glm/vec4.hpp>

#include <map>
#include <string>

namespace eng {

enum class MaterialPropertyType { Float, Color, Vector };

struct MaterialProperty {
    MaterialPropertyType type = MaterialPropertyType::Float;
    glm::vec4 value{0.0f};  // a float is stored in x
};

class Material {
public:
    std::string name;
    std::string shader = "Lit";  // "Lit", "XRayBone", "Cutout", "Unlit", "Additive"

    // A name holds one property; setting it as another type replaces it. A getter asked for a
    // missing name, or for one of another type, returns the fallback.
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property, float fallback = 0) const;
    void SetColor(const std::string& property, const glm::vec4& value);
    glm::vec4 GetColor(const std::string& property, const glm::vec4& fallback = glm::vec4(1)) const;
    void SetVector(const std::string& property, const glm::vec4& value);
    glm::vec4 GetVector(const std::string& property, const glm::vec4& fallback = glm::vec4(0)) const;
    bool HasProperty(const std::string& property) const;

    // Every property by name, for the renderer to upload.
    const std::map<std::string, MaterialProperty>& Properties() const { return _properties; }

private:
    void Set(const std::string& property, MaterialPropertyType type, const glm::vec4& value);
    const MaterialProperty* Find(const std::string& property, MaterialPropertyType type) const;

    std::map<std::string, MaterialProperty> _properties;
};

}  // namespace eng
