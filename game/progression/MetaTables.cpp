/*
 * Turns the wheel's and the calendar's JSON into typed tables, and gives a table back only when
 * the whole text passes. Load reads the file through LoadFile, which hands the text to the same
 * type's Parse. Parse lets ParseObject check the outer shape, then runs the fields through a
 * Reader, whose first complaint ends the reading. A failure comes back as an empty optional with
 * `error` starting with the source name; on success `error` is left untouched.
 */
#include "game/progression/MetaTables.h"

#include "engine/core/FileUtil.h"
#include "engine/core/JsonNumbers.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// The largest coin amount a table may pay at once, far below what a balance can hold.
constexpr int64_t kMostCoins = 1'000'000;

// Reading stops at the first problem; `error` then holds it, without the file name.
class Reader {
public:
    explicit Reader(std::string& error) : _error(error) {}

    // The result is false on purpose: a check can return it directly or chain it behind || or &&.
    // A later call would overwrite the reason, so callers must stop at the first false.
    bool Fail(const std::string& where, const std::string& why) {
        _error = where + why;
        return false;
    }
    // Catches misspelled names, which would otherwise be ignored: "wieght" in the third slot gives
    // slot 2: unknown field "wieght". Absent fields are not noticed here; Int, Name and Kind
    // refuse those.
    bool OnlyFields(const json& object, const std::string& where, std::initializer_list<const char*> fields) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* field : fields) known = known || it.key() == field;
            if (!known) return Fail(where, "unknown field \"" + it.key() + "\"");
        }
        return true;
    }
    // Both bounds are inclusive, and a missing field fails like a wrong one, so the struct
    // defaults never stand in for it. FitsInt64 has to come before get, which throws on a string,
    // for example. `out` is written only on success.
    bool Int(const json& object, const std::string& where, const char* field, int64_t low, int64_t high, int& out) {
        auto it = object.find(field);
        if (it == object.end() || !json_numbers::FitsInt64(*it) || it->get<int64_t>() < low ||
            it->get<int64_t>() > high)
            return Fail(where, "\"" + std::string(field) + "\" must be a whole number from " + std::to_string(low) +
                                   " to " + std::to_string(high));
        // The narrowing loses nothing as long as `high` fits an int; the largest limit passed here
        // is kMostCoins, 1,000,000.
        out = static_cast<int>(it->get<int64_t>());
        return true;
    }
    bool Name(const json& object, const std::string& where, const char* field, std::string& out) {
        auto it = object.find(field);
        if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
            return Fail(where, "\"" + std::string(field) + "\" must be a non-empty string");
        out = it->get<std::string>();
        return true;
    }
    // E follows from the member being filled, so one reader serves both the wheel's and the
    // calendar's enum. The message lists the kinds by hand and must be extended along with them.
    template <class E> bool Kind(const json& object, const std::string& where, E& out) {
        auto it = object.find("type");
        std::optional<E> kind = it != object.end() && it->is_string() ? EnumFromName<E>(it->get<std::string>())
                                                                      : std::nullopt;
        if (!kind) return Fail(where, "\"type\" must be \"Coin\" or \"Skin\"");
        out = *kind;
        return true;
    }

private:
    std::string& _error;
};

// A returned document is sure to be an object with an array under `list`, so the callers index it
// without checking again. Messages here already carry the source, unlike those from Reader.
std::optional<json> ParseObject(const std::string& text, const std::string& source, const char* list,
                                std::string& error) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        error = source + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    // The order matters: contains runs before doc[list], because indexing a non-const object with
    // a missing key would insert a null there.
    if (!doc.is_object() || !doc.contains(list) || !doc[list].is_array()) {
        error = source + ": expected an object with a \"" + list + "\" array";
        return std::nullopt;
    }
    return doc;
}

// T must offer a static Parse(text, source, error). The path doubles as the source, so messages
// about the content name the file too.
template <class T>
std::optional<T> LoadFile(const std::string& path, std::string& error) {
    std::string text, readError;
    if (!eng::ReadWholeFile(path, text, eng::ReadLimits::kContentFile, &readError)) {
        error = path + ": " + readError;
        return std::nullopt;
    }
    return T::Parse(text, path, error);
}

}  // namespace

std::optional<SpinTable> SpinTable::Load(const std::string& path, std::string& error) {
    return LoadFile<SpinTable>(path, error);
}

