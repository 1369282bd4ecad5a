#include "app/GameApp.h"

#include "app/AutoPlayer.h"
#include "app/CheatOnPlay.h"
#include "app/ContentPaths.h"
#include "app/CrossPromotionSetup.h"
#include "app/GameScenes.h"
#include "app/GameUiArt.h"
#include "app/RewardedVideos.h"
#include "app/ServiceOverlay.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/TaskGroup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/services/LocalServices.h"
#include "game/flow/GameMaster.h"
#include "game/flow/GamePlayManager.h"
#include "game/levels/LevelConfig.h"
#include "game/flow/GameTypes.h"
#include "game/levels/Constrains.h"
#include "game/progression/DataManager.h"
#include "game/replay/FallRecorder.h"
#include "game/replay/ReplayPlayer.h"
#include "app/ReplayEndCard.h"
#include "app/ClipSpan.h"
#include "app/ReplayOverlay.h"
#include "app/ReplayScreen.h"
#include "engine/core/SceneManager.h"
#include "engine/media/ClipWriter.h"
#include "engine/replay/Replay.h"
#include "game/flow/GamePlayController.h"
#include "game/support/FPSDisplay.h"
#include "game/ui/UIManager.h"

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <ctime>
#include <thread>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The signal that asked us to stop, or 0. The next one of its kind ends the program at once.
std::atomic<int> g_stopSignal{0};
// The running game's services, whose requests a stop signal cuts short: a frame waiting on a
// download then ends within a tenth of a second.
std::atomic<eng::ServiceDispatcher*> g_services{nullptr};
void OnSignal(int number) {
    g_stopSignal = number;
    if (eng::ServiceDispatcher* services = g_services.load()) services->CancelRequests();
    std::signal(number, SIG_DFL);
}

// A folder the game can keep its files in: it exists, is a folder, and takes a new file.
bool CheckWritableFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        error = "data folder does not exist: " + dir;
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        error = "data folder is not a folder: " + dir;
        return false;
    }
    // Ask the file system rather than the permission bits: they don't tell the whole story (root,
    // read-only mounts).
    std::string probe = (fs::path(dir) / (".write-probe-" + std::to_string(::getpid()))).string();
    std::ofstream file(probe);
    bool writable = file.good() && (file << "ok").good();
    file.close();
    fs::remove(probe, ec);
    if (!writable) {
        error = "data folder is not writable: " + dir;
        return false;
    }
    return true;
}

}  // namespace

GameApp::GameApp(AppOptions options) : _options(std::move(options)) {}

GameApp::~GameApp() { g_services = nullptr; }

