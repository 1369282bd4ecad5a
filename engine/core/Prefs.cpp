/*
 * Holds preferences in memory as typed values and moves them to and from one JSON object. Opening
 * a file replaces the whole map, and saving writes the whole map back, so keys that were not kept
 * on load vanish from the file at the next save. The dirty flag follows changes made through the
 * setters and deletes, and is cleared by opening or by a successful save. The static functions at
 * the end forward to the store of the current runtime.
 */
#include "engine/core/Prefs.h"

#include "engine/core/FileUtil.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {

void PrefsStore::Open(const std::string& path) {
    _path = path;
    _values.clear();
    _dirty = false;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and takes the
    // failure path below; only a path with nothing at it starts empty without an error.
    if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return;
    std::string text, error;
    bool read = ReadWholeFile(path, text, &error);
    if (read && LoadText(text, &error)) return;
    // Never overwrite what could not be read: keep it aside for the player or support to look at.
    std::string aside = SetAside(path);
    Logger::Error("Preferences " + path + (read ? " are not valid (" : " could not be read (") + error +
                  "); " + (aside.empty() ? "could not keep them aside" : "kept as " + aside) + ", starting empty");
    _values.clear();
}

bool PrefsStore::LoadText(const std::string& text, std::string* error) {
    _values.clear();
    // With exceptions off, broken text yields a discarded value, which is not an object and so
    // fails the next test.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        if (error) *error = doc.is_discarded() ? "not JSON" : "not a JSON object";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        // Must come before is_number, which is true for integers too. The way a number is written
        // picks its type: 3 loads as an int, 3.0 as a float.
        if (v.is_number_integer()) {
            // Whole numbers that don't fit an int would come back as some other number.
            if (json_numbers::FitsInt32(v))
                _values[it.key()] = v.get<int>();
            else
                Logger::Warning("Preference " + it.key() + " = " + v.dump() +
                                " does not fit a whole-number preference; ignored");
        } else if (v.is_number()) {
            // The range is tested as a double because casting a value beyond float's range is
            // undefined; 1e39 is skipped here.
            double d = v.get<double>();
            if (std::fabs(d) <= std::numeric_limits<float>::max())
                _values[it.key()] = static_cast<float>(d);
            else
                Logger::Warning("Preference " + it.key() + " = " + v.dump() +
                                " does not fit a number preference; ignored");
        } else if (v.is_string()) {
            // Booleans, nulls, arrays and objects match no branch and are not kept.
            _values[it.key()] = v.get<std::string>();
        }
    }
    return true;
}

bool PrefsStore::Save() {
    // A store without a path lives in memory only, so this returns false without logging.
    if (_path.empty()) return false;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        if (auto i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (auto f = std::get_if<float>(&value))
            doc[key] = *f;
        else
            doc[key] = std::get<std::string>(value);
    }
    std::string error;
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw and lose the whole save.
    if (!WriteFileAtomic(_path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
        Logger::Error("Preferences " + _path + " could not be saved: " + error);
        // The dirty flag stays set, and the values stay in memory for another try.
        return false;
    }
    _dirty = false;
    return true;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    // Uses find, as operator[] would add the missing key to the map.
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // No conversion between number types: a key set to the int 5 gives defaultValue here.
    if (auto f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

// Deleting an absent key changes nothing, and |= keeps an earlier unsaved change marked.
void PrefsStore::DeleteKey(const std::string& key) { _dirty |= _values.erase(key) > 0; }

void PrefsStore::DeleteAll() {
    // Must be worked out before the clear, which would make the map look empty already.
    _dirty |= !_values.empty();
    _values.clear();
}

// Replaces the old value whatever its type, and marks the store dirty even when the value is the
// same.
void PrefsStore::Set(const std::string& key, Value value) {
    _values[key] = std::move(value);
    _dirty = true;
}

// Looked up on each call, not cached, so the calls follow whichever runtime is current.
static PrefsStore& Store() { return Runtime::Require().GetPrefs(); }
void Prefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
int Prefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }

}  // namespace eng
