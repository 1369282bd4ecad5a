/*
 * Filters game messages by one program-wide level and passes the rest to the engine log. Info
 * depends on the level alone, while Warning and Error also need their condition to be false. A
 * call that gets through first has its arguments put into its format, is then wrapped with type
 * and name if a component or asset came before the text, and ends in Write. The level check
 * precedes the formatting, so a suppressed call does no formatting work.
 */
#pragma once
// The game's log front end over the engine log: a level filter and context formats.
// Warning and Error are assertions: `condition` states what should hold, and a line is written only
// when it does not. Every level comes in the same eight forms; the forms with a format fill its
// "{0}", "{1}" placeholders first.
#include "engine/core/Logger.h"
#include "game/support/FormatText.h"

#include <string>

namespace eng {
// Forward declarations are enough because only pointers are handled here; Log.cpp includes the
// full types to read their names.
class Component;
class DataAsset;
class SceneObject;
}  // namespace eng

// The object a line is about. The engine log keeps text only, so a context adds nothing to the line;
// it is taken so that call sites can name what they log about.
struct LogContext {
    // None of the three constructors is explicit, so a plain pointer can be passed where a
    // LogContext is expected.
    LogContext(const eng::SceneObject* sceneObject) : object(sceneObject) {}
    LogContext(const eng::Component* component) : object(component) {}
    LogContext(const eng::DataAsset* asset) : object(asset) {}
    // Not owned, and no Log method reads it.
    const void* object;
};

class Log {
public:
    // The numbers are ranks: each level lets through what the lower ones do, plus its own kind.
    // The Is... checks compare these values, so changing them means changing the checks too.
    enum class LogLevel : int { ERROR = 0, WARNING = 1, DEBUG = 2 };

    // One mutable value for the whole program; a change applies from the next call on. At WARNING,
    // for example, Info is silent while Warning and Error still write.
    inline static LogLevel logLevel = LogLevel::DEBUG;

    // {0} the message, {1} the component's type name, {2} its scene object's name.
    static constexpr const char* LOG_MONO_FORMAT = "{0}.\nComponent [{1}], Object [{2}]";
    // {0} the message, {1} the asset's type name, {2} the asset's name.
    static constexpr const char* LOG_SCRIPTABLE_FORMAT = "{0}.\nDataAsset [{1}], asset [{2}]";

    // Among the declared levels only DEBUG passes: at WARNING the test is 1 > 1, which is false.
    static bool IsDebug() { return static_cast<int>(logLevel) > 1; }
    static bool IsWarning() { return static_cast<int>(logLevel) > 0; }
    // True at each declared level, since the lowest is 0, so no enumerator silences errors.
    static bool IsError() { return static_cast<int>(logLevel) >= 0; }

    static void Info(const std::string& message);
    static void Info(const std::string& message, LogContext context);
    // At least one argument is required, so a bare message goes to the plain overload, which
    // writes it without passing it through FormatText.
    template <FormatArgument A, FormatArgument... Args>
    static void Info(const std::string& format, const A& arg, const Args&... args) {
        if (IsDebug()) Write(eng::LogType::Info, FormatText(format, arg, args...));
    }
    // Serves scene object pointers. A component or asset pointer in front matches its own overload
    // exactly, which wins over the conversion to LogContext.
    template <FormatArgument A, FormatArgument... Args>
    static void Info(LogContext, const std::string& format, const A& arg, const Args&... args) {
        if (IsDebug()) Write(eng::LogType::Info, FormatText(format, arg, args...));
    }
    // The context comes before the text here, which tells this form from the one that takes a
    // trailing LogContext and adds nothing to the line.
    static void Info(const eng::Component* component, const std::string& message);
    template <FormatArgument A, FormatArgument... Args>
    static void Info(const eng::Component* component, const std::string& format, const A& arg,
                     const Args&... args) {
        // Two passes: the caller's arguments fill the caller's format, and that result becomes {0}
        // of LOG_MONO_FORMAT.
        if (IsDebug()) Write(eng::LogType::Info, MonoText(component, FormatText(format, arg, args...)));
    }
    static void Info(const eng::DataAsset* asset, const std::string& message);
    template <FormatArgument A, FormatArgument... Args>
    static void Info(const eng::DataAsset* asset, const std::string& format, const A& arg,
                     const Args&... args) {
        if (IsDebug()) Write(eng::LogType::Info, ScriptableText(asset, FormatText(format, arg, args...)));
    }

