#pragma once
// The built-in bot: plays rounds through the real screens, pressing buttons with injected pointer
// events, walking off the ledge and steering the fall with the joystick's keys, dragging the bonus
// runner toward the best doors, and reports one JSON line per round. Beside the rounds it answers the
// consent form and closes the ad cards the outside services put up; with watchAds it takes the
// rewarded videos of the result screens and closes their cards once the reward is earned.
#include "app/BotSteering.h"
#include "app/BotStyle.h"
#include "app/MetaPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/levels/CameraSight.h"

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

class GameMaster;
class PlayerController;

class AutoPlayer : public eng::Component {
public:
    int rounds = 1;
    BotStyle style = BotStyle::Steer;
    bool meta = false;           // plays the meta game between rounds, a line per act
    bool trace = false;          // a line every tenth of a second of a fall: where the body is
    bool watchAds = false;       // accepts rewarded videos and presses the multiply offers
    bool acceptConsent = false;  // the consent form's answer
    // > 0: every versusEvery-th round is entered through the home screen's versus button (a bonus
    // level's home screen has none: that round is played as it comes).
    int versusEvery = 0;
    // The longest (game time) any one step of a round may take before the bot gives the round up.
    double stepTimeout = 120.0;
    // Receives each round's line.
    std::function<void(const std::string&)> report;

    bool Done() const { return _done; }
    int Played() const { return _played; }

    void OnStart() override;

private:
    eng::Routine IE_Play();
    // Every frame, also while the consent form holds the game clock at 0.
    eng::Routine IE_Services();
    eng::Routine IE_Round();
    // Each gives up at `deadline` (game time), so a round that cannot end is reported as a timeout.
    eng::Routine IE_Fall(eng::Ref<GameMaster> master, double deadline);
    eng::Routine IE_Run(eng::Ref<GameMaster> master, double deadline);
    // Every drawn frame from the jump to the landing, whether the main camera sees the pelvis.
    eng::Routine IE_Sight(eng::Ref<GameMaster> master);
    // The joystick direction for this moment of a fall, as the style plays it.
    glm::vec2 FallDirection(const PlayerController& player);
    // Holds the joystick's keys for a direction (x right, y forward; each -1, 0 or 1).
    void HoldKeys(glm::vec2 direction);
    // From the home screen into the versus level, until its home screen is ready.
    eng::Routine IE_EnterVersus(double deadline);
    // Where the player is, for the line of a round given up: {"at": [x, y, z], "on": solid}.
    nlohmann::ordered_json WherePlayerIs() const;
    // Presses the first clickable button of that name; false if there is none.
    bool Press(const std::string& name);
    // A card of the outside services covers the screen.
    static bool AdShowing();

    BotSteering _steering;
    MetaPlayer _meta;
    glm::vec2 _randomWay{0.0f};
    double _randomUntil = 0.0;  // when the random style picks its next direction
    int _xRays = 0;             // X-ray break sequences seen this round
    CameraSight _sight;
    int _fallFrames = 0;    // drawn frames of this round's fall
    int _hiddenFrames = 0;  // of those, the ones in which level geometry hid the pelvis
    bool _done = false;
    int _played = 0;
};
