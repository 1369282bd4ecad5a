/*
 * Provides the checks that content readers chain together: fetch a field, verify its kind and
 * range, and convert it. Each check receives the path of its value, extended by Child and Item on
 * the way down, and ends in Fail when the value is unacceptable. Callers therefore need no error
 * tests between steps, but must catch Error at the top.
 */
#include "game/levels/LevelJson.h"

#include "engine/core/JsonNumbers.h"

#include <cmath>

void LevelJson::Fail(const std::string& path, const std::string& message) { throw Error{path, message}; }

std::string LevelJson::Describe(const std::string& source, const Error& error) {
    if (error.path.empty()) return source + ": " + error.message;
    return source + ": " + error.path + ": " + error.message;
}

LevelJson::Json LevelJson::Parse(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // Not only syntax: a number too big for a double is an out-of-range error.
        Fail("", std::string("not valid JSON (") + e.what() + ")");
    }
}

// At the top level the path is empty and the key stands alone, so no path starts with a dot.
std::string LevelJson::Child(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

std::string LevelJson::Item(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Rejects misspelt keys that would otherwise be ignored. It does not demand that the allowed keys
// are present; Field does that when each is read.
void LevelJson::RequireObject(const Json& value, const std::string& path,
                              std::initializer_list<const char*> allowed) {
    if (!value.is_object()) Fail(path, "expected an object");
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) known = known || it.key() == key;
        if (!known) Fail(Child(path, it.key().c_str()), "unknown field");
    }
}

// The reference points into the parsed document and is valid only while that document lives.
const LevelJson::Json& LevelJson::Field(const Json& object, const std::string& path, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) Fail(Child(path, key), "missing");
    return *it;
}

// A key written with the value null counts as present, so the caller gets a pointer to a null
// value, not a null pointer.
const LevelJson::Json* LevelJson::OptionalField(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const LevelJson::Json& LevelJson::Array(const Json& object, const std::string& path, const char* key) {
    const Json& value = Field(object, path, key);
    if (!value.is_array()) Fail(Child(path, key), "expected a list");
    return value;
}

int32_t LevelJson::Int(const Json& value, const std::string& path) {
    if (!json_numbers::FitsInt32(value)) Fail(path, "expected a whole number");
    return value.get<int32_t>();
}

std::string LevelJson::Text(const Json& value, const std::string& path) {
    // The kind is tested first because get_ref throws the library's own exception on a value that
    // is not a string, and that would lose the path.
    if (!value.is_string() || value.get_ref<const std::string&>().empty())
        Fail(path, "expected a non-empty text");
    return value.get<std::string>();
}

namespace {

// Reads three numbers; fails with the reason when they are not three numbers within range.
void ReadThree(const LevelJson::Json& value, const std::string& path, const char* expected, double out[3]) {
    if (!value.is_array() || value.size() != 3) LevelJson::Fail(path, expected);
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number()) LevelJson::Fail(path, expected);
        out[i] = value[i].get<double>();
    }
    // Limits are tested on the doubles, before ToVec3 narrows them to float. The bound is
    // inclusive on both sides: 10000 and -10000 pass.
    for (size_t i = 0; i < 3; ++i)
        if (!std::isfinite(out[i]) || std::fabs(out[i]) > LevelJson::kMaxDistance)
            LevelJson::Fail(path, "values must lie within " +
                                      std::to_string(static_cast<int>(LevelJson::kMaxDistance)));
}

glm::vec3 ToVec3(const double v[3]) {
    return glm::vec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

}  // namespace

glm::vec3 LevelJson::Vector(const Json& value, const std::string& path) {
    double v[3];
    ReadThree(value, path, "expected three numbers", v);
    return ToVec3(v);
}

glm::vec3 LevelJson::Size(const Json& value, const std::string& path) {
    const char* expected = "expected three positive numbers";
    double v[3];
    ReadThree(value, path, expected, v);
    // Zero and negative sizes get the general message, while 0.0005 is positive and gets the more
    // precise one below.
    if (v[0] <= 0.0 || v[1] <= 0.0 || v[2] <= 0.0) Fail(path, expected);
    // A positive double can still be 0 as a float, and a solid of no size has no collider.
    if (v[0] < kMinSize || v[1] < kMinSize || v[2] < kMinSize) Fail(path, "sizes must be at least 0.001");
    return ToVec3(v);
}
