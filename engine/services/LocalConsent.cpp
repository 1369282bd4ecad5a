/*
 * Answers every consent question from one stored choice, read from a file at construction. Update
 * turns that choice and the region into a status and a privacy requirement; until it has run,
 * neither form is shown. Both forms go through the hub's presenter, and a given answer ends in
 * Store, which changes memory first and then the file. Outcomes that need no form are posted to
 * the hub's dispatcher instead of being called on the spot.
 */
#include "engine/services/LocalConsent.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Logger.h"
#include "engine/services/ConsentPresenter.h"
#include "engine/services/ServiceHub.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace eng {

namespace {

constexpr double kUpdateSeconds = 0.0;  // the answer is on this device: no round trip

}  // namespace

// Parsing runs without exceptions: broken text gives a value that is no object and so ends in -1,
// like a missing or non-string choice. {"choice":"declined"} gives 0, while "Accepted" with a
// capital gives -1.
int LocalConsent::ParseChoice(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return -1;
    auto it = json.find("choice");
    if (it == json.end() || !it->is_string()) return -1;
    if (*it == "accepted") return 1;
    if (*it == "declined") return 0;
    return -1;
}

LocalConsent::LocalConsent(ServiceHub& hub, std::string path, bool inConsentRegion)
    : _hub(hub), _path(std::move(path)), _inRegion(inConsentRegion) {
    std::string text, why;
    std::error_code ec;
    // A missing file is an ordinary first launch and passes silently. symlink_status does not
    // follow links, so a link with a lost target still goes on to the read and its warning.
    if (_path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(_path, ec))) return;
    if (ReadWholeFile(_path, text, &why)) {
        _choice = ParseChoice(text);
        if (_choice < 0) Logger::Warning("The stored consent could not be read; it will be asked again");
        return;
    }
    std::string aside = SetAside(_path);
    Logger::Warning("The stored consent " + _path + " could not be read (" + why + "); " +
                    (aside.empty() ? "" : "kept as " + aside + "; ") + "it will be asked again");
}

bool LocalConsent::CanRequestAds() const {
    // As the consent SDK does, the answer of an earlier launch counts before this launch's update.
    if (!_inRegion) return _updated;
    // A declined answer (0) counts as well: what matters is that the player has answered.
    return _choice >= 0;
}

void LocalConsent::Update(const ConsentRequestParameters& parameters, std::function<void(FormError)> onDone) {
    // Worked out on a copy; the members change together in the posted task. A debug geography then
    // stays as the region for later updates that set none.
    bool inRegion = _inRegion;
    if (parameters.debugGeography == DebugGeography::EEA) inRegion = true;
    if (parameters.debugGeography == DebugGeography::NotEEA) inRegion = false;
    _hub.Dispatcher().Post(
        [this, inRegion, onDone = std::move(onDone)] {
            _updated = true;
            _inRegion = inRegion;
            if (!inRegion) {
                _status = ConsentStatus::NotRequired;
                _privacy = PrivacyOptionsRequirementStatus::NotRequired;
            } else {
                _status = _choice >= 0 ? ConsentStatus::Obtained : ConsentStatus::Required;
                _privacy = PrivacyOptionsRequirementStatus::Required;
            }
            // Called last, so the callback already sees the new status.
            if (onDone) onDone(std::nullopt);
        },
        kUpdateSeconds);
}

void LocalConsent::LoadAndShowConsentFormIfRequired(std::function<void(FormError)> onDone) {
    // Unknown lands here too: before Update has run, the caller gets no error and no form.
    if (_status != ConsentStatus::Required) {
        _hub.Dispatcher().Post([onDone = std::move(onDone)] {
            if (onDone) onDone(std::nullopt);
        });
        return;
    }
    ConsentPresenter* presenter = _hub.consentPresenter;
    // `onDone` is copied, not moved, because the fallback below needs it when the form cannot be
    // shown.
    auto answer = [this, onDone](ConsentChoice choice) {
        if (choice != ConsentChoice::Unchanged) Store(choice == ConsentChoice::Accepted);
        if (onDone)
            onDone(_choice >= 0 ? FormError() : FormError("The consent form was closed without an answer."));
    };
    if (!presenter || !presenter->ShowConsentForm(ConsentFormKind::Consent, false, answer)) {
        _hub.Dispatcher().Post([onDone] {
            if (onDone) onDone(std::string("The consent form could not be shown."));
        });
    }
}

void LocalConsent::ShowPrivacyOptionsForm(std::function<void(FormError)> onDone) {
    ConsentPresenter* presenter = _hub.consentPresenter;
    if (_privacy != PrivacyOptionsRequirementStatus::Required || !presenter) {
        _hub.Dispatcher().Post([onDone = std::move(onDone)] {
            if (onDone) onDone(std::string("Privacy options are not required for this user."));
        });
        return;
    }
    // Unlike the required form, closing this one without a change is no error.
    auto answer = [this, onDone](ConsentChoice choice) {
        if (choice != ConsentChoice::Unchanged) Store(choice == ConsentChoice::Accepted);
        if (onDone) onDone(std::nullopt);
    };
    // Declined and unanswered both go in as false.
    if (!presenter->ShowConsentForm(ConsentFormKind::PrivacyOptions, _choice == 1, answer)) {
        _hub.Dispatcher().Post([onDone] {
            if (onDone) onDone(std::string("A form is already open."));
        });
    }
}

void LocalConsent::Store(bool accepted) {
    // Memory comes first, so a failed write still leaves the answer valid for this run. The words
    // written below must match those ParseChoice looks for.
    _choice = accepted ? 1 : 0;
    _status = ConsentStatus::Obtained;
    if (_path.empty()) return;
    nlohmann::ordered_json record;
    record["choice"] = accepted ? "accepted" : "declined";
    record["time"] = static_cast<int64_t>(std::time(nullptr));
    std::string why;
    if (!WriteFileAtomic(_path, record.dump(), &why))
        Logger::Error("The consent answer could not be kept: " + why);
}

void LocalConsent::Reset() {
    _choice = -1;
    _updated = false;
    _status = ConsentStatus::Unknown;
    _privacy = PrivacyOptionsRequirementStatus::Unknown;
    // Without this the old answer would be back at the next launch.
    if (!_path.empty()) std::remove(_path.c_str());
}

}  // namespace eng