bool GameApp::Prepare(std::string& error) {
    if (!_options.replay.empty()) {
        _replay = std::make_unique<eng::Replay>();
        if (!eng::Replay::Load(_options.replay, *_replay, error)) {
            error = "--replay: " + error;
            return false;
        }
        // The same level, built from the same seed, with nothing over it; a versus level is
        // reloaded into once the first level is up.
        _options.startLevel = _replay->versus ? -1 : _replay->levelIndex;
        _options.seed = _replay->seed;
        _options.seedSet = true;
        _options.ads = "none";
    }
    if (_options.dataDir.empty()) {
        _dataDir = eng::Application::DefaultDataPath();
        std::error_code ec;
        fs::create_directories(_dataDir, ec);
    } else {
        _dataDir = _options.dataDir;
    }
    if (!CheckWritableFolder(_dataDir, error)) return false;

    _contentDir = _options.contentDir.empty() ? ContentPaths::Find() : _options.contentDir;
    GameContent content;
    if (!GameContent::Load(_contentDir, content, error)) return false;
    const int64_t levels = static_cast<int64_t>(content.levels.catalogue.groups.size()) * Constrains::CountLevelPerGroup;
    if (_options.startLevel >= levels) {
        error = "--level " + std::to_string(_options.startLevel) + " is past the catalogue's last level, " +
                std::to_string(levels - 1);
        return false;
    }
    for (const SkinInfo& skin : content.skins) _skinIcons.push_back(skin.Icon);
    // Headless runs draw only when asked for a picture, and then with no display at all.
    const bool drawn = !_options.headless || !_options.screenshot.empty() || !_options.screenshotsDir.empty() ||
                       !_options.exportClip.empty();
    // The sprites and glyphs are painted on worker threads while the window and its shaders come up.
    if (drawn) _art = std::make_unique<GameUiArt>(_contentDir, _skinIcons);

    eng::RuntimeOptions runtimeOptions;
    runtimeOptions.headless = _options.headless;
    runtimeOptions.persistentDataPath = _dataDir;
    runtimeOptions.seed = _options.seedSet ? _options.seed : static_cast<uint32_t>(::time(nullptr));
    _runtime = std::make_unique<eng::Runtime>(runtimeOptions);
    if (!_options.audioOut.empty()) {
        _audioOut = std::make_unique<eng::WavWriter>();
        std::string why;
        if (!_audioOut->Open(_options.audioOut, eng::AudioDevice::kSampleRate, why)) {
            error = "--audio-out: " + why;
            return false;
        }
        eng::WavWriter* out = _audioOut.get();
        _runtime->GetAudio().SetSink([out](const float* stereo, int frames) { out->Write(stereo, frames); });
    }
    if (!_options.now.empty()) {
        _runtime->GetWallClock().Set(*eng::LocalTime::FromText(_options.now, 'T'));
        std::fprintf(stderr, "bonefall: the clock starts at %s local time\n", _options.now.c_str());
    }
    if (drawn && !OpenWindow(error)) return false;
    // The first frame needs no sound: with worker threads at hand the clips are made once it is up
    // (RunDrawn), without them here as ever. A clip played before its turn is made there and then.
    _synthesisJobs = content.SynthesisJobs();
    if (!drawn || eng::TaskGroup::DefaultWorkers() == 0) StartSynthesis();
    InstallServices(content);
    GameScenes::Register(_runtime->Scenes(), std::move(content), static_cast<int32_t>(_options.startLevel),
                         RewardedVideos::For(_options));
    return true;
}

void GameApp::StartSynthesis() { _synthesis = std::make_unique<eng::TaskGroup>(std::move(_synthesisJobs)); }

void GameApp::FinishSounds() {
    if (!_synthesis) StartSynthesis();
    _synthesis->Wait();
}

void GameApp::InstallServices(const GameContent& content) {
    eng::LocalServiceOptions services;
    services.dataPath = _dataDir;
    services.ads = _options.ads == "none"   ? eng::AdsMode::None
                   : _options.ads == "fail" ? eng::AdsMode::Fail
                                            : eng::AdsMode::House;
    const ServiceSettings& settings = content.services;
    services.house.loadSeconds = settings.loadSeconds;
    services.house.failChance = settings.failChance;
    // The bot closes an interstitial or app-open card as soon as it comes up, before the next round
    // is ready, so its rounds play on the same frames as without the card.
    services.house.closeAfter = _options.autoplay > 0 ? 0.0 : settings.closeAfterSeconds;
    services.house.rewardSeconds = settings.rewardSeconds;
    services.house.seed = _runtime->Options().seed;
    services.audio.fillSeconds = settings.audioFillSeconds;
    services.audio.refillSeconds = settings.audioRefillSeconds;
    services.remoteConfigSource =
        _options.remoteConfig.empty() ? content.remoteConfigDefaults : _options.remoteConfig;
    services.fetchTimeoutSeconds = settings.fetchTimeoutSeconds;
    // Headless runs are reproducible: answers land on the same frames every time.
    services.deterministic = _options.headless;
    eng::LocalServices::Install(_runtime->GetServices(), services);
}

