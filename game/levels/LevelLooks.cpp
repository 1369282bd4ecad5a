/*
 * Turns the text of the looks file into sky materials and palettes, then applies them to a level
 * that has already been read. Load fetches the text and hands it to Parse, where the readers below
 * walk the JSON and throw at the first bad entry; Parse turns that into an error string and an
 * empty result. Each reader carries the JSON path of its value, so the error can name the entry.
 * Dress works later on the two finished maps: it changes the level, not the looks, and has to run
 * before the level is built, because the builder copies sky pointers and colours out of it.
 */
#include "game/levels/LevelLooks.h"

#include "engine/core/FileUtil.h"
#include "game/levels/LevelJson.h"
#include "game/levels/LevelPalette.h"

#include <filesystem>
#include <system_error>
#include <utility>

using Json = LevelJson::Json;

namespace {

// Three (or, with `alpha`, three or four) numbers from 0 to 1; a missing alpha is 1.
glm::vec4 Channels(const Json& value, const std::string& path, bool alpha) {
    const char* expected =
        alpha ? "expected three or four numbers from 0 to 1" : "expected three numbers from 0 to 1";
    if (!value.is_array() || value.size() < 3 || value.size() > (alpha ? 4u : 3u))
        LevelJson::Fail(path, expected);
    glm::vec4 colour(1.0f);
    // Only the channels given are overwritten: [0.2, 0.3, 0.4] leaves the fourth at the 1 it
    // started with.
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) LevelJson::Fail(path, expected);
        double channel = value[i].get<double>();
        // Written as a negated range test so that NaN, which fails every comparison, is refused as
        // well.
        if (!(channel >= 0.0 && channel <= 1.0)) LevelJson::Fail(path, expected);
        colour[static_cast<int>(i)] = static_cast<float>(channel);
    }
    return colour;
}

glm::vec3 Colour(const Json& value, const std::string& path) {
    return glm::vec3(Channels(value, path, false));
}

// Both ends of the range are allowed, so fog may start at 0, right at the eye.
float Distance(const Json& value, const std::string& path) {
    if (!value.is_number()) LevelJson::Fail(path, "expected a number of metres");
    double metres = value.get<double>();
    if (!(metres >= 0.0 && metres <= LevelJson::kMaxDistance))
        LevelJson::Fail(path, "expected metres from 0 to " +
                                  std::to_string(static_cast<int>(LevelJson::kMaxDistance)));
    return static_cast<float>(metres);
}

std::string Key(const std::string& path, const std::string& key) {
    return LevelJson::Child(path, key.c_str());
}

eng::SkyMaterial ReadSky(const Json& entry, const std::string& path, const std::string& name) {
    LevelJson::RequireObject(entry, path, {"top", "horizon", "ground", "ambient", "sun", "fog"});
    // Starting from the default sky keeps the built-in light and fog distances wherever the entry
    // has no "sun" or "fog".
    eng::SkyMaterial sky = eng::SkyMaterial::Default();
    sky.name = name;
    sky.top = Colour(LevelJson::Field(entry, path, "top"), Key(path, "top"));
    sky.horizon = Colour(LevelJson::Field(entry, path, "horizon"), Key(path, "horizon"));
    sky.ground = Colour(LevelJson::Field(entry, path, "ground"), Key(path, "ground"));
    // Needs top and horizon read first. A top of 0.2 and a horizon of 0.6 in one channel give 0.4
    // there; an "ambient" entry then replaces the whole colour.
    sky.ambient = 0.5f * (sky.top + sky.horizon);
    if (const Json* ambient = LevelJson::OptionalField(entry, "ambient"))
        sky.ambient = Colour(*ambient, Key(path, "ambient"));
    if (const Json* sun = LevelJson::OptionalField(entry, "sun")) {
        std::string sunPath = Key(path, "sun");
        LevelJson::RequireObject(*sun, sunPath, {"colour", "direction"});
        sky.lightColor = Colour(LevelJson::Field(*sun, sunPath, "colour"), Key(sunPath, "colour"));
        std::string directionPath = Key(sunPath, "direction");
        sky.lightDirection = LevelJson::Vector(LevelJson::Field(*sun, sunPath, "direction"), directionPath);
        // A level direction, with y exactly 0, is refused too, and so is the zero vector, which
        // points nowhere.
        if (!(sky.lightDirection.y < 0.0f))
            LevelJson::Fail(directionPath, "the sun shines down: its y must be below 0");
    }
    // The fog blends into the horizon unless the entry says otherwise. Set outside the "fog"
    // block, so a sky that leaves fog out still gets fog matching its own horizon and not the
    // default sky's.
    sky.fogColor = sky.horizon;
    if (const Json* fog = LevelJson::OptionalField(entry, "fog")) {
        std::string fogPath = Key(path, "fog");
        LevelJson::RequireObject(*fog, fogPath, {"colour", "start", "end"});
        if (const Json* colour = LevelJson::OptionalField(*fog, "colour"))
            sky.fogColor = Colour(*colour, Key(fogPath, "colour"));
        sky.fogStart = Distance(LevelJson::Field(*fog, fogPath, "start"), Key(fogPath, "start"));
        sky.fogEnd = Distance(LevelJson::Field(*fog, fogPath, "end"), Key(fogPath, "end"));
        // Equal distances fail as well: start 40 with end 40 would leave the linear fade no length
        // to run over.
        if (!(sky.fogEnd > sky.fogStart))
            LevelJson::Fail(Key(fogPath, "end"), "must be greater than fog.start");
    }
    return sky;
}

