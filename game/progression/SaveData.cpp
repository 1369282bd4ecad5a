/*
 * Turns the progress record into compact JSON text and back. Writing refreshes the ad-count lists
 * from their dictionary, fills an ordered object and dumps it. Reading parses without exceptions,
 * refuses text that cannot be a save, then hands the document and a copy of the record to
 * RecordReader, whose typed readers check a value's kind before storing it. The copy replaces the
 * live record once the whole read has succeeded. A new field therefore needs a line in ToJson and
 * another in Read.
 */
#include "game/progression/SaveData.h"

#include "engine/core/JsonNumbers.h"

#include <nlohmann/json.hpp>

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Reads `doc` into `record`; stops at the first key whose value has the wrong kind.
class RecordReader {
public:
    RecordReader(const json& doc, SaveData& record) : _doc(doc), _record(record) {}

    // The && chain ends at the first failing reader, so `error` names one key while the fields
    // read before it have already changed. The caller must therefore pass a record it can throw
    // away.
    bool Read(std::string& error) {
        return Int32(_doc, "Level", _record.Level, error) &&
               Int32(_doc, "PVPLevel", _record.PVPLevel, error) && Int64("Gem", _record.Gem, error) &&
               String("NamePlayer", _record.NamePlayer, error) && Bool("IsHapic", _record.IsHapic, error) &&
               Bool("IsSound", _record.IsSound, error) && Bool("IsMusic", _record.IsMusic, error) &&
               Rank(error) && Int32(_doc, "IDSkinSelected", _record.IDSkinSelected, error) &&
               SkinFlags(error) && AdCounts(error) && Int64("RoundCoins", _record.RoundCoins, error);
    }

private:
    static bool Fail(std::string& error, const std::string& key, const char* expected) {
        error = "\"" + key + "\" must be " + expected;
        return false;
    }

    // An absent key counts as success and leaves the field alone, so a save lacking it still
    // loads. The object is a parameter, unlike in Int64, because Rank reads from a nested one.
    static bool Int32(const json& object, const char* key, int32_t& field, std::string& error) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        // The check has to come before get: the library's integer conversion narrows silently, so
        // 3000000000 would end up as a negative number.
        if (!json_numbers::FitsInt32(*it)) return Fail(error, key, "a 32-bit integer");
        field = it->get<int32_t>();
        return true;
    }

    static bool Int32List(const json& object, const char* key, std::vector<int32_t>& list,
                          std::string& error) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_array()) return Fail(error, key, "an array of 32-bit integers");
        std::vector<int32_t> values;
        for (const json& element : *it) {
            if (!json_numbers::FitsInt32(element)) return Fail(error, key, "an array of 32-bit integers");
            values.push_back(element.get<int32_t>());
        }
        list = std::move(values);
        return true;
    }

    bool Int64(const char* key, int64_t& field, std::string& error) {
        auto it = _doc.find(key);
        if (it == _doc.end()) return true;
        if (!json_numbers::FitsInt64(*it)) return Fail(error, key, "a 64-bit integer");
        field = it->get<int64_t>();
        return true;
    }

    bool String(const char* key, std::string& field, std::string& error) {
        auto it = _doc.find(key);
        if (it == _doc.end()) return true;
        if (!it->is_string()) return Fail(error, key, "a string");
        field = it->get<std::string>();
        return true;
    }

    bool Bool(const char* key, bool& field, std::string& error) {
        auto it = _doc.find(key);
        if (it == _doc.end()) return true;
        if (!it->is_boolean()) return Fail(error, key, "true or false");
        field = it->get<bool>();
        return true;
    }

    bool Rank(std::string& error) {
        auto it = _doc.find("PlayerRank");
        if (it == _doc.end()) return true;
        if (!it->is_object()) return Fail(error, "PlayerRank", "an object");
        // An error from here names the inner key alone, as in "rank" must be a 32-bit integer.
        return Int32(*it, "rank", _record.PlayerRank.rank, error) &&
               Int32(*it, "score", _record.PlayerRank.score, error);
    }

    bool SkinFlags(std::string& error) {
        auto it = _doc.find("SkinDatas");
        if (it == _doc.end()) return true;
        if (!it->is_array()) return Fail(error, "SkinDatas", "an array of true/false");
        std::vector<bool> flags;
        for (const json& element : *it) {
            if (!element.is_boolean()) return Fail(error, "SkinDatas", "an array of true/false");
            flags.push_back(element.get<bool>());
        }
        // Replaces the flags whole, so a shorter saved list shrinks them; PadSkinDatas can grow
        // them back to the catalogue's size.
        _record.SkinDatas = std::move(flags);
        return true;
    }

    bool AdCounts(std::string& error) {
        auto it = _doc.find("SkinAdsDatas");
        if (it == _doc.end()) return true;
        if (!it->is_object()) return Fail(error, "SkinAdsDatas", "an object");
        // Starting from the current lists lets either key be absent: that list then keeps what it
        // held.
        std::vector<int32_t> keys = _record.SkinAdsDatas.KeyData();
        std::vector<int32_t> values = _record.SkinAdsDatas.ValueData();
        if (!Int32List(*it, "keyData", keys, error) || !Int32List(*it, "valueData", values, error))
            return false;
        _record.SkinAdsDatas.SetKeyData(std::move(keys));
        _record.SkinAdsDatas.SetValueData(std::move(values));
        // The setters change just the lists, while lookups use the entries, which this call
        // rebuilds. Keys 3, 5, 3 with values 1, 2, 4 give 3 the count 4 and 5 the count 2; a key
        // with no value at its position is dropped.
        _record.SkinAdsDatas.OnAfterDeserialize();
        return true;
    }

    // Both are references, so the document and the record must outlive the reader.
    const json& _doc;
    SaveData& _record;
};