    // Warning(count > 0, "Empty list") writes when count is 0 and stays quiet when it is 3.
    // Passing a literal false makes the warning depend on the level alone.
    static void Warning(bool condition, const std::string& message);
    static void Warning(bool condition, const std::string& message, LogContext context);
    // The arguments are evaluated at the call even when the condition holds; only their formatting
    // is skipped.
    template <FormatArgument A, FormatArgument... Args>
    static void Warning(bool condition, const std::string& format, const A& arg, const Args&... args) {
        if (WarningDue(condition)) Write(eng::LogType::Warning, FormatText(format, arg, args...));
    }
    template <FormatArgument A, FormatArgument... Args>
    static void Warning(bool condition, LogContext, const std::string& format, const A& arg,
                        const Args&... args) {
        if (WarningDue(condition)) Write(eng::LogType::Warning, FormatText(format, arg, args...));
    }
    static void Warning(bool condition, const eng::Component* component, const std::string& message);
    template <FormatArgument A, FormatArgument... Args>
    static void Warning(bool condition, const eng::Component* component, const std::string& format,
                        const A& arg, const Args&... args) {
        if (WarningDue(condition))
            Write(eng::LogType::Warning, MonoText(component, FormatText(format, arg, args...)));
    }
    static void Warning(bool condition, const eng::DataAsset* asset, const std::string& message);
    template <FormatArgument A, FormatArgument... Args>
    static void Warning(bool condition, const eng::DataAsset* asset, const std::string& format, const A& arg,
                        const Args&... args) {
        // The asset may be null, as ScriptableText then prints "null" for its type and name.
        if (WarningDue(condition))
            Write(eng::LogType::Warning, ScriptableText(asset, FormatText(format, arg, args...)));
    }

    // Nothing in this class stops the caller after a failed condition, so code that cannot go on
    // needs its own early return.
    static void Error(bool condition, const std::string& message);
    static void Error(bool condition, const std::string& message, LogContext context);
    template <FormatArgument A, FormatArgument... Args>
    static void Error(bool condition, const std::string& format, const A& arg, const Args&... args) {
        if (ErrorDue(condition)) Write(eng::LogType::Error, FormatText(format, arg, args...));
    }
    template <FormatArgument A, FormatArgument... Args>
    static void Error(bool condition, LogContext, const std::string& format, const A& arg,
                      const Args&... args) {
        if (ErrorDue(condition)) Write(eng::LogType::Error, FormatText(format, arg, args...));
    }
    static void Error(bool condition, const eng::Component* component, const std::string& message);
    template <FormatArgument A, FormatArgument... Args>
    static void Error(bool condition, const eng::Component* component, const std::string& format,
                      const A& arg, const Args&... args) {
        if (ErrorDue(condition))
            Write(eng::LogType::Error, MonoText(component, FormatText(format, arg, args...)));
    }
    static void Error(bool condition, const eng::DataAsset* asset, const std::string& message);
    template <FormatArgument A, FormatArgument... Args>
    static void Error(bool condition, const eng::DataAsset* asset, const std::string& format, const A& arg,
                      const Args&... args) {
        if (ErrorDue(condition))
            Write(eng::LogType::Error, ScriptableText(asset, FormatText(format, arg, args...)));
    }

    // Kept for call sites that document a required reference; checks nothing.
    static void ValidateNotNull(const void* object, const eng::Component* component,
                                const std::string& message);

private:
    // The condition is inverted here, once for all Warning forms: a true condition means all is
    // well and yields false at any level.
    static bool WarningDue(bool condition) { return !condition && IsWarning(); }
    // With condition false this is true at ERROR, WARNING and DEBUG alike, because IsError holds
    // for each.
    static bool ErrorDue(bool condition) { return !condition && IsError(); }
    static std::string MonoText(const eng::Component* component, const std::string& message);
    static std::string ScriptableText(const eng::DataAsset* asset, const std::string& message);
    // Takes finished text; placeholders must be filled before this point.
    static void Write(eng::LogType type, const std::string& text);
};
