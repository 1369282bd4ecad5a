#pragma once
// The key-value preferences store (int, float, string), kept as a JSON file in the persistent data
// folder. Changes stay in memory until Save(); the runtime also saves when it shuts down.
#include <map>
#include <string>
#include <variant>

namespace eng {

class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Loads the file if it exists; a file that can't be read or isn't a JSON object (a folder, a
    // pipe, broken text) is logged and kept aside, and the store starts empty.
    void Open(const std::string& path);
    // Replaces the values with those of the text; false (store empty, `error` says why) when the
    // text is not a JSON object. Values that fit no preference type are logged and skipped.
    bool LoadText(const std::string& text, std::string* error = nullptr);
    bool Save();
    const std::string& Path() const { return _path; }

    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { Set(key, value); }
    // A key stored with another type reads as the default, as the stored value is not that type.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    bool HasKey(const std::string& key) const { return _values.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    bool Dirty() const { return _dirty; }

private:
    void Set(const std::string& key, Value value);
    std::map<std::string, Value> _values;
    std::string _path;
    bool _dirty = false;
};

// Static access to the current runtime's preferences.
class Prefs {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace eng
