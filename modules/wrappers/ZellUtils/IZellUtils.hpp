#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Event.hpp"
#include "modules/core/DI/IQInitialize.hpp"
#include "modules/core/Screen/StatusBarStyle.hpp"
#include "modules/wrappers/ZellUtils/DeviceTypes.hpp"

namespace wrappers {

using core::StatusBarStyle;

// A point or size of the image-sharing viewport, in screen pixels.
struct ViewportVector {
    float x = 0;
    float y = 0;
};

// The device functions of the native plugins: status bar, rate dialog, notification
// permission, preferred languages, free space, audio streams, the current screen for the ads
// module and the times since the last ANR and crash it saw.
class IZellUtils : public virtual core::IQInitialize {
public:
    // Raised on the main thread.
    base::SharedEvent<RateDialogState> RateDialogStateChanged;
    base::SharedEvent<bool> RequestForNotificationsResult;
    base::SharedEvent<const std::string&> AdidUpdated;
    base::SharedEvent<const std::string&> RemoteNotificationsTokenUpdated;

    virtual bool IsStatusBarShowLastInvoke() const = 0;
    virtual StatusBarStyle StatusBar() const = 0;
    virtual void SetStatusBar(StatusBarStyle style) = 0;
    virtual std::string GetRemoteNotificationsToken() = 0;
    virtual bool ShowRateDialog(std::int32_t delayMilliseconds) = 0;
    virtual void ShowStatusBar() = 0;
    virtual void HideStatusBar() = 0;
    virtual void SetActiveScreenToModule(std::string_view screenId, bool toLowerCase) = 0;
    virtual bool IsHapticSupported() = 0;
    virtual void Haptic(HapticType hType) = 0;
    virtual std::int64_t SecondsFromLastAnr() = 0;
    virtual std::int64_t SecondsFromLastFreezing() = 0;
    virtual std::int64_t SecondsFromLastCrash() = 0;
    virtual std::vector<Language> GetDevicePreferredLanguages() = 0;
    virtual void RequestPermissionForNotifications() = 0;
    virtual void RegisterForRemoteNotifications() = 0;
    virtual std::pair<std::int32_t, std::int32_t> GetScreenSizePoints() = 0;
    virtual void ShareImage(std::string_view imagePath, ViewportVector topLeftViewportOffset,
                            ViewportVector viewportSize) = 0;
    virtual std::int64_t GetAvailableDiskMemoryBytes() = 0;
    virtual std::int64_t GetAvailableDiskCapacityBytes() = 0;
    virtual bool IsStreamMute(std::int32_t streamType) = 0;
    virtual std::int32_t GetStreamVolume(std::int32_t streamType) = 0;
    virtual std::string GetAdjustDeeplink() = 0;
    virtual std::string GetAdjustId() = 0;
};

// The older text forms of the preferred languages.
class ZellUtilsObsoleteExtensions {
public:
    ZellUtilsObsoleteExtensions() = delete;

    // Per language: Code "_" Country "_" Script, both underscores always written.
    static std::vector<std::string> GetPreferredLanguages(IZellUtils& utils);
    // The same form of the first language; the empty text when the device names none.
    static std::string GetLocalizationCode(IZellUtils& utils);
};

}  // namespace wrappers
