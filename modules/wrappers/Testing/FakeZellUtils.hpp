/*
 * Stands in for the device utilities with values held in memory, so code that depends on disk
 * space, languages or the status bar style runs without a device. Free space and style are
 * atomics, while the language list needs the mutex because a vector can't be read during a
 * replacement. Requests such as sharing an image or asking for permissions return without any
 * effect.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modules/wrappers/ZellUtils/IZellUtils.hpp"

namespace wrappers::testing {

// Device utilities that answer what the test sets: free space and preferred languages; the
// rest answer the platform's fixed values (no haptics, -1 intervals, empty texts). Initialized
// from the start. Thread-safe.
class FakeZellUtils : public IZellUtils {
public:
    FakeZellUtils() = default;
    explicit FakeZellUtils(std::vector<Language> languages) : languages_(std::move(languages)) {}

    // Answers both disk queries below, so the two can't differ in a test. It may be changed while
    // another thread is reading it.
    std::atomic<std::int64_t> freeBytes{1'000'000'000};

    void SetLanguages(std::vector<Language> languages) {
        std::lock_guard lock(mutex_);
        languages_ = std::move(languages);
    }

    bool IsInitialized() const override { return true; }
    void Initialize() override {}

    bool IsStatusBarShowLastInvoke() const override { return false; }
    // The style is remembered, so a reader gets back the last one set, starting from Default.
    StatusBarStyle StatusBar() const override { return style_.load(); }
    void SetStatusBar(StatusBarStyle style) override { style_.store(style); }
    std::string GetRemoteNotificationsToken() override { return {}; }
    bool ShowRateDialog(std::int32_t) override { return false; }
    void ShowStatusBar() override {}
    void HideStatusBar() override {}
    void SetActiveScreenToModule(std::string_view, bool) override {}
    bool IsHapticSupported() override { return false; }
    void Haptic(HapticType) override {}
    std::int64_t SecondsFromLastAnr() override { return -1; }
    std::int64_t SecondsFromLastFreezing() override { return -1; }
    std::int64_t SecondsFromLastCrash() override { return -1; }
    std::vector<Language> GetDevicePreferredLanguages() override {
        // The returned copy is made while the lock is held, so the caller's list is unaffected by
        // a later SetLanguages.
        std::lock_guard lock(mutex_);
        return languages_;
    }
    void RequestPermissionForNotifications() override {}
    void RegisterForRemoteNotifications() override {}
    std::pair<std::int32_t, std::int32_t> GetScreenSizePoints() override { return {0, 0}; }
    void ShareImage(std::string_view, ViewportVector, ViewportVector) override {}
    std::int64_t GetAvailableDiskMemoryBytes() override { return freeBytes.load(); }
    std::int64_t GetAvailableDiskCapacityBytes() override { return freeBytes.load(); }
    bool IsStreamMute(std::int32_t) override { return false; }
    std::int32_t GetStreamVolume(std::int32_t) override { return 0; }
    std::string GetAdjustDeeplink() override { return {}; }
    std::string GetAdjustId() override { return {}; }

private:
    std::mutex mutex_;
    std::vector<Language> languages_;
    std::atomic<StatusBarStyle> style_{StatusBarStyle::Default};
};

}  // namespace wrappers::testing
