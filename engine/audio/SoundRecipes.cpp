/*
 * Turns a JSON text of named sounds into a list of SoundRecipe values, checking the fields as it
 * reads them. Load fetches the file's text and hands it to Parse, which walks the "sounds" object;
 * ReadRecipe builds each entry, calling ReadLayer per layer, which in turn calls ReadFilter. The
 * where string grows along that path, so an error deep in a layer names its exact place. The
 * helpers throw Bad at the first problem, and Parse turns that into an error string and nullopt,
 * so the caller gets every recipe or none.
 */
#include "engine/audio/SoundRecipes.h"

#include "engine/core/FileUtil.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace eng {

namespace {

using Json = nlohmann::json;

// Thrown inside the parser only, with the path of the bad entry.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent key gives the fallback, which is not held to the range itself: callers pass a fallback
// outside it to mark a field as not given.
float Number(const Json& object, const char* key, float fallback, float low, float high,
             const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Written as a negated "inside the range", so a value that compares false with everything is
    // refused too. The check is on the double, before it is narrowed to float.
    if (!it->is_number() || !(it->get<double>() >= low && it->get<double>() <= high)) {
        char range[96];
        std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
        throw Bad(where + "." + key + ": must be " + range);
    }
    return it->get<float>();
}

// An absent key and an empty list both come back empty, so callers cannot tell them apart. One bad
// entry refuses the whole list. The order of the values is neither checked nor changed.
std::vector<float> Numbers(const Json& object, const char* key, float low, float high,
                           const std::string& where) {
    std::vector<float> values;
    auto it = object.find(key);
    if (it == object.end()) return values;
    if (!it->is_array()) throw Bad(where + "." + key + ": must be a list of numbers");
    for (const Json& v : *it) {
        if (!v.is_number() || !(v.get<double>() >= low && v.get<double>() <= high)) {
            char range[96];
            std::snprintf(range, sizeof range, "numbers from %g to %g", low, high);
            throw Bad(where + "." + key + ": must be a list of " + range);
        }
        values.push_back(v.get<float>());
    }
    return values;
}

template <class E>
E Choice(const Json& object, const char* key, E fallback, const std::vector<std::pair<const char*, E>>& names,
         const std::string& where) {
    // Names match exactly, case included. A value that is not a string skips the search and ends
    // in the same error as an unknown name, for instance "must be one of sine, triangle, square,
    // saw".
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_string())
        for (const auto& [name, value] : names)
            if (it->get<std::string>() == name) return value;
    std::string list;
    for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + std::string(name);
    throw Bad(where + "." + key + ": must be one of " + list);
}

// Refuses a misspelt field, which would otherwise quietly fall back to its default. A new field
// must therefore be added to its caller's list as well as read there.
void CheckKeys(const Json& object, const std::vector<const char*>& known, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) throw Bad(where + ": unknown field \"" + it.key() + "\"");
    }
}

// Shared by layer, filter and formant frequencies. The formants error in ReadLayer spells these
// limits out as text, so change both together.
constexpr float kLowHz = 10.0f, kHighHz = 20000.0f;

SoundFilter ReadFilter(const Json& json, const std::string& where) {
    if (!json.is_object()) throw Bad(where + ": must be an object");
    CheckKeys(json, {"type", "hz", "toHz", "q", "order"}, where);
    SoundFilter f;
    f.kind = Choice<SoundFilterKind>(json, "type", SoundFilterKind::None,
                                     {{"lowpass", SoundFilterKind::Lowpass},
                                      {"highpass", SoundFilterKind::Highpass},
                                      {"bandpass", SoundFilterKind::Bandpass}},
                                     where);
    // None is not among the names offered above, so it can only mean that the key was absent.
    if (f.kind == SoundFilterKind::None) throw Bad(where + ".type: missing");
    f.hz = Number(json, "hz", f.hz, kLowHz, kHighHz, where);
    // Zero stands for "not given": a written 0 is below kLowHz and is refused, so the two cannot
    // be confused.
    f.toHz = Number(json, "toHz", 0.0f, kLowHz, kHighHz, where);
    f.q = Number(json, "q", f.q, 0.1f, 50.0f, where);
    float order = Number(json, "order", 2.0f, 2.0f, 8.0f, where);
    f.order = static_cast<int>(order);
    // The range leaves 2 to 8; this drops fractions and odd numbers. 4.5 is cut to 4, which
    // differs from 4.5, and 3 leaves a remainder of 1.
    if (static_cast<float>(f.order) != order || f.order % 2 != 0)
        throw Bad(where + ".order: must be 2, 4, 6 or 8");
    return f;
}

