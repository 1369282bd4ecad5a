#include "engine/core/Prefs.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace eng {

void PrefsStore::Open(const std::string& path) {
    _path = path;
    _values.clear();
    _dirty = false;
    if (!std::filesystem::exists(path)) return;
    std::string text, error;
    if (!ReadWholeFile(path, text, &error)) {
        Logger::Error("Preferences " + path + " could not be read: " + error);
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        std::string aside = path + ".unreadable-" +
                            std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Logger::Error("Preferences " + path + " are not valid JSON; kept as " + aside +
                      " and starting empty");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_number_integer())
            _values[it.key()] = v.get<int>();
        else if (v.is_number())
            _values[it.key()] = v.get<float>();
        else if (v.is_string())
            _values[it.key()] = v.get<std::string>();
    }
}

bool PrefsStore::Save() {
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
    if (!WriteFileAtomic(_path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &error)) {
        Logger::Error("Preferences " + _path + " could not be saved: " + error);
        return false;
    }
    _dirty = false;
    return true;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto i = std::get_if<int>(&it->second)) return *i;
    return defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto f = std::get_if<float>(&it->second)) return *f;
    return defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto s = std::get_if<std::string>(&it->second)) return *s;
    return defaultValue;
}

void PrefsStore::DeleteKey(const std::string& key) { _dirty |= _values.erase(key) > 0; }

void PrefsStore::DeleteAll() {
    _dirty |= !_values.empty();
    _values.clear();
}

void PrefsStore::Set(const std::string& key, Value value) {
    _values[key] = std::move(value);
    _dirty = true;
}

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
