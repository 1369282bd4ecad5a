/*
 * Checks how the player's save is loaded, written, rotated and recovered, using the real manager
 * on a temporary folder. A SaveWorld starts the managers, and the tests compare the live record,
 * the bytes on disk and the captured log. Two files matter: save.chop holds the current record and
 * save.chop.bak the text it replaced. Files meant for start-up must be in place before Start, and
 * calling Start again stands for closing and reopening the game. Log messages add up across starts
 * unless the capture is cleared.
 */
#include "game/progression/DataManager.h"
#include "game/progression/SkinCatalogue.h"
#include "game/progression/SkinConfig.h"

#include "app/ContentPaths.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "fixtures/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Throws when the catalogue cannot be loaded, so a content problem stops the test with the
// loader's own message instead of showing up later as wrong skin flags.
std::vector<SkinInfo> ContentSkins() {
    std::string error;
    auto skins = SkinCatalogue::Load(ContentPaths::File(ContentPaths::Find(), "skins.json"), error);
    if (!skins) throw std::runtime_error(error);
    return *skins;
}

// The fresh record of the game's catalogue: Man owned and worn, fourteen skins locked.
const std::string kFresh =
    R"({"Level":0,"PVPLevel":0,"Gem":0,"NamePlayer":"","IsHapic":true,"IsSound":true,"IsMusic":true,)"
    R"("PlayerRank":{"rank":1000,"score":0},"IDSkinSelected":0,)"
    R"("SkinDatas":[true,false,false,false,false,false,false,false,false,false,false,false,false,false,false],)"
    R"("SkinAdsDatas":{"keyData":[],"valueData":[]}})";

// A data folder and the game's managers started on it, as the persistent scene builds them.
struct SaveWorld {
    // The log capture is shared by the whole process, so it is emptied here to keep counts from
    // covering an earlier world.
    SaveWorld() { eng::Logger::ClearCapture(); }

    void Start() {
        // The old runtime has to go first. Assigning the result of make_unique alone would build
        // the new one while the old one was still alive on the same folder.
        runtime.reset();
        eng::RuntimeOptions options;
        options.persistentDataPath = dir.path;
        runtime = std::make_unique<eng::Runtime>(options);
        runtime->Scenes().AddToBuild("Managers", [](eng::Scene& scene) {
            // The skin catalogue is put in ahead of DataManager because the record is fitted to
            // it: 15 skins give 15 flags.
            scene.CreateObject("SkinConfig")->AddComponent<SkinConfig>()->SetSkinInfos(ContentSkins());
            scene.CreateObject("DataManager")->AddComponent<DataManager>();
        });
        runtime->Scenes().Load(0, eng::LoadSceneMode::Single);
        runtime->RunFrames(2);
    }
    // Looked up through the manager on each call, so after a second Start it gives the new record.
    // Do not hold a reference across Start.
    SaveData& Record() { return DataManager::I()->SaveData(); }

    std::string Path(const std::string& name) const { return dir.File(name); }
    bool Has(const std::string& name) const { return fs::exists(Path(name)); }
    // Binary mode keeps the bytes exact. A missing file also reads as an empty string, so check
    // Has first where the difference matters.
    std::string Read(const std::string& name) const {
        std::ifstream file(Path(name), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // Files put aside whose names start with `prefix`.
    std::vector<std::string> Aside(const std::string& prefix) const {
        // Directory order is unspecified, so callers check that there is exactly one match before
        // they use the first name.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path)) {
            std::string name = entry.path().filename().string();
            // Matches at position 0 only. The prefix save.chop.corrupt- therefore leaves out
            // save.chop.bak.corrupt- files, and an empty prefix matches every name.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }
    std::vector<std::string> Files() const { return Aside(""); }

    TempDir dir;  // outlives the runtime
    std::unique_ptr<eng::Runtime> runtime;
};

TEST(SaveStartup, FirstStartWritesTheFreshRecordAndAnEmptyBackup) {
    SaveWorld world;
    world.Start();

    EXPECT_EQ(world.Read("save.chop"), kFresh);
    ASSERT_TRUE(world.Has("save.chop.bak"));
    EXPECT_EQ(world.Read("save.chop.bak"), "");
    EXPECT_EQ(world.Files().size(), 2u) << "no temporary file is left behind";
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Init data successful"));
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "15 skins found"));
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);
    EXPECT_EQ(world.Record().IDSkinSelected, 0);
}

