#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "modules/core/Time/DateTime.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace wrappers::testing {

// An app controller that answers what the test sets: the user id and the install date; the
// rest answer fixed values and do nothing. Initialized from the start. Thread-safe.
class FakeZellAppController final : public IZellAppController {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}

    std::string Quid() override {
        std::lock_guard lock(mutex_);
        return quid_;
    }
    // Also raises `QuidUpdated`, as the native side does.
    void SetQuid(std::string_view quid) override {
        {
            std::lock_guard lock(mutex_);
            quid_ = quid;
        }
        QuidUpdated.Raise(std::string(quid));
    }
    core::DateTime InstallDate() override {
        std::lock_guard lock(mutex_);
        return installDate_;
    }
    void SetInstallDate(const core::DateTime& date) {
        std::lock_guard lock(mutex_);
        installDate_ = date;
    }

    // Raises the personal-data deletion as the native side does; true when every handler
    // called back.
    bool RequestRemoveUserData() {
        int finished = 0;
        const std::size_t handlers = RemoveUserData.Count();
        RemoveUserData.Raise(RemoveUserDataCompletion([&finished] { ++finished; }));
        return static_cast<std::size_t>(finished) == handlers;
    }

    std::int32_t SessionNumber() override { return 1; }
    std::int32_t SessionNs() override { return 1; }
    std::string Qaid() override { return "qaid"; }
    std::string InstallationId() override { return "installation"; }
    std::string AdvertisingId() override { return {}; }
    bool IsConsentAccepted() override { return true; }
    void ShowPrivacyRights() override {}
    void ShowPrivacyPreferences() override {}
    ZellRegion GetRegion() override { return ZellRegion::Other; }
    void ShowPrivacyPolicy() override {}
    void ShowTerms() override {}
    void SendEventWithConsentParams(std::string_view) override {}
    void AppSettingsPressed() override {}
    void AppSettingsAboutPressed() override {}
    ZellTrackingStatus GetTrackingStatus() override { return ZellTrackingStatus::authorized; }

private:
    std::mutex mutex_;
    std::string quid_ = "quid-1";
    core::DateTime installDate_ = core::DateTime::FromFields(2026, 2, 14, 9, 30, 0, 0, core::DateTimeKind::Utc);
};

}  // namespace wrappers::testing
