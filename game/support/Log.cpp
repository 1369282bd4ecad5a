/*
 * Decides whether a message is due, adds the context object's names where a component or asset was
 * given, and hands the text to the engine log. Each public method here but ValidateNotNull asks
 * IsDebug, WarningDue or ErrorDue first, so MonoText and ScriptableText run only for lines that
 * will be written. The message itself is built by the caller beforehand, so its cost is paid even
 * when the level suppresses it.
 */
#include "game/support/Log.h"

#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/SceneObject.h"

void Log::Info(const std::string& message) {
    if (IsDebug()) Write(eng::LogType::Info, message);
}

// The context parameter is unnamed and unused; the line equals that of the plain overload.
void Log::Info(const std::string& message, LogContext) {
    if (IsDebug()) Write(eng::LogType::Info, message);
}

void Log::Info(const eng::Component* component, const std::string& message) {
    if (IsDebug()) Write(eng::LogType::Info, MonoText(component, message));
}

void Log::Info(const eng::DataAsset* asset, const std::string& message) {
    if (IsDebug()) Write(eng::LogType::Info, ScriptableText(asset, message));
}

void Log::Warning(bool condition, const std::string& message) {
    if (WarningDue(condition)) Write(eng::LogType::Warning, message);
}

void Log::Warning(bool condition, const std::string& message, LogContext) {
    if (WarningDue(condition)) Write(eng::LogType::Warning, message);
}

void Log::Warning(bool condition, const eng::Component* component, const std::string& message) {
    if (WarningDue(condition)) Write(eng::LogType::Warning, MonoText(component, message));
}

void Log::Warning(bool condition, const eng::DataAsset* asset, const std::string& message) {
    if (WarningDue(condition)) Write(eng::LogType::Warning, ScriptableText(asset, message));
}

void Log::Error(bool condition, const std::string& message) {
    if (ErrorDue(condition)) Write(eng::LogType::Error, message);
}

void Log::Error(bool condition, const std::string& message, LogContext) {
    if (ErrorDue(condition)) Write(eng::LogType::Error, message);
}

void Log::Error(bool condition, const eng::Component* component, const std::string& message) {
    if (ErrorDue(condition)) Write(eng::LogType::Error, MonoText(component, message));
}

void Log::Error(bool condition, const eng::DataAsset* asset, const std::string& message) {
    if (ErrorDue(condition)) Write(eng::LogType::Error, ScriptableText(asset, message));
}

void Log::ValidateNotNull(const void*, const eng::Component*, const std::string&) {}

// For message "No target" on a component of type Door whose object is named Gate, the text is "No
// target.", a line break, then "Component [Door], Object [Gate]".
std::string Log::MonoText(const eng::Component* component, const std::string& message) {
    // A null component is accepted and printed as "null" twice, because the next line would
    // dereference it.
    if (!component) return FormatText(LOG_MONO_FORMAT, message, "null", "null");
    return FormatText(LOG_MONO_FORMAT, message, component->TypeName(), component->Owner().Name());
}

std::string Log::ScriptableText(const eng::DataAsset* asset, const std::string& message) {
    // The same null rule as in MonoText, here for the asset's type and name.
    if (!asset) return FormatText(LOG_SCRIPTABLE_FORMAT, message, "null", "null");
    return FormatText(LOG_SCRIPTABLE_FORMAT, message, asset->TypeName(), asset->Name());
}

// The one place where this class reaches the engine log; it does no filtering, so callers must
// have checked the level.
void Log::Write(eng::LogType type, const std::string& text) { eng::Logger::Write(type, text); }
