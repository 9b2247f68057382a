/*
 * Stands in for the app's native side with constant answers, apart from the install date, which a
 * test may change. Removing user data raises the inherited event and counts completions, so a
 * handler that forgets to report back is noticed.
 */
#pragma once

// An app controller that answers from fields the test sets, and lets the test raise the
// personal-data deletion as the native side would.

#include <cstdint>
#include <string>
#include <string_view>

#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace gametest {

class FakeAppController final : public core::QInitializeBase, public wrappers::IZellAppController {
public:
    core::DateTime installDate = core::DateTime::FromFields(2024, 5, 17, 9, 30, 0, 0, core::DateTimeKind::Utc);

    // Raises the request and reports whether every handler called back.
    bool RequestRemoveUserData() {
        // Completions are compared with the handlers counted before the raise: with two handlers
        // and one completion the result is false, and with no handlers it is true. The callback
        // refers to this local, so handlers must call it before Raise returns.
        int finished = 0;
        const std::size_t handlers = RemoveUserData.Count();
        RemoveUserData.Raise(wrappers::RemoveUserDataCompletion([&finished] { ++finished; }));
        return static_cast<std::size_t>(finished) == handlers;
    }

    std::int32_t SessionNumber() override { return 1; }
    std::int32_t SessionNs() override { return 1; }
    std::string Qaid() override { return "qaid"; }
    std::string InstallationId() override { return "installation"; }
    std::string AdvertisingId() override { return "advertising"; }
    core::DateTime InstallDate() override { return installDate; }
    std::string Quid() override { return "quid"; }
    void SetQuid(std::string_view) override {}
    bool IsConsentAccepted() override { return true; }
    void ShowPrivacyRights() override {}
    void ShowPrivacyPreferences() override {}
    wrappers::ZellRegion GetRegion() override { return wrappers::ZellRegion::Other; }
    void ShowPrivacyPolicy() override {}
    void ShowTerms() override {}
    void SendEventWithConsentParams(std::string_view) override {}
    void AppSettingsPressed() override {}
    void AppSettingsAboutPressed() override {}
    wrappers::ZellTrackingStatus GetTrackingStatus() override { return wrappers::ZellTrackingStatus::authorized; }

protected:
    // Initialization finishes within the call, so a test need not wait for it.
    void OnInitialize() override { SetInitialized(); }
};

}  // namespace gametest
