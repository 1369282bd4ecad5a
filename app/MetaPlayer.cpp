/*
 * Drives the lobby's screens by pressing their named buttons, waiting for a response, and
 * reporting what changed in the game's state. IE_BetweenRounds runs the daily, spin and shop
 * routines in turn; they open a panel, act in it and see it closed. AnswerBestDeal is instead a
 * plain call meant to be repeated, and keeps its count of asks between calls. Waits on a screen
 * also end at a deadline, so one that fails to respond delays the bot without stalling it.
 */
#include "app/MetaPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/ServiceHub.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game/flow/GameMaster.h"
#include "game/progression/DataManager.h"
#include "game/progression/PanelBestDeal.h"
#include "game/progression/PanelDailyReward.h"
#include "game/progression/PanelShop.h"
#include "game/progression/PanelSpin.h"
#include "game/progression/SkinConfig.h"
#include "game/ui/UIManager.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace {

// Long enough for any screen to answer a press; a step that takes longer is given up.
constexpr double kPatience = 15.0;
// Presses of a best deal's video button, half a second apart, before the offer is declined.
constexpr int kVideoAsks = 6;

// True means only that a click was sent, so callers check its effect themselves. A missing button
// and an unclickable one both give false, which lets a caller try a button without first checking
// that its panel is up.
bool Press(const std::string& name) {
    eng::Button* button = eng::UiQuery::FindButton(name);
    if (!button || !eng::UiQuery::IsClickable(*button)) return false;
    eng::UiQuery::Click(*button);
    return true;
}

bool Clickable(const std::string& name) {
    eng::Button* button = eng::UiQuery::FindButton(name);
    return button && eng::UiQuery::IsClickable(*button);
}

// Null when there is no UIManager, no such panel, or the panel is not active in the hierarchy.
// Callers ask again after a wait, since the panel may have closed meanwhile.
template <class T> T* Shown() {
    UIManager* ui = UIManager::I();
    T* panel = ui ? ui->GetPanel<T>() : nullptr;
    return panel && panel->Owner().ActiveInHierarchy() ? panel : nullptr;
}

// Returns a copy, so a snapshot taken before a press keeps its values while the save data changes.
std::vector<bool> Owned() {
    DataManager* data = DataManager::I();
    return data ? data->SaveData().SkinDatas : std::vector<bool>();
}

int64_t Money() { return GameMaster::I() ? GameMaster::I()->MONEY() : 0; }

// An ad card of the outside services covers the screen (the app-open one after the loading bar).
bool CardShowing() {
    eng::AdPresenter* presenter = eng::Runtime::Require().GetServices().adPresenter;
    return presenter && presenter->CardShowing();
}

// The first skin owned now and not before, or none.
const SkinInfo* NewSkin(const std::vector<bool>& before) {
    std::vector<bool> after = Owned();
    // An index past the end of the old list counts as not owned before: {1,0} followed by {1,0,1}
    // gives skin 2. If several are new, the lowest index wins.
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] && (i >= before.size() || !before[i]))
            return SkinConfig::I() ? SkinConfig::I()->Get(static_cast<int>(i)) : nullptr;
    return nullptr;
}

}  // namespace

// The text must hold a JSON object, and malformed text makes parse throw. Ordered JSON keeps
// insertion order, so "meta" leads the line: "buy" with {"price":200} becomes
// {"meta":"buy","price":200}.
void MetaPlayer::Line(const std::string& act, const std::string& json) {
    nlohmann::ordered_json line;
    line["meta"] = act;
    const nlohmann::ordered_json fields = nlohmann::ordered_json::parse(json);
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (report) report(line.dump());
}

eng::Routine MetaPlayer::IE_BetweenRounds() {
    // A card over the home screen goes first (the services' side of the bot closes it).
    const double deadline = eng::Time::time() + kPatience;
    co_await eng::WaitUntil([&] { return !CardShowing() || eng::Time::time() > deadline; });
    // A rate-us prompt over the home screen is put off first, as the rounds do.
    if (Press("RemindLater") || Press("RateClose")) co_await eng::WaitForSeconds(0.5f);
    // The shop comes last, so coins paid by the daily reward and the spin count towards what it
    // can afford.
    co_await IE_Daily();
    co_await IE_Spin();
    co_await IE_Shop();
}

eng::Routine MetaPlayer::IE_Daily() {
    if (!Press("DailyReward")) co_return;
    double deadline = eng::Time::time() + kPatience;
    co_await eng::WaitUntil([&] { return Shown<PanelDailyReward>() || eng::Time::time() > deadline; });
    co_await eng::WaitForSeconds(0.5f);
    PanelDailyReward* daily = Shown<PanelDailyReward>();
    if (!daily) co_return;
    const std::string claim = watchAds && Clickable("ClaimX2") ? "ClaimX2" : "Claim";
    if (daily->IsOpen() && Clickable(claim)) {
        // Day, ownership and money are read before the press, because the claim changes them and
        // the report is worked out from the difference.
        const int day = daily->CurrenDayReward();
        const std::vector<bool> before = Owned();
        const int64_t money = Money();
        Press(claim);
        deadline = eng::Time::time() + kPatience;
        // Ends when the panel closes, when it says there is no video, or at the deadline.
        co_await eng::WaitUntil([&] {
            return !Shown<PanelDailyReward>() || daily->NoVideoShown() || eng::Time::time() > deadline;
        });
        // No video to double it with: the plain claim, as a player would.
        if (Shown<PanelDailyReward>() && daily->NoVideoShown() && Press("Claim"))
            co_await eng::WaitUntil(
                [&] { return !Shown<PanelDailyReward>() || eng::Time::time() > deadline; });
        nlohmann::ordered_json line;
        // The day counts from zero in the panel and from one in the report, so 0 is written as 1.
        line["day"] = day + 1;
        if (const SkinInfo* skin = NewSkin(before)) {
            line["reward"] = "skin";
            line["skin"] = skin->Name;
        } else {
            line["reward"] = "coins";
            line["amount"] = Money() - money;
        }
        line["MONEY"] = Money();
        Line("daily", line.dump());
    } else {
        Press("DailyClose");
        co_await eng::WaitUntil([&] { return !Shown<PanelDailyReward>() || eng::Time::time() > deadline; });
    }
}

