#pragma once

#include <memory>

#include "base/Event.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace wrappers {

// The device utilities the app binds as `IZellUtils`: a facade over one platform
// implementation, made when it is initialized. It binds itself into the wrapper context when it
// is made.
class ZellUtils : public IZellUtils, public std::enable_shared_from_this<ZellUtils> {
public:
    static constexpr std::string_view LogTag = "[utils]";

protected:
    struct Tag {
        explicit Tag() = default;
    };

public:
    explicit ZellUtils(Tag) {}

    // Made and bound in one step, as the facade must be owned before it binds itself. A
    // subclass (with a constructor taking the tag) is bound under its own class too.
    template <class T = ZellUtils>
    static std::shared_ptr<T> Create() {
        auto utils = std::make_shared<T>(Tag{});
        WrapperContext::Bind<IZellUtils>(utils);
        return utils;
    }

    bool IsInitialized() const override { return implementation_ && implementation_->IsInitialized(); }
    // Makes the implementation, forwards its events as this facade's own, and starts it; nothing
    // when already initialized.
    void Initialize() override;

    bool IsStatusBarShowLastInvoke() const override { return Impl().IsStatusBarShowLastInvoke(); }
    StatusBarStyle StatusBar() const override { return Impl().StatusBar(); }
    // `Default` is ignored.
    void SetStatusBar(StatusBarStyle style) override;
    std::string GetRemoteNotificationsToken() override { return Impl().GetRemoteNotificationsToken(); }
    bool ShowRateDialog(std::int32_t delayMilliseconds) override { return Impl().ShowRateDialog(delayMilliseconds); }
    void ShowStatusBar() override { Impl().ShowStatusBar(); }
    void HideStatusBar() override { Impl().HideStatusBar(); }
    void SetActiveScreenToModule(std::string_view screenId, bool toLowerCase) override {
        Impl().SetActiveScreenToModule(screenId, toLowerCase);
    }
    bool IsHapticSupported() override { return Impl().IsHapticSupported(); }
    void Haptic(HapticType hType) override { Impl().Haptic(hType); }
    std::int64_t SecondsFromLastAnr() override { return Impl().SecondsFromLastAnr(); }
    std::int64_t SecondsFromLastFreezing() override { return Impl().SecondsFromLastFreezing(); }
    std::int64_t SecondsFromLastCrash() override { return Impl().SecondsFromLastCrash(); }
    std::vector<Language> GetDevicePreferredLanguages() override { return Impl().GetDevicePreferredLanguages(); }
    void RequestPermissionForNotifications() override { Impl().RequestPermissionForNotifications(); }
    void RegisterForRemoteNotifications() override { Impl().RegisterForRemoteNotifications(); }
    std::pair<std::int32_t, std::int32_t> GetScreenSizePoints() override { return Impl().GetScreenSizePoints(); }
    void ShareImage(std::string_view imagePath, ViewportVector offset, ViewportVector size) override {
        Impl().ShareImage(imagePath, offset, size);
    }
    std::int64_t GetAvailableDiskMemoryBytes() override { return Impl().GetAvailableDiskMemoryBytes(); }
    std::int64_t GetAvailableDiskCapacityBytes() override { return Impl().GetAvailableDiskCapacityBytes(); }
    bool IsStreamMute(std::int32_t streamType) override { return Impl().IsStreamMute(streamType); }
    std::int32_t GetStreamVolume(std::int32_t streamType) override { return Impl().GetStreamVolume(streamType); }
    std::string GetAdjustDeeplink() override { return Impl().GetAdjustDeeplink(); }
    std::string GetAdjustId() override { return Impl().GetAdjustId(); }

protected:
    virtual std::shared_ptr<IZellUtils> CreateImplementation();

private:
    // Before `Initialize` there is no implementation: an invalid operation.
    IZellUtils& Impl() const;

    std::shared_ptr<IZellUtils> implementation_;
    std::vector<base::ScopedConnection> forwards_;
    base::EventToken initializedToken_;
};

}  // namespace wrappers