TEST(SaveStartup, EachSaveKeepsThePreviousTextInTheBackupAndProgressSurvivesARestart) {
    SaveWorld world;
    world.Start();
    std::string first = world.Read("save.chop");

    world.Record().Gem = 250;
    DataManager::I()->Save();
    // Follow the pair: start-up leaves the fresh text with an empty backup, the save with Gem 250
    // moves the fresh text to the backup, and the save with Level 3 moves the Gem 250 text there.
    EXPECT_EQ(world.Read("save.chop.bak"), first);
    std::string second = world.Read("save.chop");
    EXPECT_NE(second.find("\"Gem\":250"), std::string::npos);

    world.Record().Level = 3;
    DataManager::I()->Save();
    EXPECT_EQ(world.Read("save.chop.bak"), second);

    world.Start();
    EXPECT_EQ(world.Record().Gem, 250);
    EXPECT_EQ(world.Record().Level, 3);
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);
}

TEST(SaveStartup, OlderFileLoadsMissingKeysAtConstructionValuesAndIgnoresUnknownOnes) {
    SaveWorld world;
    // Written before the ad counters existed, keys out of order, one key this game never had.
    std::string old = R"({"Extra":{"x":[1,2]},"Gem":42,"Level":7,"IsSound":false,)"
                      R"("SkinDatas":[true,false,false,false,false,false,false,false,false,false,)"
                      R"(false,false,false,false,true],"IDSkinSelected":14})";
    // The list holds 15 flags with the last one true, so the worn skin 14 is owned and loading has
    // nothing to correct.
    world.Write("save.chop", old);
    world.Start();

    SaveData& record = world.Record();
    EXPECT_EQ(record.Gem, 42);
    EXPECT_EQ(record.Level, 7);
    EXPECT_FALSE(record.IsSound);
    EXPECT_TRUE(record.IsMusic);
    // A fresh record starts at rank 1000, while a key absent from a loaded file keeps the 0 that
    // SaveData is constructed with.
    EXPECT_EQ(record.PlayerRank.rank, 0) << "a loaded record is not a fresh one";
    EXPECT_EQ(record.SkinAdsDatas.Count(), 0u);
    EXPECT_EQ(record.IDSkinSelected, 14);
    EXPECT_EQ(world.Read("save.chop"), old) << "loading writes nothing";
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);
}

TEST(SaveStartup, SaveAfterDeleteDataWritesNothingAndTheNextStartIsFresh) {
    SaveWorld world;
    world.Start();
    world.Record().Gem = 10;
    DataManager::I()->Save();

    DataManager::I()->DeleteData();
    EXPECT_FALSE(world.Has("save.chop"));
    EXPECT_FALSE(world.Has("save.chop.bak")) << "a cleared save leaves no backup to bring it back";
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Clear data successful"));
    EXPECT_EQ(world.Record().Gem, 10) << "the live record is unchanged";

    // Clearing blocks saving for the rest of this run. Without that, the next save would bring the
    // deleted progress back from the live record, which still holds it.
    world.Record().Gem = 20;
    DataManager::I()->Save();
    EXPECT_TRUE(world.Files().empty());
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Info, "Save skipped: the save data was cleared"));
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);

    // The block ends with the manager that was told to clear, so a new start writes its files as
    // usual.
    world.Start();
    EXPECT_EQ(world.Read("save.chop"), kFresh);
    EXPECT_EQ(world.Read("save.chop.bak"), "");
}

TEST(SaveStartup, RestartRightAfterDeleteDataStartsFresh) {
    SaveWorld world;
    world.Start();
    world.Record().Level = 4;
    DataManager::I()->Save();
    // The second save puts Level 4 into the backup as well. If clearing removed only the main
    // file, the restart would restore Level 4 from there.
    DataManager::I()->Save();
    DataManager::I()->DeleteData();
    world.Start();
    EXPECT_EQ(world.Record().Level, 0);
    EXPECT_EQ(world.Read("save.chop"), kFresh);
}