eng::Routine MetaPlayer::IE_Spin() {
    if (!Press("LuckySpin")) co_return;
    double deadline = eng::Time::time() + kPatience;
    co_await eng::WaitUntil([&] { return Shown<PanelSpin>() || eng::Time::time() > deadline; });
    co_await eng::WaitForSeconds(0.5f);
    PanelSpin* spin = Shown<PanelSpin>();
    if (!spin) co_return;
    if (Press("FreeSpin")) {
        const std::vector<bool> before = Owned();
        const int64_t money = Money();
        deadline = eng::Time::time() + kPatience;
        // The wheel must be seen turning first; otherwise the wait for it to stop could pass at
        // once, before the spin began. Both waits share one deadline.
        co_await eng::WaitUntil([&] { return spin->IsTurning() || eng::Time::time() > deadline; });
        const int slot = spin->IdReward();
        co_await eng::WaitUntil([&] { return !spin->IsTurning() || eng::Time::time() > deadline; });
        nlohmann::ordered_json line;
        line["slot"] = slot;
        if (const SkinInfo* skin = NewSkin(before)) {
            line["reward"] = "skin";
            line["skin"] = skin->Name;
            // The pop-up of the new skin goes away by itself.
            co_await eng::WaitForSeconds(2.1f);
        } else {
            line["reward"] = "coins";
            line["amount"] = Money() - money;
        }
        line["MONEY"] = Money();
        Line("spin", line.dump());
    }
    deadline = eng::Time::time() + kPatience;
    // Pressed again every quarter second until the panel is gone, because one press may come while
    // the button can't be clicked.
    while (Shown<PanelSpin>() && eng::Time::time() < deadline) {
        Press("SpinClose");
        co_await eng::WaitForSeconds(0.25f);
    }
}

eng::Routine MetaPlayer::IE_Shop() {
    SkinConfig* config = SkinConfig::I();
    if (!config) co_return;
    const SkinInfo* cheapest = nullptr;
    // Picks the cheapest locked skin sold for gold within the balance. The strict comparison keeps
    // the earlier one on a tie: with 250 coins and prices 300, 200, 200, the first at 200 is
    // taken.
    for (const SkinInfo& skin : config->SkinInfos())
        if (skin.IsUnlockByGold && !skin.IsUnlocked() && skin.GoldUnlock <= Money() &&
            (!cheapest || skin.GoldUnlock < cheapest->GoldUnlock))
            cheapest = &skin;
    if (!cheapest || !Press("Shop")) co_return;
    double deadline = eng::Time::time() + kPatience;
    co_await eng::WaitUntil([&] { return Shown<PanelShop>() || eng::Time::time() > deadline; });
    co_await eng::WaitForSeconds(0.5f);
    if (Press("Buy_" + cheapest->Name)) {
        co_await eng::WaitForSeconds(0.25f);
        // The purchase is reported only once the skin is really unlocked, and wearing it only once
        // the save data names it as selected.
        if (cheapest->IsUnlocked()) {
            nlohmann::ordered_json line;
            line["skin"] = cheapest->Name;
            line["price"] = cheapest->GoldUnlock;
            line["MONEY"] = Money();
            Line("buy", line.dump());
            if (Press("Select_" + cheapest->Name)) {
                co_await eng::WaitForSeconds(0.25f);
                DataManager* data = DataManager::I();
                if (data && data->SaveData().IDSkinSelected == static_cast<int>(cheapest->TypeSkin))
                    Line("wear", nlohmann::ordered_json{{"skin", cheapest->Name}}.dump());
            }
        }
    }
    deadline = eng::Time::time() + kPatience;
    while (Shown<PanelShop>() && eng::Time::time() < deadline) {
        Press("ShopClose");
        co_await eng::WaitForSeconds(0.25f);
    }
}

bool MetaPlayer::AnswerBestDeal() {
    PanelBestDeal* offer = Shown<PanelBestDeal>();
    if (!offer) return false;
    const SkinInfo* skin = offer->OfferedSkin();
    // A few asks for the video (one may still be loading); when none comes, the offer is declined.
    if (skin != _videoAskedFor) _videoAsks = 0;
    // Asks 0 to 5 press the video button; the seventh call for the same skin falls through to the
    // decline, as does an unclickable video button.
    if (watchAds && _videoAsks < kVideoAsks && Press("GetSkin")) {
        _videoAskedFor = skin;
        ++_videoAsks;
        // A press that neither unlocked the skin nor brought up a card is counted but not
        // reported, and the next call may ask again.
        const bool coming = (skin && skin->IsUnlocked()) || CardShowing();
        if (skin && coming)
            Line("bestdeal", nlohmann::ordered_json{{"skin", skin->Name}, {"taken", true}}.dump());
        return true;
    }
    if (Press("NoThanks")) {
        // Cleared so that a later offer of the same skin gets its full number of asks.
        _videoAskedFor = nullptr;
        _videoAsks = 0;
        if (skin && report) Line("bestdeal", nlohmann::ordered_json{{"skin", skin->Name}, {"taken", false}}.dump());
        return true;
    }
    return false;
}