// RoundCoins is left out of the list: ToJson writes it only beside the other keys, so it is not
// needed to recognise a save.
bool HoldsAnyKey(const json& doc) {
    for (const char* key : {"Level", "PVPLevel", "Gem", "NamePlayer", "IsHapic", "IsSound", "IsMusic",
                            "PlayerRank", "IDSkinSelected", "SkinDatas", "SkinAdsDatas"})
        if (doc.contains(key)) return true;
    return false;
}

}  // namespace

std::string SaveData::ToJson() {
    // Changing an entry does not touch the lists, so without this call the file would get stale
    // counts. It is also why ToJson cannot be const.
    SkinAdsDatas.OnBeforeSerialize();
    // ordered_json keeps insertion order where plain json sorts its keys, so the order of the
    // statements below is the key order in the file.
    ordered_json doc = ordered_json::object();
    doc["Level"] = Level;
    doc["PVPLevel"] = PVPLevel;
    doc["Gem"] = Gem;
    doc["NamePlayer"] = NamePlayer;
    doc["IsHapic"] = IsHapic;
    doc["IsSound"] = IsSound;
    doc["IsMusic"] = IsMusic;
    doc["PlayerRank"] = ordered_json::object();
    doc["PlayerRank"]["rank"] = PlayerRank.rank;
    doc["PlayerRank"]["score"] = PlayerRank.score;
    doc["IDSkinSelected"] = IDSkinSelected;
    doc["SkinDatas"] = ordered_json::array();
    for (bool flag : SkinDatas) doc["SkinDatas"].push_back(flag);
    doc["SkinAdsDatas"] = ordered_json::object();
    doc["SkinAdsDatas"]["keyData"] = SkinAdsDatas.KeyData();
    doc["SkinAdsDatas"]["valueData"] = SkinAdsDatas.ValueData();
    // Left out at 0, the key reads back as 0 into a default record.
    if (RoundCoins != 0) doc["RoundCoins"] = RoundCoins;
    // A name with broken UTF-8 must not stop the save.
    return doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool SaveData::LoadFromJson(const std::string& text, std::string* error) {
    std::string reason;
    // With the last argument false, a syntax error yields a discarded value instead of an
    // exception; empty text ends up there too.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        reason = text.empty() ? "the text is empty" : "the text is not valid JSON";
    } else if (!doc.is_object()) {
        reason = "the text is not a JSON object";
    } else if (!HoldsAnyKey(doc)) {
        // "{}" or some other file's JSON: taking it for progress would throw the real progress away.
        reason = "the text holds none of the save's keys";
    } else {
        // Read into a copy so a bad value half-way leaves this record as it was.
        SaveData copy = *this;
        if (RecordReader(doc, copy).Read(reason)) {
            *this = std::move(copy);
            return true;
        }
    }
    if (error) *error = reason;
    return false;
}

// Only ever grows the list: 3 flags and 5 skins add two false entries, while 7 flags stay 7.
void SaveData::PadSkinDatas(size_t skinCount) {
    if (SkinDatas.size() < skinCount) SkinDatas.resize(skinCount, false);
}