// Every field is read and checked whatever the layer's type, so a bad density fails a tone as
// well. The rules that tie fields together come after the fields they compare have been read.
SoundLayer ReadLayer(const Json& json, const std::string& where, float seconds) {
    if (!json.is_object()) throw Bad(where + ": must be an object");
    CheckKeys(json,
              {"type", "wave", "start", "length", "gain", "hz", "toHz", "vibratoHz", "vibratoSemitones",
               "density", "wobbleHz", "wobbleDepth", "formants", "filter", "envelope", "bpm", "beats",
               "notes"},
              where);
    SoundLayer l;
    // The fallback below is a real kind, so absence has to be caught here, before Choice can hide
    // it.
    if (json.find("type") == json.end()) throw Bad(where + ".type: missing");
    l.kind = Choice<SoundLayerKind>(json, "type", l.kind,
                                    {{"noise", SoundLayerKind::Noise},
                                     {"crackle", SoundLayerKind::Crackle},
                                     {"tone", SoundLayerKind::Tone},
                                     {"voice", SoundLayerKind::Voice}},
                                    where);
    l.wave = Choice<SoundWave>(json, "wave", l.wave,
                               {{"sine", SoundWave::Sine},
                                {"triangle", SoundWave::Triangle},
                                {"square", SoundWave::Square},
                                {"saw", SoundWave::Saw}},
                               where);
    // A layer may start no later than the recipe's own length, but its length is not held to what
    // remains after the start.
    l.start = Number(json, "start", 0.0f, 0.0f, seconds, where);
    l.length = Number(json, "length", 0.0f, 0.0f, 60.0f, where);
    l.gain = Number(json, "gain", 1.0f, 0.0f, 10.0f, where);
    l.hz = Number(json, "hz", l.hz, kLowHz, kHighHz, where);
    l.toHz = Number(json, "toHz", 0.0f, kLowHz, kHighHz, where);
    l.vibratoHz = Number(json, "vibratoHz", 0.0f, 0.0f, 50.0f, where);
    l.vibratoSemitones = Number(json, "vibratoSemitones", 0.0f, 0.0f, 12.0f, where);
    l.density = Number(json, "density", 0.0f, 0.0f, 20000.0f, where);
    l.wobbleHz = Number(json, "wobbleHz", 0.0f, 0.0f, 50.0f, where);
    l.wobbleDepth = Number(json, "wobbleDepth", 0.0f, 0.0f, 1.0f, where);
    if (l.kind == SoundLayerKind::Crackle && l.density <= 0.0f)
        throw Bad(where + ".density: a crackle needs one");
    if (auto f = json.find("formants"); f != json.end()) {
        if (!f->is_array()) throw Bad(where + ".formants: must be a list of [hz, gain] pairs");
        for (const Json& pair : *f) {
            // The array and size tests come first because indexing a const array past its end is
            // undefined in this library.
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number() ||
                !(pair[0].get<double>() >= kLowHz && pair[0].get<double>() <= kHighHz) ||
                !(pair[1].get<double>() >= 0.0 && pair[1].get<double>() <= 10.0))
                throw Bad(where +
                          ".formants: must be a list of [hz, gain] pairs (10 to 20000 Hz, gain 0 to 10)");
            l.formants.push_back({pair[0].get<float>(), pair[1].get<float>()});
        }
    }
    if (l.kind == SoundLayerKind::Voice && l.formants.empty())
        throw Bad(where + ".formants: a voice needs them");
    if (auto f = json.find("filter"); f != json.end()) l.filter = ReadFilter(*f, where + ".filter");
    if (auto e = json.find("envelope"); e != json.end()) {
        std::string at = where + ".envelope";
        if (!e->is_object()) throw Bad(at + ": must be an object");
        CheckKeys(*e, {"attack", "hold", "decay", "release"}, at);
        // Each part falls back to the layer's default, so an envelope may give only the parts it
        // changes.
        l.envelope.attack = Number(*e, "attack", l.envelope.attack, 0.0f, 30.0f, at);
        l.envelope.hold = Number(*e, "hold", l.envelope.hold, 0.0f, 60.0f, at);
        l.envelope.decay = Number(*e, "decay", l.envelope.decay, 0.0f, 60.0f, at);
        l.envelope.release = Number(*e, "release", l.envelope.release, 0.0f, 30.0f, at);
    }
    l.bpm = Number(json, "bpm", 0.0f, 0.0f, 2000.0f, where);
    l.beats = Numbers(json, "beats", 0.0f, 4096.0f, where);
    l.notes = Numbers(json, "notes", 0.0f, 127.0f, where);
    if (!l.beats.empty() && l.bpm <= 0.0f) throw Bad(where + ".bpm: beats need a tempo");
    if (!l.beats.empty() && l.length <= 0.0f) throw Bad(where + ".length: beats need a note length");
    // Notes pair with beats by index: four beats take four notes or none at all. Notes without
    // beats fail here too, as the sizes differ.
    if (!l.notes.empty() && l.notes.size() != l.beats.size())
        throw Bad(where + ".notes: must give one note per beat");
    return l;
}

