#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/core/Extensions/SystemStringExt.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

namespace wrappers {

// The app controller's native side: the consent, lifecycle and identification modules. It is
// initialized by the consent module's first report.
//
// Threads: consent, contact support, delete user data, foreground, started and merged are handed
// to the main thread and raised there; background, may_stop and stopped are raised at once on
// the native callback thread, before the message handler returns.
class ZellAppControllerAndroid : public core::QInitializeBase,
                                 public IZellAppControllerImpl,
                                 public std::enable_shared_from_this<ZellAppControllerAndroid> {
public:
    // The consent module's methods, by their Java names.
    enum class Methods : std::int32_t {
        ConsentInit = 0,
        SubscribeOnConsentChanges = 1,
        HasConsent = 2,
        ShowPrivacySettings = 3,
        ShowPrivacyPolicy = 4,
        ShowTerms = 5,
        SendEventWithConsentParams = 6,
        SubscribeOnDeleteUserData = 7,
        DeleteUserDataFinished = 8,
        ShowPrivacyPreferences = 9,
        GetApplies = 10,
    };
    enum class LifeCycleMethods : std::int32_t { LifecycleInit = 0, GetCurrentSessionId = 1, GetCurrentSessionNs = 2 };
    enum class IdMethods : std::int32_t {
        GetQuid = 0,
        SetQuid = 1,
        GetZellAppId = 2,
        GetInstallationId = 3,
        GetAdvertisingId = 4,
    };
    // The message names it acts on.
    enum class Callbacks : std::int32_t {
        QConsent = 0,
        QLApplicationStateChanged = 1,
        QLSessionStateChanged = 2,
        QContactSupport = 3,
        QDeleteUserData = 4,
        WrapperApplicationStateChanged = 5,
    };
    static std::string_view ToString(Callbacks callback) noexcept;

    static constexpr std::string_view LogTag = "[app]";
    // A message text larger than this is not read.
    static constexpr std::size_t MaxNativeText = 64 * 1024;

    std::int32_t SessionNumber() override;
    std::int32_t SessionNs() override;
    std::string Qaid() override;
    std::string InstallationId() override;
    std::string AdvertisingId() override;
    // The native answer in milliseconds since 1970 (UTC); -1 gives the creation time of the
    // app's persistent folder, in local time.
    core::DateTime InstallDate() override;

    std::string Quid() override;
    void SetQuid(std::string_view quid) override;
    bool IsConsentAccepted() override;
    void ShowPrivacyRights() override;
    void ShowPrivacyPreferences() override;
    ZellRegion GetRegion() override;
    void ShowPrivacyPolicy() override;
    void ShowTerms() override;
    void SendEventWithConsentParams(std::string_view eventId) override;
    void AppSettingsPressed() override {}
    void AppSettingsAboutPressed() override {}
    ZellTrackingStatus GetTrackingStatus() override { return ZellTrackingStatus::not_determined; }

    // The dispatcher's listener (native callback thread).
    void OnMessage(std::string_view message, std::string_view data);

protected:
    void OnInitialize() override;

private:
    void RegisterListener();
    void OnConsent(bool consent);
    void OnDeleteUserData();

    ZellMessageListener listener_;
};

}  // namespace wrappers

// The Java method names, as the members are declared.
template <>
struct core::EnumValues<wrappers::ZellAppControllerAndroid::Methods> {
    using M = wrappers::ZellAppControllerAndroid::Methods;
    static constexpr std::array values{M::ConsentInit,
                                       M::SubscribeOnConsentChanges,
                                       M::HasConsent,
                                       M::ShowPrivacySettings,
                                       M::ShowPrivacyPolicy,
                                       M::ShowTerms,
                                       M::SendEventWithConsentParams,
                                       M::SubscribeOnDeleteUserData,
                                       M::DeleteUserDataFinished,
                                       M::ShowPrivacyPreferences,
                                       M::GetApplies};
};
template <>
struct core::EnumNames<wrappers::ZellAppControllerAndroid::Methods> {
    static constexpr std::array<std::string_view, 11> names{"ConsentInit",
                                                            "SubscribeOnConsentChanges",
                                                            "HasConsent",
                                                            "ShowPrivacySettings",
                                                            "ShowPrivacyPolicy",
                                                            "ShowTerms",
                                                            "SendEventWithConsentParams",
                                                            "SubscribeOnDeleteUserData",
                                                            "DeleteUserDataFinished",
                                                            "ShowPrivacyPreferences",
                                                            "GetApplies"};
};
template <>
struct core::EnumValues<wrappers::ZellAppControllerAndroid::LifeCycleMethods> {
    using M = wrappers::ZellAppControllerAndroid::LifeCycleMethods;
    static constexpr std::array values{M::LifecycleInit, M::GetCurrentSessionId, M::GetCurrentSessionNs};
};
template <>
struct core::EnumNames<wrappers::ZellAppControllerAndroid::LifeCycleMethods> {
    static constexpr std::array<std::string_view, 3> names{"LifecycleInit", "GetCurrentSessionId",
                                                           "GetCurrentSessionNs"};
};
template <>
struct core::EnumValues<wrappers::ZellAppControllerAndroid::IdMethods> {
    using M = wrappers::ZellAppControllerAndroid::IdMethods;
    static constexpr std::array values{M::GetQuid, M::SetQuid, M::GetZellAppId, M::GetInstallationId,
                                       M::GetAdvertisingId};
};
template <>
struct core::EnumNames<wrappers::ZellAppControllerAndroid::IdMethods> {
    static constexpr std::array<std::string_view, 5> names{"GetQuid", "SetQuid", "GetZellAppId", "GetInstallationId",
                                                           "GetAdvertisingId"};
};