// Every start-up state of the file pair: what the main file holds, what the backup holds.
TEST(SaveStartup, RecoversFromEveryStateOfTheFilePairWithoutLosingAFile) {
    // Holds only a few keys and two flags on purpose: the record is completed on loading, so the
    // main file written back must match the live record and not this text.
    const std::string valid = R"({"Level":5,"Gem":777,"SkinDatas":[true,true]})";
    struct Main {
        const char* label;
        bool present;
        std::string text;
    };
    // Every main file that is present here is unusable, each for its own reason. The last two are
    // valid JSON objects but hold none of the save's keys; "level" does not count as "Level".
    const Main mains[] = {
        {"missing", false, ""},
        {"truncated", true, kFresh.substr(0, kFresh.size() / 2)},
        {"empty", true, ""},
        {"wrong type", true, R"({"Level":"5","Gem":1})"},
        {"not an object", true, "[1,2,3]"},
        {"no keys", true, "{}\n"},
        {"another file's keys", true, R"({"version":2,"level":9})"},
    };
    struct Backup {
        const char* label;
        bool present;
        std::string text;
    };
    const Backup backups[] = {{"valid", true, valid}, {"missing", false, ""}, {"garbage", true, "not json"}};

    for (const Main& main : mains) {
        for (const Backup& backup : backups) {
            SCOPED_TRACE(std::string("main ") + main.label + ", backup " + backup.label);
            // A new folder for each of the 21 pairs (7 mains by 3 backups) keeps the files put
            // aside by one pair out of the next one's count.
            SaveWorld world;
            if (main.present) world.Write("save.chop", main.text);
            if (backup.present) world.Write("save.chop.bak", backup.text);
            world.Start();

            std::vector<std::string> mainAside = world.Aside("save.chop.corrupt-");
            // A bad file is renamed and kept, never simply overwritten, and the error names both
            // paths so that the player's data can still be found. A missing file leaves nothing to
            // keep.
            if (main.present) {
                ASSERT_EQ(mainAside.size(), 1u);
                EXPECT_EQ(world.Read(mainAside[0]), main.text) << "kept byte for byte";
                EXPECT_TRUE(
                    eng::Logger::Contains(eng::LogType::Error, world.Path("save.chop") + " is unusable"));
                EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Error, world.Path(mainAside[0])));
            } else {
                EXPECT_TRUE(mainAside.empty());
            }

            std::vector<std::string> backupAside = world.Aside("save.chop.bak.corrupt-");
            if (backup.text == valid) {
                EXPECT_EQ(world.Record().Gem, 777);
                EXPECT_EQ(world.Record().Level, 5);
                // Restoring must not rotate: moving the bad main file into the backup would
                // destroy the one good copy.
                EXPECT_EQ(world.Read("save.chop.bak"), valid) << "the backup is left alone";
                EXPECT_EQ(world.Read("save.chop"), world.Record().ToJson());
                EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "restored"));
                EXPECT_TRUE(backupAside.empty());
            } else {
                // With no usable backup the game starts over, and the pair ends as on a first
                // start, whether the backup was garbage or absent.
                EXPECT_EQ(world.Read("save.chop"), kFresh);
                EXPECT_EQ(world.Read("save.chop.bak"), "");
                if (backup.present) {
                    ASSERT_EQ(backupAside.size(), 1u);
                    EXPECT_EQ(world.Read(backupAside[0]), backup.text);
                } else {
                    EXPECT_TRUE(backupAside.empty());
                }
            }
            // Neither file present is an ordinary first start, so it must not be logged as an
            // error.
            if (!main.present && !backup.present) {
                EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);
            }
        }
    }
}

TEST(SaveStartup, ShortSkinFlagsArePaddedAsLockedAndLongOnesKept) {
    struct Case {
        size_t saved;
        size_t loaded;
    };
    // The catalogue has 15 skins, so 3 saved flags grow to 15, while 17 stay 17 and no ownership
    // is dropped.
    for (Case c : {Case{3, 15}, Case{17, 17}}) {
        SCOPED_TRACE(c.saved);
        SaveWorld world;
        std::string flags = "true";
        // Flag 2 is true so that a shifted or reset list shows up: 3 flags read true, false, true,
        // and longer lists go on with false.
        for (size_t i = 1; i < c.saved; ++i) flags += i == 2 ? ",true" : ",false";
        world.Write("save.chop", R"({"IDSkinSelected":0,"SkinDatas":[)" + flags + "]}");
        world.Start();

        const std::vector<bool>& loaded = world.Record().SkinDatas;
        ASSERT_EQ(loaded.size(), c.loaded);
        EXPECT_TRUE(loaded[0]);
        EXPECT_FALSE(loaded[1]);
        EXPECT_TRUE(loaded[2]);
        for (size_t i = 3; i < loaded.size(); ++i) EXPECT_FALSE(loaded[i]) << i;
    }
}

TEST(SaveStartup, MainFileMissingAfterAnInterruptedSaveIsRestoredFromTheBackup) {
    SaveWorld world;
    world.Start();
    world.Record().Gem = 300;
    DataManager::I()->Save();
    world.Record().Gem = 400;
    DataManager::I()->Save();
    std::string backup = world.Read("save.chop.bak");
    // At this point the main file holds Gem 400 and the backup Gem 300. Removing the main file
    // leaves a folder where only the backup remains, so 300 is what can come back.
    fs::remove(world.Path("save.chop"));
    // Drops the messages of the first run, so that the checks below see only what the restart
    // logs.
    eng::Logger::ClearCapture();

    world.Start();
    EXPECT_EQ(world.Record().Gem, 300);
    EXPECT_EQ(world.Read("save.chop"), world.Record().ToJson());
    EXPECT_EQ(world.Read("save.chop.bak"), backup);
    EXPECT_TRUE(
        eng::Logger::Contains(eng::LogType::Warning, "restored it from " + world.Path("save.chop.bak")));
    EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);
}