SoundRecipe ReadRecipe(const std::string& name, const Json& json, const std::string& where) {
    if (!json.is_object()) throw Bad(where + ": must be an object");
    CheckKeys(json, {"seconds", "loop", "peakDb", "variants", "vary", "jitter", "layers"}, where);
    SoundRecipe r;
    r.name = name;
    if (json.find("seconds") == json.end()) throw Bad(where + ".seconds: missing");
    // Read before the layers, since it bounds each layer's start.
    r.seconds = Number(json, "seconds", r.seconds, 0.01f, 60.0f, where);
    if (auto loop = json.find("loop"); loop != json.end()) {
        if (!loop->is_boolean()) throw Bad(where + ".loop: must be true or false");
        r.loop = loop->get<bool>();
    }
    r.peakDb = Number(json, "peakDb", r.peakDb, -60.0f, 0.0f, where);
    // Number has already bounded the value to 1 to 16, so the cast cannot overflow. The second
    // read compares it uncut: 2.5 becomes 2 and is refused.
    r.variants = static_cast<int>(Number(json, "variants", 1.0f, 1.0f, 16.0f, where));
    if (static_cast<float>(r.variants) != Number(json, "variants", 1.0f, 1.0f, 16.0f, where))
        throw Bad(where + ".variants: must be a whole number");
    r.vary = Number(json, "vary", 0.0f, 0.0f, 0.5f, where);
    r.jitter = Number(json, "jitter", 0.0f, 0.0f, 0.1f, where);
    auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty())
        throw Bad(where + ".layers: must be a list of at least one layer");
    for (size_t i = 0; i < layers->size(); ++i)
        r.layers.push_back(ReadLayer((*layers)[i], where + ".layers[" + std::to_string(i) + "]", r.seconds));
    return r;
}

}  // namespace

// The path doubles as the source name in Parse's messages. The error string is written only on
// failure, so test the result and not the string.
std::optional<std::vector<SoundRecipe>> SoundRecipes::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (!ReadWholeFile(path, text, ReadLimits::kContentFile, &why)) {
        error = path + ": " + why;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<std::vector<SoundRecipe>> SoundRecipes::Parse(const std::string& text,
                                                            const std::string& source, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw, so
    // the catch below need only handle Bad.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = source + ": not a JSON object";
        return std::nullopt;
    }
    auto sounds = doc.find("sounds");
    if (sounds == doc.end() || !sounds->is_object() || sounds->empty()) {
        error = source + ": \"sounds\" must be an object of sound names to recipes";
        return std::nullopt;
    }
    std::vector<SoundRecipe> recipes;
    try {
        // The library keeps object keys sorted, so recipes come out in name order, not in the
        // order of the text.
        for (auto it = sounds->begin(); it != sounds->end(); ++it)
            recipes.push_back(ReadRecipe(it.key(), *it, "sounds." + it.key()));
    } catch (const Bad& bad) {
        error = source + ": " + bad.what();
        return std::nullopt;
    }
    return recipes;
}

}  // namespace eng