bool GameApp::OpenWindow(std::string& error) {
    eng::WindowOptions windowOptions;
    windowOptions.gles = _options.gles;
    windowOptions.offscreen = _options.headless;
    _window = eng::Window::Open(windowOptions, error);
    if (!_window) return false;
    std::unique_ptr<eng::GlRenderer> renderer = eng::GlRenderer::Create(_window->Gles(), error);
    if (!renderer) return false;
    if (!_art) _art = std::make_unique<GameUiArt>(_contentDir, _skinIcons);
    bool installed = _art->Install(renderer->Ui(), error);
    _art.reset();
    if (!installed) return false;
    eng::Logger::Info("Drawing with " + _window->Describe());
    _renderer = renderer.get();
    _runtime->SetRenderer(std::move(renderer));
    // In a window an address opens in the desktop's browser; headless runs only record it.
    if (!_options.headless)
        _runtime->GetApp().openUrl = [](const std::string& url) { eng::Window::OpenAddress(url); };
    return true;
}

void GameApp::Boot() {
    g_services = &_runtime->GetServices().Dispatcher();
    GameScenes::Boot(*_runtime);
    // Every fall is recorded, for the replay and its clip.
    _recorder = _runtime->GetWorld()
                    .CreateObject("FallRecorder", &_runtime->Scenes().Survivors())
                    ->AddComponent<FallRecorder>();
    eng::SceneObject* replays = _runtime->GetWorld().CreateObject("ReplayScreen", &_runtime->Scenes().Survivors());
    _replayPlayer = replays->AddComponent<ReplayPlayer>();
    ReplayScreen::Build(*replays, *_replayPlayer, *_recorder)->contentDir = _contentDir;
    ReplayOverlay::Build(*replays, *_replayPlayer);
    // The game itself never sets a cross promotion up; --cross-promotion shows one.
    if (!_options.crossPromotionPicture.empty()) {
        auto* promotion = _runtime->GetWorld()
                              .CreateObject("CrossPromotionSetup", &_runtime->Scenes().Survivors())
                              ->AddComponent<CrossPromotionSetup>();
        promotion->picture = _options.crossPromotionPicture;
        promotion->link = _options.crossPromotionLink;
    }
    if (!_options.cheat.empty()) {
        eng::SceneObject* driver =
            _runtime->GetWorld().CreateObject("Cheat", &_runtime->Scenes().Survivors());
        driver->AddComponent<CheatOnPlay>()->win = _options.cheat == "win";
    }
    if (_options.fps)
        _runtime->GetWorld().CreateObject("FPSDisplay", &_runtime->Scenes().Survivors())->AddComponent<FPSDisplay>();
    if (_options.autoplay > 0) {
        eng::SceneObject* bot =
            _runtime->GetWorld().CreateObject("AutoPlayer", &_runtime->Scenes().Survivors());
        _bot = bot->AddComponent<AutoPlayer>();
        _bot->rounds = _options.autoplay;
        _bot->style = _options.style;
        _bot->meta = _options.meta;
        _bot->trace = _options.trace;
        _bot->versusEvery = _options.versusEvery;
        _bot->watchAds = _options.watchAds;
        // With --watch-ads the seed picks the consent answer; without, the bot declines as it
        // declines every offer.
        _bot->acceptConsent = _options.watchAds && (_runtime->Options().seed % 2 == 1);
        _bot->report = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
    }
}

int GameApp::Run() {
    int code = RunGame();
    if (!_options.replayOut.empty() && !WriteReplay() && code == 0) code = 1;
    if (_audioOut) {
        double seconds = static_cast<double>(_audioOut->Frames()) / eng::AudioDevice::kSampleRate;
        if (!_audioOut->Close()) {
            std::fprintf(stderr, "bonefall: --audio-out: could not finish writing %s\n",
                         _options.audioOut.c_str());
            return code == 0 ? 1 : code;
        }
        std::fprintf(stderr, "bonefall: wrote %.1f s of sound to %s\n", seconds, _options.audioOut.c_str());
    }
    return code;
}