std::optional<SpinTable> SpinTable::Parse(const std::string& text, const std::string& source, std::string& error) {
    std::optional<json> doc = ParseObject(text, source, "slots", error);
    if (!doc) return std::nullopt;
    std::string reason;
    Reader read(reason);
    SpinTable table;
    int seconds = 0;
    // The && chain stops at the first bad field and so keeps its reason. The spin time goes
    // through an int because Int fills only ints; it becomes a float once all checks have passed.
    bool ok = read.OnlyFields(*doc, "", {"spinTime", "adSpinsPerDay", "freeSpinHours", "iconCoin", "slots"}) &&
              read.Int(*doc, "", "spinTime", 1, 60, seconds) &&
              read.Int(*doc, "", "adSpinsPerDay", 0, 100, table.adSpinsPerDay) &&
              read.Int(*doc, "", "freeSpinHours", 0, 24 * 7, table.freeSpinHours) &&
              read.Name(*doc, "", "iconCoin", table.iconCoin);
    const json& slots = (*doc)["slots"];
    if (ok && (slots.size() < kMinSlots || slots.size() > kMaxSlots))
        ok = read.Fail("", std::to_string(slots.size()) + " slots; the wheel takes " + std::to_string(kMinSlots) +
                               " to " + std::to_string(kMaxSlots));
    int64_t weights = 0;
    // `ok` in the condition ends the loop after the first bad entry. That half-filled slot is
    // still appended, but the table is then dropped as a whole.
    for (size_t i = 0; ok && i < slots.size(); ++i) {
        const json& entry = slots[i];
        const std::string where = "slot " + std::to_string(i) + ": ";
        SpinSlot slot;
        // The object test must lead: OnlyFields asks the iterator for key(), which throws when the
        // value is not an object.
        ok = (entry.is_object() || read.Fail(where, "must be an object")) &&
             read.OnlyFields(entry, where, {"type", "coins", "weight", "icon"}) && read.Kind(entry, where, slot.type) &&
             read.Int(entry, where, "coins", 0, kMostCoins, slot.coins) &&
             read.Int(entry, where, "weight", 0, 1000, slot.weight) && read.Name(entry, where, "icon", slot.icon);
        weights += slot.weight;
        table.slots.push_back(slot);
    }
    // A single slot may weigh 0. As negative weights are refused above, a sum of 0 means that no
    // slot has any weight.
    if (ok && weights == 0) ok = read.Fail("", "every slot has weight 0; the wheel could never be spun");
    // The source name is put in front once, here, giving for example "spin.json: slot 2: ..." when
    // that is the source passed in.
    if (!ok) {
        error = source + ": " + reason;
        return std::nullopt;
    }
    table.spinTime = static_cast<float>(seconds);
    return table;
}

std::optional<DailyCalendar> DailyCalendar::Load(const std::string& path, std::string& error) {
    return LoadFile<DailyCalendar>(path, error);
}

// Follows the same course as SpinTable::Parse, with 1 to kMaxDays entries kept in file order.
// Messages count from 0, so the first card is "day 0".
std::optional<DailyCalendar> DailyCalendar::Parse(const std::string& text, const std::string& source,
                                                  std::string& error) {
    std::optional<json> doc = ParseObject(text, source, "days", error);
    if (!doc) return std::nullopt;
    std::string reason;
    Reader read(reason);
    DailyCalendar calendar;
    const json& days = (*doc)["days"];
    bool ok = read.OnlyFields(*doc, "", {"days"});
    if (ok && (days.empty() || days.size() > kMaxDays))
        ok = read.Fail("", std::to_string(days.size()) + " days; the calendar takes 1 to " + std::to_string(kMaxDays));
    for (size_t i = 0; ok && i < days.size(); ++i) {
        const json& entry = days[i];
        const std::string where = "day " + std::to_string(i) + ": ";
        DailyDay day;
        ok = (entry.is_object() || read.Fail(where, "must be an object")) &&
             read.OnlyFields(entry, where, {"type", "count", "icon"}) && read.Kind(entry, where, day.type) &&
             read.Int(entry, where, "count", 0, kMostCoins, day.count) && read.Name(entry, where, "icon", day.icon);
        calendar.days.push_back(day);
    }
    if (!ok) {
        error = source + ": " + reason;
        return std::nullopt;
    }
    return calendar;
}
