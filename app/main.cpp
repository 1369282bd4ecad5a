// bonefall: the game, and its headless driver for tests and demos.
#include "app/GameApp.h"

#include <CLI/CLI.hpp>
#include <cstdio>

int main(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"Bonefall: fall, break bones, win."};
    cli.add_flag("--headless", options.headless,
                 "no window: fixed 1/60 s frames as fast as the machine goes");
    cli.add_option("--data-dir", options.dataDir, "the persistent data folder (save file, preferences)");
    cli.add_option("--run-seconds", options.runSeconds,
                   "run this many seconds of frame time, print the state, exit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "seed of the game's random generator")
        ->each([&](const std::string&) { options.seedSet = true; });
    cli.add_option("--content-dir", options.contentDir,
                   "the content folder (default: found beside the program)");
    cli.add_option("--autoplay", options.autoplay, "the bot plays N rounds and prints a JSON line per round")
        ->check(CLI::PositiveNumber);
    cli.add_option("--cheat", options.cheat, "win or lose every round as soon as it is played")
        ->check(CLI::IsMember({"win", "lose"}));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "bonefall: %s\n", e.what());
        return 2;
    }

    if (!options.headless) {
        // The window arrives with the renderer.
        std::fprintf(stderr, "bonefall: no game window in this build yet; run headless, e.g. "
                             "./play --headless --autoplay 3\n");
        return 2;
    }

    GameApp app(options);
    std::string error;
    if (!app.Prepare(error)) {
        std::fprintf(stderr, "bonefall: %s\n", error.c_str());
        return 2;
    }
    return app.Run();
}