std::map<std::string, glm::vec4> ReadPalette(const Json& entry, const std::string& path) {
    if (!entry.is_object() || entry.empty()) LevelJson::Fail(path, "expected an object of material colours");
    std::map<std::string, glm::vec4> palette;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        std::string materialPath = Key(path, it.key());
        // Recolour matches by name alone, so a misspelt material would silently change nothing;
        // checking it against the shared table makes it an error here.
        if (!LevelPalette::Find(it.key()))
            LevelJson::Fail(materialPath, "not a shared material (" + LevelPalette::Names() + ")");
        // The entry replaces all four channels. Three numbers for "glass" therefore make it
        // opaque, with alpha 1 in place of the shared 0.45.
        palette[it.key()] = Channels(it.value(), materialPath, true);
    }
    return palette;
}

LevelLooks ReadLooks(const Json& doc) {
    LevelJson::RequireObject(doc, "", {"skies", "palettes"});
    LevelLooks looks;
    const Json& skies = LevelJson::Field(doc, "", "skies");
    if (!skies.is_object() || skies.empty()) LevelJson::Fail("skies", "expected an object of named skies");
    for (auto it = skies.begin(); it != skies.end(); ++it)
        looks.skies[it.key()] =
            std::make_shared<const eng::SkyMaterial>(ReadSky(it.value(), Key("skies", it.key()), it.key()));
    if (const Json* palettes = LevelJson::OptionalField(doc, "palettes")) {
        // Unlike "skies", an empty "palettes" object is accepted, just as leaving it out is.
        if (!palettes->is_object()) LevelJson::Fail("palettes", "expected an object of named palettes");
        for (auto it = palettes->begin(); it != palettes->end(); ++it)
            looks.palettes[it.key()] = ReadPalette(it.value(), Key("palettes", it.key()));
    }
    return looks;
}

// The map is sorted, so the names come out in alphabetical order: "day, dusk".
template <class Map> std::string NamesOf(const Map& map) {
    std::string names;
    for (const auto& [name, value] : map) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

// A solid whose material the palette does not list keeps the colour it has, so a palette needs to
// hold only the materials it changes.
void Recolour(LevelSolidData& solid, const std::map<std::string, glm::vec4>& palette) {
    auto it = palette.find(solid.material);
    if (it != palette.end()) solid.colour = it->second;
}

}  // namespace

std::optional<LevelLooks> LevelLooks::Load(const std::string& levelsFolder, std::string& error) {
    std::string path = eng::JoinPath(levelsFolder, kFileName);
    std::error_code ec;
    // No file gives empty looks, not a failure. A level that names no sky or palette still passes
    // Dress; one that does name them fails there, with "none" as the list of choices.
    if (!std::filesystem::exists(path, ec)) return LevelLooks{};
    std::string text, readError;
    if (!eng::ReadWholeFile(path, text, eng::ReadLimits::kContentFile, &readError)) {
        error = path + ": " + readError;
        return std::nullopt;
    }
    return Parse(text, path, error);
}

std::optional<LevelLooks> LevelLooks::Parse(const std::string& text, const std::string& source,
                                            std::string& error) {
    try {
        return ReadLooks(LevelJson::Parse(text));
    } catch (const LevelJson::Error& e) {
        error = LevelJson::Describe(source, e);
    } catch (const nlohmann::json::exception& e) {
        // Errors thrown by the JSON library itself carry no entry path, so only the source and the
        // library's message are reported.
        error = source + ": " + e.what();
    }
    return std::nullopt;
}

bool LevelLooks::Dress(LevelScene& level, const std::string& levelFile, std::string& error) const {
    // Cleared first so that dressing the same level twice does not list its skies twice.
    level.skies.clear();
    for (size_t i = 0; i < level.skyNames.size(); ++i) {
        auto sky = skies.find(level.skyNames[i]);
        // On success skies matches skyNames entry for entry. A lone name is reported as plain
        // "sky"; a name from a list, even a list of one, is reported with its index.
        if (sky == skies.end()) {
            std::string path =
                level.skyNames.size() == 1 && !level.skyList ? "sky" : LevelJson::Item("sky", i);
            error = levelFile + ": " + path + ": unknown sky \"" + level.skyNames[i] + "\" (" + kFileName +
                    " has " + NamesOf(skies) + ")";
            return false;
        }
        level.skies.push_back(sky->second);
    }
    if (level.palette.empty()) return true;
    auto palette = palettes.find(level.palette);
    if (palette == palettes.end()) {
        error = levelFile + ": palette: unknown palette \"" + level.palette + "\" (" + kFileName + " has " +
                NamesOf(palettes) + ")";
        return false;
    }
    // Reached only when every name was found, so an unknown palette leaves the colours untouched,
    // though the skies are already filled in by then.
    for (LevelSolidData& solid : level.geometry) Recolour(solid, palette->second);
    for (LevelPropData& prop : level.props) Recolour(prop.body, palette->second);
    return true;
}