int GameApp::RunGame() {
    if (_replay) return RunReplay();
    if (_window) return RunDrawn();
    // The bot and the endless run stop at the next frame and shut the runtime down as usual, so the
    // save and preferences stay as a whole frame left them. A timed run keeps the default action.
    if (_options.autoplay > 0 || _options.runSeconds < 0) {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
    }
    Boot();
    if (AutoPlayer* bot = _bot.Get()) {
        // Each round gets a generous bound of unscaled time; a stuck bot ends the run with an error.
        double limit = 400.0 * _options.autoplay;
        bool finished = _runtime->RunUntil([bot] { return bot->Done() || g_stopSignal != 0; }, limit);
        // Rounds cut short by a signal: the shell's convention for a program it interrupted.
        if (g_stopSignal != 0) return 128 + g_stopSignal;
        if (!finished) {
            std::fprintf(stderr, "bonefall: the bot did not finish %d rounds in %.0f s\n", _options.autoplay,
                         limit);
            return 1;
        }
        return 0;
    }
    if (_options.runSeconds >= 0) {
        _runtime->RunFor(_options.runSeconds);
    } else {
        while (g_stopSignal == 0) _runtime->Frame(_runtime->Options().frameTime);
    }
    std::printf("%s\n", StateLine().c_str());
    std::fflush(stdout);
    return 0;
}

std::string GameApp::LastFallFile() {
    const FallRecorder* recorder = _recorder.Get();
    if (!recorder || recorder->LastFall().SampleCount() == 0) return "";
    if (!_options.replayOut.empty()) return _options.replayOut;  // Run wrote it there
    std::string path = (fs::path(_dataDir) / "last-fall.bfr").string(), error;
    if (!recorder->LastFall().Save(path, error)) {
        std::fprintf(stderr, "bonefall: %s\n", error.c_str());
        return "";
    }
    return path;
}

AppOptions GameApp::ReplayOptions(const AppOptions& options) {
    AppOptions film;
    film.headless = true;
    film.replay = options.replay;
    film.exportClip = options.exportClip;
    film.replayView = options.replayView;
    film.contentDir = options.contentDir;
    film.gles = options.gles;
    std::string folder = (fs::temp_directory_path() / "bonefall-clip-XXXXXX").string();
    if (::mkdtemp(folder.data())) film.dataDir = folder;
    return film;
}

