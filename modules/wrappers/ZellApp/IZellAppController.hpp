#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.hpp"
#include "modules/core/DI/IQInitialize.hpp"
#include "modules/core/Time/DateTime.hpp"

namespace wrappers {

enum class ZellAppState : std::int32_t { background = 0, foreground = 1 };
enum class ZellSessionState : std::int32_t { started = 0, merged = 1, may_stop = 2, stopped = 3 };
// The user's privacy region.
enum class ZellRegion : std::int32_t { Other = 0, EU = 1, US_CA = 2 };
enum class ZellTrackingStatus : std::int32_t { not_determined = 0, authorized = 1, denied = 2, restricted = 3 };

std::string_view ToString(ZellAppState state) noexcept;
std::string_view ToString(ZellSessionState state) noexcept;
// The member named exactly `name` (case counts), or none.
std::optional<ZellAppState> ParseZellAppState(std::string_view name) noexcept;
std::optional<ZellSessionState> ParseZellSessionState(std::string_view name) noexcept;

// The handler clears its own personal data and then calls the completion exactly once.
using RemoveUserDataCompletion = std::function<void()>;

// What the app knows of itself and its session from the native side. Each read is a native call.
class IZellAppInfo : public virtual base::Object {
public:
    // may_stop and stopped are raised on the native callback thread: handlers must be safe
    // there. started and merged are raised on the main thread.
    base::SharedEvent<ZellSessionState> SessionStateChanged;

    virtual std::int32_t SessionNumber() = 0;
    virtual std::int32_t SessionNs() = 0;
    virtual std::string Qaid() = 0;
    virtual std::string InstallationId() = 0;
    virtual std::string AdvertisingId() = 0;
    virtual core::DateTime InstallDate() = 0;
};

// The native side of the app controller: consent, app and session states, identifiers.
class IZellAppControllerImpl : public virtual IZellAppInfo, public virtual core::IQInitialize {
public:
    // Main thread (the consent message is handed over before it is handled).
    base::SharedEvent<bool> ConsentAccepted;
    base::SharedEvent<> ConsentShown;
    // background on the native callback thread, foreground on the main thread.
    base::SharedEvent<ZellAppState> AppStateChanged;
    base::SharedEvent<const std::string&> QuidUpdated;
    base::SharedEvent<> ContactSupport;
    base::SharedEvent<const RemoveUserDataCompletion&> RemoveUserData;

    virtual std::string Quid() = 0;
    virtual void SetQuid(std::string_view quid) = 0;
    virtual bool IsConsentAccepted() = 0;
    virtual void ShowPrivacyRights() = 0;
    virtual void ShowPrivacyPreferences() = 0;
    virtual ZellRegion GetRegion() = 0;
    virtual void ShowPrivacyPolicy() = 0;
    virtual void ShowTerms() = 0;
    virtual void SendEventWithConsentParams(std::string_view eventId) = 0;
    virtual void AppSettingsPressed() = 0;
    virtual void AppSettingsAboutPressed() = 0;
    virtual ZellTrackingStatus GetTrackingStatus() = 0;
};

// The app controller the app binds; initialized by the native consent module's first report.
class IZellAppController : public virtual IZellAppControllerImpl {
public:
    // The engine window's focus (main thread).
    base::SharedEvent<bool> EngineFocusChanged;
};

}  // namespace wrappers
