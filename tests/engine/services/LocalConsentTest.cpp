// The local consent provider keeps the player's answer in the data folder: required until
// answered, then ads may be requested and the privacy options can change the answer.
#include "fixtures/TempDir.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Runtime.h"
#include "engine/services/ConsentPresenter.h"
#include "engine/services/LocalConsent.h"

#include <gtest/gtest.h>

namespace {

struct FakeForm : eng::ConsentPresenter {
    bool ShowConsentForm(eng::ConsentFormKind k, bool,
                         std::function<void(eng::ConsentChoice)> onChoice) override {
        kind = k;
        answer = std::move(onChoice);
        ++shown;
        return true;
    }
    bool FormShowing() const override { return static_cast<bool>(answer); }
    void Choose(eng::ConsentChoice choice) {
        auto a = std::move(answer);
        answer = nullptr;
        a(choice);
    }
    eng::ConsentFormKind kind = eng::ConsentFormKind::Consent;
    std::function<void(eng::ConsentChoice)> answer;
    int shown = 0;
};

struct Launch {
    explicit Launch(const std::string& path) {
        runtime.GetServices().consentPresenter = &form;
        consent = std::make_unique<eng::LocalConsent>(runtime.GetServices(), path);
    }
    ~Launch() { runtime.GetServices().consentPresenter = nullptr; }
    eng::FormError Update() {
        eng::FormError result = std::string("no answer");
        consent->Update({}, [&](eng::FormError e) { result = e; });
        runtime.RunFrames(1);
        return result;
    }
    eng::Runtime runtime;
    FakeForm form;
    std::unique_ptr<eng::LocalConsent> consent;
};

TEST(LocalConsentTest, TheFormIsRequiredOnceAndTheAnswerIsKept) {
    TempDir data;
    std::string path = data.File("consent.json");
    {
        Launch first(path);
        EXPECT_FALSE(first.consent->CanRequestAds());
        EXPECT_FALSE(first.Update());
        EXPECT_EQ(first.consent->Status(), eng::ConsentStatus::Required);
        EXPECT_EQ(first.consent->PrivacyOptionsRequirement(), eng::PrivacyOptionsRequirementStatus::Required);
        eng::FormError done = std::string("not yet");
        first.consent->LoadAndShowConsentFormIfRequired([&](eng::FormError e) { done = e; });
        ASSERT_TRUE(first.form.FormShowing());
        first.form.Choose(eng::ConsentChoice::Declined);
        EXPECT_FALSE(done);
        EXPECT_EQ(first.consent->Status(), eng::ConsentStatus::Obtained);
        EXPECT_TRUE(first.consent->CanRequestAds()) << "declined still means non-personalised ads";
    }
    Launch second(path);
    EXPECT_TRUE(second.consent->CanRequestAds()) << "known from the earlier launch before any update";
    EXPECT_EQ(second.consent->StoredChoice(), 0);
    second.Update();
    EXPECT_EQ(second.consent->Status(), eng::ConsentStatus::Obtained);
    second.consent->LoadAndShowConsentFormIfRequired(nullptr);
    second.runtime.RunFrames(1);
    EXPECT_EQ(second.form.shown, 0);

    // The privacy options change the answer.
    second.consent->ShowPrivacyOptionsForm(nullptr);
    ASSERT_TRUE(second.form.FormShowing());
    EXPECT_EQ(second.form.kind, eng::ConsentFormKind::PrivacyOptions);
    second.form.Choose(eng::ConsentChoice::Accepted);
    EXPECT_EQ(eng::LocalConsent::ParseChoice([&] {
                  std::string text;
                  eng::ReadWholeFile(path, text);
                  return text;
              }()),
              1);
}

TEST(LocalConsentTest, AnUnreadableKeptAnswerAsksAgain) {
    TempDir data;
    for (const char* text : {"", "{", "[]", R"({"choice":"maybe"})", R"({"choice":1})"}) {
        ASSERT_TRUE(eng::WriteFileAtomic(data.File("consent.json"), text));
        Launch launch(data.File("consent.json"));
        EXPECT_FALSE(launch.consent->CanRequestAds()) << text;
    }
}

TEST(LocalConsentTest, ResetForgetsTheAnswer) {
    TempDir data;
    Launch launch(data.File("consent.json"));
    launch.Update();
    launch.consent->LoadAndShowConsentFormIfRequired(nullptr);
    launch.form.Choose(eng::ConsentChoice::Accepted);
    ASSERT_TRUE(launch.consent->CanRequestAds());
    launch.consent->Reset();
    EXPECT_FALSE(launch.consent->CanRequestAds());
    std::string text;
    EXPECT_FALSE(eng::ReadWholeFile(data.File("consent.json"), text));
}

}  // namespace