int GameApp::RunReplay() {
    Boot();
    eng::Runtime& runtime = *_runtime;
    const double frame = _options.exportClip.empty() ? runtime.Options().frameTime : 1.0 / 30.0;
    if (_renderer) _renderer->drawing = false;
    // The level comes up behind its loading screen; the replay starts once the round is ready.
    auto ready = [] {
        GamePlayController* play = GamePlayController::I();
        return play && play->IsGameReady();
    };
    bool up = runtime.RunUntil([&] { return ready() || g_stopSignal != 0; }, 60.0);
    if (!up) {
        std::fprintf(stderr, "bonefall: --replay: the level did not come up\n");
        return 1;
    }
    if (g_stopSignal != 0) return 128 + g_stopSignal;
    std::string error;
    if (_replay->versus) {
        // Held as a Ref: the versus round's controller may be built where the first one was freed.
        eng::Ref<GamePlayController> first(GamePlayController::I());
        int32_t saved = 0;
        if (!EnterVersus(saved, error)) {
            std::fprintf(stderr, "bonefall: --replay: %s\n", error.c_str());
            return 2;
        }
        up = runtime.RunUntil([&] {
            GamePlayController* play = GamePlayController::I();
            return (play && !first && play->IsLevelPVP() && play->IsGameReady()) || g_stopSignal != 0;
        }, 60.0);
        if (DataManager* data = DataManager::I()) data->SaveData().PVPLevel = saved;
        if (!up) {
            std::fprintf(stderr, "bonefall: --replay: the versus level %s did not come up\n", _replay->scene.c_str());
            return 1;
        }
        if (g_stopSignal != 0) return 128 + g_stopSignal;
    }
    // A little longer, so the fade from the loading screen is over.
    runtime.RunFor(1.0);
    ReplayPlayer* player = _replayPlayer.Get();
    if (player)
        player->view = _options.replayView == "fall"   ? ReplayPlayer::View::Fall
                       : _options.replayView == "wide" ? ReplayPlayer::View::Wide
                                                       : ReplayPlayer::View::XRay;
    if (!player || !player->Play(*_replay, error)) {
        std::fprintf(stderr, "bonefall: --replay: %s\n", error.c_str());
        return 2;
    }

    eng::ClipWriter clip;
    std::vector<uint8_t> rgba;
    if (!_options.exportClip.empty()) {
        eng::ClipWriter::Settings settings;
        settings.width = _window->DrawableWidth() & ~1;
        settings.height = _window->DrawableHeight() & ~1;
        settings.fps = 30;
        settings.sampleRate = eng::AudioDevice::kSampleRate;
        if (!clip.Open(_options.exportClip, settings, error)) {
            std::fprintf(stderr, "bonefall: --export-clip: %s\n", error.c_str());
            return 1;
        }
        eng::WavWriter* wav = _audioOut.get();
        _runtime->GetAudio().SetSink([&clip, wav](const float* stereo, int frames) {
            clip.AddSound(stereo, frames);
            if (wav) wav->Write(stereo, frames);
        });
    }
    // The music of the home screen under the level is not the fall's: silent while it plays.
    eng::AudioMixer& mixer = runtime.GetAudio().Mixer();
    float music = 0.0f;
    mixer.GetFloat("MusicVolume", music);
    mixer.SetFloat("MusicVolume", -80.0f);
    const auto started = std::chrono::steady_clock::now();
    // A clip is the whole fall, or the ten seconds around its best break when the fall is longer
    // than a clip should be; then the card of what it broke.
    ClipSpan span = _options.exportClip.empty() ? ClipSpan{0.0, player->Length()}
                                                : ClipSpan::Of(player->Length(), player->BestBreak());
    const double from = span.from, to = span.to;
    player->Seek(from);
    eng::SceneObject& card = ReplayEndCard::Build(runtime.Scenes().Survivors(), *_replay);
    const double end = span.Seconds();
    double shown = 0.0;
    int last = -1;
    while (shown < end && g_stopSignal == 0) {
        if (shown >= to - from) {
            player->speed = 0.0f;
            card.SetActive(true);
        }
        if (_window) {
            if (!_window->PumpEvents(runtime)) break;
            _renderer->SetTarget(_window->DrawableWidth(), _window->DrawableHeight(), _window->GameArea());
            _renderer->drawing = true;
        }
        runtime.Frame(frame);
        shown += frame;
        if (!_options.exportClip.empty()) {
            int width = 0, height = 0;
            if (!_renderer->ReadFrame(rgba, width, height) || !clip.AddFrame(rgba.data(), false)) {
                std::fprintf(stderr, "bonefall: --export-clip: a frame could not be taken\n");
                return 1;
            }
            int percent = static_cast<int>(100.0 * shown / end);
            if (percent / 10 != last / 10) std::fprintf(stderr, "bonefall: making the clip: %d %%\n", percent);
            last = percent;
        }
        if (_window) _window->Swap();
    }
    player->Leave();
    card.SetActive(false);
    mixer.SetFloat("MusicVolume", music);
    nlohmann::ordered_json line;
    line["replay"] = _options.replay;
    line["seconds"] = std::round(player->Length() * 10.0) / 10.0;
    if (!_options.exportClip.empty()) {
        if (!clip.Finish(error)) {
            std::fprintf(stderr, "bonefall: --export-clip: %s\n", error.c_str());
            return 1;
        }
        line["clip"] = _options.exportClip;
        line["frames"] = clip.FramesWritten();
        line["clipSeconds"] = std::round(static_cast<double>(clip.FramesWritten()) / 30.0 * 10.0) / 10.0;
        line["bytes"] = fs::file_size(_options.exportClip);
        // How long it took is the machine's, not the clip's: beside the line, not in it.
        std::fprintf(stderr, "bonefall: the clip took %.1f s to make\n",
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    return g_stopSignal != 0 ? 128 + g_stopSignal : 0;
}

bool GameApp::EnterVersus(int32_t& saved, std::string& error) {
    LevelConfig* levels = LevelConfig::I();
    DataManager* data = DataManager::I();
    if (!levels || !data) {
        error = "the game did not come up";
        return false;
    }
    const std::vector<PVPLevelInfo>& versus = levels->PVPLevelInfos();
    auto it = std::find_if(versus.begin(), versus.end(),
                           [&](const PVPLevelInfo& info) { return info.Scene.name == _replay->scene; });
    if (it == versus.end()) {
        error = _options.replay + " is a versus round of " + _replay->scene + ", which this game does not have";
        return false;
    }
    GamePlayManager* manager = GamePlayManager::I();
    if (!manager) {
        error = "the game did not come up";
        return false;
    }
    // Only while the level loads: the save gets its own versus level back once it is up.
    saved = data->SaveData().PVPLevel;
    data->SaveData().PVPLevel = static_cast<int32_t>(it - versus.begin());
    manager->ReloadToPVPMode();
    return true;
}

bool GameApp::WriteReplay() {
    const FallRecorder* recorder = _recorder.Get();
    if (!recorder || recorder->LastFall().SampleCount() == 0) {
        std::fprintf(stderr, "bonefall: --replay-out: no fall ended in this run, so there is no replay to write\n");
        return false;
    }
    const eng::Replay& replay = recorder->LastFall();
    std::string error;
    if (!replay.Save(_options.replayOut, error)) {
        std::fprintf(stderr, "bonefall: --replay-out: %s\n", error.c_str());
        return false;
    }
    nlohmann::ordered_json line;
    line["replay"] = _options.replayOut;
    line["scene"] = replay.scene;
    line["seconds"] = std::round(replay.Length() * 10.0) / 10.0;
    line["bodies"] = replay.tracks.size();
    line["bytes"] = std::filesystem::file_size(_options.replayOut);
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    return true;
}

std::string GameApp::StateLine() const {
    nlohmann::ordered_json line;
    GameMaster* master = GameMaster::I();
    line["state"] = ToString(master ? master->TypeStateGame() : TypeStateGame::None);
    DataManager* data = DataManager::I();
    line["LEVEL"] = data ? data->SaveData().Level : 0;
    line["MONEY"] = data ? data->SaveData().Gem : 0;
    line["panels"] = nlohmann::json::array();
    if (UIManager* ui = UIManager::I())
        for (const std::string& name : ui->ActivePanelNames()) line["panels"].push_back(name);
    // The outside services' own screens (the consent form, an ad card) are panels too.
    if (ServiceOverlay* overlay = _runtime->GetWorld().FindFirstActive<ServiceOverlay>())
        for (const std::string& name : overlay->ActivePanelNames()) line["panels"].push_back(name);
    float scale = _runtime->GetClock().timeScale;
    if (std::floor(scale) == scale)
        line["timeScale"] = static_cast<int>(scale);
    else
        line["timeScale"] = scale;
    return line.dump();
}

int GameApp::RunDrawn() {
    using Clock = std::chrono::steady_clock;
    // Closing the window ends the run as a stop signal does: the runtime shuts down as usual.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Boot();
    eng::Runtime& runtime = *_runtime;
    const double fixedFrame = runtime.Options().frameTime;
    const bool realTime = !_options.headless;
    const bool wantShot = !_options.screenshot.empty();
    const double botLimit = 400.0 * _options.autoplay;
    // Offscreen, --run-seconds counts frames exactly as the headless run does.
    const double runFrames = _options.runSeconds >= 0 ? std::round(_options.runSeconds / fixedFrame) : -1;
    bool shotTaken = false;
    const bool wantSeries = !_options.screenshotsDir.empty();
    double nextInSeries = _options.screenshotsEvery;
    int seriesCount = 0;
    bool closed = false;
    int64_t frames = 0;
    Clock::time_point last = Clock::now();
    AutoPlayer* bot = _bot.Get();
    while (true) {
        if (bot && bot->Done()) break;
        if (g_stopSignal != 0) break;
        if (bot && runtime.GetClock().unscaledTime() >= botLimit - 1e-9) break;
        // As in the headless run, the bot's rounds, not --run-seconds, end a bot run.
        if (!bot && _options.runSeconds >= 0) {
            if (realTime ? runtime.GetClock().unscaledTime() >= _options.runSeconds - 1e-9
                         : static_cast<double>(frames) >= runFrames)
                break;
        } else if (!bot && wantShot && shotTaken && !wantSeries) {
            break;
        }
        // Once the first frame is up (and the run goes on), the clips are made beside the frames.
        if (frames > 0 && !_synthesis) StartSynthesis();
        if (!_window->PumpEvents(runtime)) {
            closed = true;
            break;
        }
        Clock::time_point start = Clock::now();
        double dt = fixedFrame;
        if (realTime && frames > 0) dt = std::chrono::duration<double>(start - last).count();
        last = start;
        _renderer->SetTarget(_window->DrawableWidth(), _window->DrawableHeight(), _window->GameArea());
        // With no display only the frames that are kept are drawn; in a window, every frame.
        // (One frame early as well, so rounding in the clock never leaves a kept frame undrawn.)
        if (!realTime) {
            double after = runtime.GetClock().unscaledTime() + 2.0 * dt;
            _renderer->drawing = (wantShot && !shotTaken && after >= _options.screenshotAt - 1e-9) ||
                                 (wantSeries && after >= nextInSeries - 1e-9);
        }
        runtime.Frame(dt);
        ++frames;
        // Read before the swap: afterwards the back buffer's content is undefined.
        if (wantShot && !shotTaken && runtime.GetClock().unscaledTime() >= _options.screenshotAt - 1e-9) {
            if (!TakeScreenshot(_options.screenshot)) return 1;
            shotTaken = true;
        }
        double now = runtime.GetClock().unscaledTime();
        if (wantSeries && now >= nextInSeries - 1e-9) {
            char name[32];
            std::snprintf(name, sizeof name, "bonefall-%04d.png", ++seriesCount);
            if (!TakeScreenshot((fs::path(_options.screenshotsDir) / name).string())) return 1;
            // One picture per frame at most, even when a slow frame passed several marks.
            const double every = _options.screenshotsEvery;
            nextInSeries = every * (std::floor((now + 1e-9) / every) + 1.0);
        }
        if (eng::Input::GetKeyDown(eng::Key::F12)) TakeKeyScreenshot();
        _window->Swap();
        if (realTime && !_window->Vsync()) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    if (bot && !closed && g_stopSignal != 0) return 128 + g_stopSignal;
    if (wantShot && !shotTaken && !closed && g_stopSignal == 0) {
        std::fprintf(stderr, "bonefall: the run ended at %.2f s, before the screenshot --at %.2f s\n",
                     runtime.GetClock().unscaledTime(), _options.screenshotAt);
        return 1;
    }
    if (bot && !bot->Done() && !closed && g_stopSignal == 0) {
        std::fprintf(stderr, "bonefall: the bot did not finish %d rounds in %.0f s\n", _options.autoplay, botLimit);
        return 1;
    }
    if (!bot) {
        std::printf("%s\n", StateLine().c_str());
        std::fflush(stdout);
    }
    return 0;
}

void GameApp::TakeKeyScreenshot() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Several presses in one second each keep their picture.
    fs::path path = fs::path(_dataDir) / (std::string("bonefall-") + stamp + ".png");
    std::error_code ec;
    for (int n = 2; fs::exists(path, ec); ++n)
        path = fs::path(_dataDir) / (std::string("bonefall-") + stamp + "-" + std::to_string(n) + ".png");
    // A failed picture is reported and the game goes on.
    TakeScreenshot(path.string());
}

bool GameApp::TakeScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!_renderer->ReadFrame(rgba, width, height) || !eng::PngFile::Write(path, rgba, width, height)) {
        std::fprintf(stderr, "bonefall: could not write the screenshot %s\n", path.c_str());
        return false;
    }
    nlohmann::ordered_json line;
    line["screenshot"] = path;
    line["width"] = width;
    line["height"] = height;
    line["seconds"] = std::round(_runtime->GetClock().unscaledTime() * 1000.0) / 1000.0;
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    return true;
}
