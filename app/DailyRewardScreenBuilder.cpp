/*
 * Builds the daily-reward panel from the calendar: a card for each day in centred rows, then the
 * claim, double-claim and close buttons. Each day adds one entry to the panel's reward data and
 * one to its list of day widgets, in the same order, so an index means the same day in both.
 * Whether a rewarded callback was given decides which claim buttons are on show and where.
 */
#include "app/DailyRewardScreenBuilder.h"

#include "app/Icons.h"
#include "app/MetaScreenKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/MetaTables.h"
#include "game/progression/PanelDailyReward.h"
#include "game/progression/UIItemDailyReward.h"

#include <algorithm>

using namespace ScreenKit;
using namespace MetaScreenKit;

namespace {

const glm::vec4 kToday{1.0f, 0.80f, 0.20f, 1.0f};

// Builds one day's card and hands the item script the parts that change with the day's state.
// Parts are added from back to front: the highlight frame, 18 units larger than the card so that 9
// show on each side, then the card and its contents, then the dark veil and tick of a taken day.
// The day counts from zero, its caption from one.
UIItemDailyReward* BuildDay(eng::SceneObject& card, int day, glm::vec2 size, glm::vec2 position) {
    eng::SceneObject* holder = Child(card, "Day" + std::to_string(day + 1));
    Place(*holder, size, position);
    auto* item = holder->AddComponent<UIItemDailyReward>();
    eng::Image* today = Icon(*holder, "Today", "frame_today", size + glm::vec2(18, 18), {0, 0}, kToday);
    item->_objectCurrentDay = &today->Owner();
    Icon(*holder, "Card", "card", size, {0, 0}, {1, 1, 1, 1});
    eng::Text* title = Label(*holder, "Title", "DAY " + std::to_string(day + 1), 34, {size.x, 50}, {0, size.y * 0.5f - 34});
    title->color = kInk;
    title->outlineWidth = 0.0f;
    title->shadow = false;
    item->_icon = Icon(*holder, "Icon", "coin", {110, 110}, {0, 4});
    eng::Text* reward = Label(*holder, "Reward", "+0", 40, {size.x, 56}, {0, -size.y * 0.5f + 36});
    reward->color = kInk;
    reward->outlineWidth = 0.0f;
    reward->shadow = false;
    item->_tmpReward = reward;
    item->_BGCheckmark = &Icon(*holder, "Taken", "card", size, {0, 0}, {0, 0, 0, 0.45f})->Owner();
    item->_objectCheckmark = &Icon(*holder, "Tick", "tick", {100, 100}, {0, 4}, kGreen)->Owner();
    return item;
}

}  // namespace

void DailyRewardScreenBuilder::Build(eng::SceneObject& uiRoot, const DailyCalendar& calendar,
                                     const ShowRewarded& rewarded) {
    auto* daily = Panel<PanelDailyReward>(uiRoot, "PanelDailyReward");
    daily->_showRewarded = rewarded;
    eng::SceneObject& card = Card(*daily, "DAILY REWARD", {1000, 1060}, {0, 0}, kOrange);
    const glm::vec2 size{210, 250};
    const int days = static_cast<int>(calendar.days.size());
    for (int i = 0; i < days; ++i) {
        DailyRewardInfo info;
        // Zero-based like the loop index; only the caption adds one.
        info.Day = i;
        info.Count = calendar.days[i].count;
        info.Icon = calendar.days[i].icon;
        info.Type = calendar.days[i].type;
        daily->_dailyRewardInfos.push_back(info);
        // Four to a row; the last row is centred.
        const int row = i / 4, column = i % 4;
        // With 7 days the second row holds 3, placed at x -230, 0 and 230, while a full row runs
        // -345, -115, 115, 345.
        const int inRow = std::min(4, days - row * 4);
        const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * 230.0f;
        // Rows sit at 250 and -30. A third would land at -310, level with the claim buttons at
        // -340, so the layout has room for eight days.
        const float y = 250.0f - 280.0f * static_cast<float>(row);
        daily->_uIItemDailyRewards.emplace_back(BuildDay(card, i, size, {x, y}));
    }
    eng::Button* claim = LabelButton(card, "Claim", "CLAIM", {400, 140}, {-228, -340}, kGreen,
                                     [daily] { daily->ReceiveReward(1); });
    daily->_btnClaims = claim;
    // The video is the answer to this press: no click.
    eng::Button* twice = &Silence(*LabelButton(card, "ClaimX2", "CLAIM x2", {430, 140}, {228, -340}, kOrange,
                                               [daily] { daily->ReceiveX2(); }, {0.5f, 0.5f}, Icons::Video));
    daily->_btnClaimsx2 = twice;
    eng::Text* noVideo = Label(card, "NoVideo", "NO VIDEO RIGHT NOW", 44, {900, 60}, {0, -290});
    // Starts hidden; the panel gets the text below so that it can reach it later.
    noVideo->Owner().SetActive(false);
    daily->_tmpNoVideo = noVideo;
    // Without a callback there is no video to offer, so the doubling button is hidden and the
    // plain claim moves from x -228 to the middle.
    twice->Owner().SetActive(static_cast<bool>(rewarded));
    if (!rewarded) eng::RectTransform::Of(claim->Owner()).SetAnchoredPosition({0, -340});
    // On the card's top-right corner, clear of the ribbon's caption.
    eng::Button* close =
        IconButton(card, "DailyClose", Icons::Close, 110, {445, 475}, kRed, [daily] { daily->Close_OnClick(); });
    Modal(*daily, close);
    MainButton(*claim);
}
