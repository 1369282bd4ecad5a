/*
 * Gives typed access to a JSON object of settings. Each typed accessor finds its key in Json() and
 * returns the caller's fallback when the field is missing or has another type. Json() substitutes
 * a shared empty object when none was given, so a default-built instance answers like one without
 * fields.
 */
#include "game/levels/PropParams.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Clamps before narrowing, since a double outside float's range has no defined conversion: 1e300
// becomes the largest float.
float ToFloat(const nlohmann::json& number) {
    const double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number.get<double>(), -limit, limit));
}

const nlohmann::json& EmptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

}  // namespace

PropParams::PropParams() = default;

PropParams::PropParams(const nlohmann::json& object)
    : _object(std::make_shared<const nlohmann::json>(object)) {}

const nlohmann::json& PropParams::Json() const { return _object ? *_object : EmptyObject(); }

bool PropParams::Has(const std::string& key) const { return Json().contains(key); }

float PropParams::Number(const std::string& key, float fallback) const {
    auto it = Json().find(key);
    return it != Json().end() && it->is_number() ? ToFloat(*it) : fallback;
}

std::string PropParams::Text(const std::string& key, const std::string& fallback) const {
    auto it = Json().find(key);
    return it != Json().end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool PropParams::Flag(const std::string& key, bool fallback) const {
    auto it = Json().find(key);
    return it != Json().end() && it->is_boolean() ? it->get<bool>() : fallback;
}

glm::vec3 PropParams::Vector(const std::string& key, const glm::vec3& fallback) const {
    auto it = Json().find(key);
    // All or nothing: [1, 2] or [1, "x", 3] yields the whole fallback, never a mix.
    if (it == Json().end() || !it->is_array() || it->size() != 3) return fallback;
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!(*it)[i].is_number()) return fallback;
        out[i] = ToFloat((*it)[i]);
    }
    return out;
}
