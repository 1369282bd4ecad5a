#pragma once
// The bot's meta game between rounds, played through the real screens: it claims the daily reward
// when it is open, takes the free spin, buys the cheapest skin it can afford and wears it, and
// answers the best-deal offer. Each act reports one JSON line.
#include "engine/routine/Routine.h"

#include <functional>
#include <string>

class SkinInfo;

class MetaPlayer {
public:
    bool watchAds = false;
    std::function<void(const std::string&)> report;

    // On the home screen of a ready round, before play is pressed.
    eng::Routine IE_BetweenRounds();
    // On the best-deal offer: takes the skin for a video when videos are watched, else (or when no
    // video came) declines once the decline shows. True when a button was pressed.
    bool AnswerBestDeal();

private:
    eng::Routine IE_Daily();
    eng::Routine IE_Spin();
    eng::Routine IE_Shop();
    void Line(const std::string& act, const std::string& json);

    const SkinInfo* _videoAskedFor = nullptr;  // the offer whose video was asked for
    int _videoAsks = 0;                        // and how often
};
