/*
 * Keeps the time left in seconds, takes the frame time off it on each update and rewrites the
 * label through FormatTime. The clock runs on even when no label is assigned.
 */
#include "game/ui/Countdown.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string Countdown::FormatTime(float seconds) {
    // The last frame may take the clock slightly below zero; that still reads 00:00.
    double s = std::max(0.0, static_cast<double>(seconds));
    // 3725 seconds give 1 hour and floor(125 / 60) = 2 minutes, so "01:02"; anything under a
    // minute reads "00:00". Hours do not wrap at 24, so 90000 seconds read "25:00".
    auto hours = static_cast<long long>(std::floor(s / 3600.0));
    auto minutes = static_cast<long long>(std::floor(std::fmod(s, 3600.0) / 60.0));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", hours, minutes);
    return buffer;
}

void Countdown::OnStart() { remainingTime = totalTimeInMinutes * 60.0f; }

void Countdown::OnUpdate() {
    // The step that crosses zero may leave a small negative value for one frame; the next update
    // sets it to exactly 0.
    if (remainingTime > 0.0f)
        remainingTime -= eng::Time::deltaTime();
    else
        remainingTime = 0.0f;
    if (eng::Text* label = timerText.Get()) label->text = FormatTime(remainingTime);
}
