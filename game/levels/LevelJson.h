#pragma once
// Reading helpers shared by the level content readers. Every check names the field by its path in
// the file ("groups[1].levels[4].type", "geometry[5].size") and throws LevelJson::Error; the
// reader of the file catches it once and reports "<file>: <path>: <message>".
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>

class LevelJson {
public:
    using Json = nlohmann::json;

    struct Error {
        std::string path;  // empty for the file as a whole
        std::string message;
    };

    // Positions and sizes beyond this many metres are typing errors, not levels.
    static constexpr float kMaxDistance = 10000.0f;
    // Smaller than a millimetre is a typing error too.
    static constexpr double kMinSize = 0.001;

    [[noreturn]] static void Fail(const std::string& path, const std::string& message);
    // "<source>: <path>: <message>", or "<source>: <message>" for the file as a whole.
    static std::string Describe(const std::string& source, const Error& error);

    static Json Parse(const std::string& text);
    static std::string Child(const std::string& path, const char* key);
    static std::string Item(const std::string& path, size_t index);

    // An object with no keys outside `allowed`.
    static void RequireObject(const Json& value, const std::string& path,
                              std::initializer_list<const char*> allowed);
    static const Json& Field(const Json& object, const std::string& path, const char* key);
    static const Json* OptionalField(const Json& object, const char* key);
    static const Json& Array(const Json& object, const std::string& path, const char* key);

    static int32_t Int(const Json& value, const std::string& path);
    static std::string Text(const Json& value, const std::string& path);
    // Three numbers within kMaxDistance.
    static glm::vec3 Vector(const Json& value, const std::string& path);
    // Three numbers from kMinSize to kMaxDistance.
    static glm::vec3 Size(const Json& value, const std::string& path);
};