// The app keeps running while the file is deleted under it (a cleaner, a sync client, the player).
TEST(SaveStartup, ASaveFileThatVanishesWhileRunningIsWrittenAgainAndTheBackupKept) {
    SaveWorld world;
    world.Start();
    world.Record().Level = 6;
    DataManager::I()->Save();
    world.Record().Level = 7;
    DataManager::I()->Save();
    std::string backup = world.Read("save.chop.bak");
    ASSERT_NE(backup.find("\"Level\":6"), std::string::npos);

    // The main file held Level 7 and the backup Level 6. The next save has no previous text to
    // rotate, so it must leave the backup as it is and write only the main file.
    fs::remove(world.Path("save.chop"));
    world.Record().Gem = 90;
    DataManager::I()->Save();
    EXPECT_EQ(world.Read("save.chop.bak"), backup) << "the last good copy is never removed";
    EXPECT_EQ(world.Read("save.chop"), world.Record().ToJson());
    EXPECT_TRUE(eng::Logger::Contains(eng::LogType::Warning, "went missing"));

    // Saving once more shows that normal saving goes on after the loss, and the restart then reads
    // the newest values from the main file.
    world.Record().Gem = 95;
    DataManager::I()->Save();
    world.Start();
    EXPECT_EQ(world.Record().Level, 7);
    EXPECT_EQ(world.Record().Gem, 95);
}

TEST(SaveStartup, AMainFileThatWentBadWhileRunningNeverReplacesTheBackup) {
    SaveWorld world;
    world.Start();
    world.Record().Level = 4;
    DataManager::I()->Save();
    // The first save leaves the fresh text in the backup; this second one puts Level 4 there,
    // which makes the backup worth protecting.
    DataManager::I()->Save();
    std::string backup = world.Read("save.chop.bak");
    const std::string torn = "{\"Level\":4,\"Gem\":";
    world.Write("save.chop", torn);
    world.Record().Gem = 12;
    // Save has to look at the file on disk before rotating it. Moving it unseen would replace the
    // good backup with the torn text.
    DataManager::I()->Save();
    EXPECT_EQ(world.Read("save.chop.bak"), backup);
    EXPECT_EQ(world.Read("save.chop"), world.Record().ToJson());
    std::vector<std::string> aside = world.Aside("save.chop.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(world.Read(aside[0]), torn) << "kept, not overwritten";
}

// Missing keys keep their construction values, and the record is then made one the game can play.
TEST(SaveStartup, LoadedRecordsOwnTheStartingSkinAndWearAnOwnedOne) {
    struct Case {
        const char* save;
        bool manOwned;
        int worn;
        // Whether a warning about a corrected record is expected.
        bool mended;
    };
    // In order: no flags and no worn skin; skin 0 locked while an owned skin 1 is worn, which
    // stays on; a locked skin worn; an ID past the end of the list; and a consistent record. The
    // last has 3 flags and is still padded to 15, so padding alone does not count as a mend.
    const Case cases[] = {
        {R"({"Level":3})", true, 0, true},
        {R"({"SkinDatas":[false,true],"IDSkinSelected":1})", true, 1, true},
        {R"({"SkinDatas":[true,false],"IDSkinSelected":1})", true, 0, true},
        {R"({"SkinDatas":[true],"IDSkinSelected":99})", true, 0, true},
        {R"({"SkinDatas":[true,false,true],"IDSkinSelected":2})", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        SaveWorld world;
        world.Write("save.chop", c.save);
        world.Start();
        const SaveData& record = world.Record();
        ASSERT_EQ(record.SkinDatas.size(), 15u);
        EXPECT_EQ(record.SkinDatas[0], c.manOwned);
        EXPECT_EQ(record.IDSkinSelected, c.worn);
        EXPECT_EQ(eng::Logger::Contains(eng::LogType::Warning, "Save record mended"), c.mended);
        EXPECT_EQ(world.Read("save.chop"), c.save) << "the mend reaches the file with the next save";
        EXPECT_EQ(eng::Logger::Count(eng::LogType::Error), 0);
    }
}

}  // namespace
