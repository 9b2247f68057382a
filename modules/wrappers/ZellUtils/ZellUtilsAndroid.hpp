#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "modules/wrappers/ZellUtils/IZellUtils.hpp"
#include "modules/wrappers/_Dispatchers/ZellDispatcher.hpp"

namespace wrappers {

// The device utilities over the native plugins: rate dialog and streams, status bar, languages,
// free space and the ads module's intervals. Its two callback messages are handed to the main
// thread before its events are raised.
class ZellUtilsAndroid : public IZellUtils, public std::enable_shared_from_this<ZellUtilsAndroid> {
public:
    // The message names it acts on.
    enum class Callbacks : std::int32_t { QRDialogStateChanged = 0, QPermissionRequestResult = 1 };
    static std::string_view ToString(Callbacks callback) noexcept;

    static constexpr std::string_view NotificationPermission = "android.permission.POST_NOTIFICATIONS";
    static constexpr std::string_view LogTag = "[utils]";

    // A callback text larger than this (a language list, a message) counts as unreadable.
    static constexpr std::size_t MaxNativeText = 64 * 1024;

    struct PermissionResult {
        std::string permission;
        bool result = false;
    };

    ZellUtilsAndroid() = default;
    ~ZellUtilsAndroid() override;

    bool IsInitialized() const override { return initialized_.load(); }
    // Registers the message listener, calls "RateInit", then reports itself initialized; nothing
    // when already initialized.
    void Initialize() override;

    bool IsStatusBarShowLastInvoke() const override { return isStatusBarShowLastInvoke_.load(); }
    StatusBarStyle StatusBar() const override;
    void SetStatusBar(StatusBarStyle style) override;
    std::string GetRemoteNotificationsToken() override;
    bool ShowRateDialog(std::int32_t delayMilliseconds) override;
    void ShowStatusBar() override;
    void HideStatusBar() override;
    void SetActiveScreenToModule(std::string_view screenId, bool toLowerCase) override;
    bool IsHapticSupported() override { return false; }
    void Haptic(HapticType) override {}
    std::int64_t SecondsFromLastAnr() override;
    std::int64_t SecondsFromLastFreezing() override { return -1; }
    std::int64_t SecondsFromLastCrash() override;
    // An answer that is not the languages' JSON (or is too large) gives no languages and is
    // reported as a "parse_error".
    std::vector<Language> GetDevicePreferredLanguages() override;
    void RequestPermissionForNotifications() override;
    void RegisterForRemoteNotifications() override {}
    std::pair<std::int32_t, std::int32_t> GetScreenSizePoints() override;
    void ShareImage(std::string_view, ViewportVector, ViewportVector) override {}
    std::int64_t GetAvailableDiskMemoryBytes() override;
    std::int64_t GetAvailableDiskCapacityBytes() override { return GetAvailableDiskMemoryBytes(); }
    bool IsStreamMute(std::int32_t streamType) override;
    std::int32_t GetStreamVolume(std::int32_t streamType) override;
    std::string GetAdjustDeeplink() override { return {}; }
    std::string GetAdjustId() override { return {}; }

    // The dispatcher's listener (native callback thread).
    void OnMessage(std::string_view message, std::string_view data);

    // The languages in the native answer's text; none (and false) when it can't be read.
    [[nodiscard]] static bool ParsePreferredLanguages(std::string_view json, std::vector<Language>& languages,
                                                      std::string& error);

private:
    void ApplyStatusBarStyle(StatusBarStyle style);
    void HandleRateDialogState(const std::string& data);
    void HandlePermissionResult(const std::string& data);

    std::atomic<bool> initialized_{false};
    std::atomic<bool> isStatusBarShowLastInvoke_{false};
    std::atomic<StatusBarStyle> statusBarStyle_{StatusBarStyle::Default};
    ZellMessageListener listener_;
};

}  // namespace wrappers
