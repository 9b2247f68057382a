#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/core/Utils/IFallbackData.hpp"
#include "modules/dailychallenge/Analytics/DailyChallengeAnalytics.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace ui {
class IWindowsManager;
}

namespace engine {
class Image;
}

namespace dailychallenge {

// The host's game state: level events in, level start requests out.
class IDailyChallengeAppStateSender : public virtual base::Object {
public:
    base::Event<core::DateTime, float, PlayClickSource> LevelStarted;
    base::Event<core::DateTime, float> LevelProgressChanged;
    base::Event<core::DateTime, float> LevelComplete;
    base::Event<core::DateTime, float> LevelFailed;

    virtual std::int32_t SessionNumber() = 0;
    virtual std::optional<std::string> UserLevel() = 0;
    virtual std::string LevelId() = 0;
    virtual void RequestLevelStart(core::DateTime date, float progress, PlayClickSource source, bool isLocal) = 0;
    // The day cannot start: the host shows the popup (the module's error popups) with its action.
    virtual void RequestLevelStartError(core::DateTime, uielements::ZellPopupData,
                                        std::shared_ptr<core::IFallbackData>) {}
    virtual void OnMonthProgressChanged(core::DateTime monthDate, int completedDays) = 0;
    virtual void OnCompletedMonth(core::DateTime monthDate) = 0;
};

// The host's windows, back key, tab bar and loading screen.
class IDailyChallengeAdapterUi : public virtual base::Object {
public:
    virtual ui::IWindowsManager* GetWindowsManager() = 0;
    virtual void OnBackEscape() = 0;
    virtual void OnTabBarClick(uielements::TabBarButtonType) {}
    virtual std::vector<uielements::TabBarButtonType> GetTabBarButtons() { return {}; }
    virtual void ShowLoadingScreen(std::function<void()> onLoadingScreenClosed) = 0;
    virtual void CloseLoadingScreen() = 0;
};

// One local notification handed to the host.
struct NotificationData {
    std::uint32_t Id = 0;
    std::string Title;
    std::string Body;
    std::string LargeIcon;
    core::DateTime TimeToShow;
};

class IDailyChallengeNotificationAdapter : public virtual base::Object {
public:
    // Raised each time the host's scheduler asks for the module's notifications.
    base::Event<> NotificationsRequest;
    // None clears them.
    virtual void AddNotifications(const std::optional<std::vector<NotificationData>>& datas) = 0;
};

// The app's level pictures for the calendar's days and the win screen's star fly.
class IDailyChallengeLevelPreviewProvider : public virtual base::Object {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;
    virtual void GetCalendarDayLevelPreview(core::DateTime date, SpriteCallback onComplete) = 0;
    virtual void GetWinScreenLevelPreview(core::DateTime date, SpriteCallback onComplete) = 0;
    // Releases the picture `image` shows.
    virtual void UnloadSprite(core::DateTime date, engine::Image* image) = 0;
};

}  // namespace dailychallenge
