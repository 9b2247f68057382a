#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "base/Event.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace wrappers {

// The app's view of the native lifecycle, consent and identification modules: a facade over
// one platform implementation, made when it starts. It is initialized by the native consent
// module's first report, which releases everything that depends on it.
class ZellAppController : public core::QInitializeBase,
                          public IZellAppController,
                          public std::enable_shared_from_this<ZellAppController> {
protected:
    struct Tag {
        explicit Tag() = default;
    };

public:
    explicit ZellAppController(Tag) {}

    // Made and bound into the wrapper context under `IZellAppController` and its own class.
    template <class T = ZellAppController>
    static std::shared_ptr<T> Create();

    // Whether the app controller's log tag logs: never in this configuration.
    static bool IsLog() { return false; }
    // The bound app controller, if it is a T.
    template <class T>
    static std::shared_ptr<T> GetInstance();

    std::int32_t SessionNumber() override { return Info().SessionNumber(); }
    std::int32_t SessionNs() override { return Info().SessionNs(); }
    std::string Qaid() override { return Info().Qaid(); }
    std::string InstallationId() override { return Info().InstallationId(); }
    std::string AdvertisingId() override { return Info().AdvertisingId(); }
    core::DateTime InstallDate() override { return Info().InstallDate(); }

    std::string Quid() override { return Impl().Quid(); }
    void SetQuid(std::string_view quid) override { Impl().SetQuid(quid); }
    bool IsConsentAccepted() override { return Impl().IsConsentAccepted(); }
    void ShowPrivacyRights() override { Impl().ShowPrivacyRights(); }
    void ShowPrivacyPreferences() override { Impl().ShowPrivacyPreferences(); }
    ZellRegion GetRegion() override { return Impl().GetRegion(); }
    void ShowPrivacyPolicy() override { Impl().ShowPrivacyPolicy(); }
    void ShowTerms() override { Impl().ShowTerms(); }
    void SendEventWithConsentParams(std::string_view eventId) override { Impl().SendEventWithConsentParams(eventId); }
    void AppSettingsPressed() override { Impl().AppSettingsPressed(); }
    void AppSettingsAboutPressed() override { Impl().AppSettingsAboutPressed(); }
    ZellTrackingStatus GetTrackingStatus() override { return Impl().GetTrackingStatus(); }

protected:
    void OnInitialize() override;

    virtual std::shared_ptr<IZellAppControllerImpl> GetImplementation();
    virtual void OnContactSupport();
    virtual void OnAppStateChanged(ZellAppState state);
    virtual void OnSessionStateChanged(ZellSessionState sessionState);
    virtual void OnRemoveUserData(const RemoveUserDataCompletion& callback);
    virtual void OnConsentAccepted(bool accepted);
    virtual void OnQuidUpdated(const std::string& userid);

private:
    // Before `Initialize` there is no implementation: an invalid operation.
    IZellAppControllerImpl& Impl() const;
    IZellAppInfo& Info() const { return Impl(); }
    void SubscribeToEngine();

    std::shared_ptr<IZellAppControllerImpl> _implementation;
    std::vector<base::ScopedConnection> connections_;
    base::EventToken implInitializedToken_;
    base::ScopedConnection focusConnection_;
    base::ScopedConnection quittingConnection_;
};

template <class T>
std::shared_ptr<T> ZellAppController::Create() {
    auto controller = std::make_shared<T>(Tag{});
    WrapperContext::Bind<IZellAppController>(controller);
    return controller;
}

template <class T>
std::shared_ptr<T> ZellAppController::GetInstance() {
    return std::dynamic_pointer_cast<T>(WrapperContext::GetInstance<IZellAppController>());
}

}  // namespace wrappers
