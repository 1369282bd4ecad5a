/*
 * Checks the reader of the skin catalogue against the game's own file and against altered copies
 * of it. The first test loads the file and holds its entries to the rules they must keep together,
 * such as their order and a single default. The second applies one edit per case to the parsed
 * file and compares the whole error text. A failed read returns no catalogue and explains itself
 * through the error string.
 */
#include "game/progression/SkinCatalogue.h"

#include "app/ContentPaths.h"
#include "engine/core/FileUtil.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

std::string ContentFile() { return ContentPaths::File(ContentPaths::Find(), "skins.json"); }

TEST(SkinCatalogue, GameCatalogueDescribesEverySkinInValueOrder) {
    std::string error;
    auto skins = SkinCatalogue::Load(ContentFile(), error);
    // A failed load has to stop the test here, since the result is dereferenced from now on.
    ASSERT_TRUE(skins) << error;
    // The loop below indexes up to the number of skins, so the size must be right first.
    ASSERT_EQ(skins->size(), static_cast<size_t>(kSkinCount));
    int defaults = 0;
    bool spinInGroup[2] = {false, false};
    bool dailyInGroup0 = false;
    for (int i = 0; i < kSkinCount; ++i) {
        const SkinInfo& skin = (*skins)[i];
        // Position, number and name must agree, because the number also serves as the index into
        // the saved ownership flags.
        EXPECT_EQ(static_cast<int>(skin.TypeSkin), i);
        EXPECT_EQ(skin.Name, ToString(static_cast<TypeSkin>(i)));
        // A bool adds 0 or 1, so this counts the default skins.
        defaults += skin.IsDefault;
        // The group is checked before it indexes the array of two; a skin of any other group is
        // passed over.
        if (skin.IsUnlockBySpin && (skin.SkinGroup == 0 || skin.SkinGroup == 1))
            spinInGroup[skin.SkinGroup] = true;
        dailyInGroup0 = dailyInGroup0 || (skin.IsDailyReward && skin.SkinGroup == 0);
        if (skin.IsUnlockByAds) {
            EXPECT_GE(skin.AdsUnlock, 1) << skin.Name;
        }
    }
    EXPECT_EQ(defaults, 1);
    EXPECT_TRUE((*skins)[0].IsDefault) << "Man is worn from the first start";
    // The lucky spin offers skins of both groups and the daily reward those of group 0.
    EXPECT_TRUE(spinInGroup[0]);
    EXPECT_TRUE(spinInGroup[1]);
    EXPECT_TRUE(dailyInGroup0);
}

TEST(SkinCatalogue, RejectsBadFilesNamingTheFileEntryAndField) {
    std::string text, readError;
    ASSERT_TRUE(eng::ReadWholeFile(ContentFile(), text, &readError)) << readError;
    // The ordered variant keeps the fields in file order, so a copy's content differs only by its
    // edit.
    const nlohmann::ordered_json good = nlohmann::ordered_json::parse(text);
    using Edit = std::function<void(nlohmann::ordered_json&)>;
    struct Case {
        Edit edit;
        std::string message;
    };
    // The same name is handed to the parser below, and the messages begin with it.
    const std::string file = "content/skins.json: ";
    // The label in brackets follows what the entry says: after 2 and 7 change places, position 2
    // is labelled Military and reported as skin 7. Without its Name, entry 5 is still labelled
    // TVman, and an entry that is no object has no label.
    const Case cases[] = {
        {[](auto& d) { d["skins"][3]["GoldUnlock"] = -5; },
         file + "entry 3 (BoomboxGiant): \"GoldUnlock\" must be a non-negative integer"},
        {[](auto& d) { d["skins"][3]["GoldUnlock"] = "cheap"; },
         file + "entry 3 (BoomboxGiant): \"GoldUnlock\" must be a non-negative integer"},
        {[](auto& d) { d["skins"][6]["SkinGroup"] = 0.5; },
         file + "entry 6 (WallCrawler): \"SkinGroup\" must be a non-negative integer"},
        {[](auto& d) { std::swap(d["skins"][2], d["skins"][7]); },
         file + "entry 2 (Military): is skin 7; entry 2 must describe Statesman"},
        {[](auto& d) { d["skins"][5]["Name"] = "Robot"; },
         file + "entry 5 (Robot): \"Name\" is not a known skin"},
        {[](auto& d) { d["skins"][5].erase("Name"); },
         file + "entry 5 (TVman): \"Name\" must be a skin name"},
        {[](auto& d) { d["skins"][1].erase("IsUnlockBySpin"); },
         file + "entry 1 (CameraMan): \"IsUnlockBySpin\" must be true or false"},
        {[](auto& d) { d["skins"][4]["Price"] = 10; },
         file + "entry 4 (JesterGirl): unknown field \"Price\""},
        {[](auto& d) { d["skins"][9]["Icon"] = ""; },
         file + "entry 9 (SantaClaus): \"Icon\" must be a non-empty string"},
        {[](auto& d) { d["skins"][2]["AdsUnlock"] = 0; },
         file + "entry 2 (Statesman): \"AdsUnlock\" must be at least 1 when \"IsUnlockByAds\" is true"},
        {[](auto& d) { d["skins"][8] = 8; }, file + "entry 8: must be an object"},
        {[](auto& d) { d["skins"].erase(14); }, file + "14 entries; the catalogue needs one per skin (15)"},
        {[](auto& d) { d["skins"][0]["IsDefault"] = false; },
         file + "no entry has \"IsDefault\" true; one skin must be owned from the start"},
        {[](auto& d) { d = d["skins"]; }, file + "expected an object with a \"skins\" array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case edits a fresh copy, so the edits do not add up.
        nlohmann::ordered_json doc = good;
        c.edit(doc);
        std::string error;
        EXPECT_FALSE(SkinCatalogue::Parse(doc.dump(), "content/skins.json", error));
        EXPECT_EQ(error, c.message);
    }

    std::string error;
    // The first text breaks off halfway through the document. The second is a well-formed number
    // but too large for a double, which the parser refuses as well.
    for (const std::string& bad : {text.substr(0, text.size() / 2), std::string("1e999")}) {
        EXPECT_FALSE(SkinCatalogue::Parse(bad, "content/skins.json", error));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the parser's own wording after the bracket is left open.
        EXPECT_EQ(error.rfind(file + "not valid JSON (", 0), 0u) << error;
    }
    EXPECT_FALSE(SkinCatalogue::Load("/no/such/skins.json", error));
    EXPECT_EQ(error.rfind("/no/such/skins.json: cannot open", 0), 0u) << error;
}

}  // namespace
