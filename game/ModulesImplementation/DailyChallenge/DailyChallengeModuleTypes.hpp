#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "game/ModulesImplementation/Awards/AwardsModuleTypes.hpp"
#include "modules/core/Time/DateTime.hpp"
#include "modules/core/Utils/IFallbackData.hpp"
#include "modules/dailychallenge/Resource/DailyChallengeResourceServices.hpp"
#include "modules/dailychallenge/Settings/DailyChallengeSettings.hpp"
#include "modules/soundengine/Settings/ISoundEngineSettings.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace game {

// What the shell uses of the daily-challenge module. The module implements the controller and
// the screens; the app implements the adapters. Until the module is part of the app, tests use
// doubles of the controller.

enum class ShowCalendarPlacement : std::int32_t {
    banner = 0,
    start_screen = 1,
    game_screen = 2,
    win_screen = 3,
    awards = 4
};

using TabBarButtonType = uielements::TabBarButtonType;

// The app's side of the module's screens.
class IDailyChallengeAdapterUi : public virtual base::Object {
public:
    virtual ui::IWindowsManager* GetWindowsManager() = 0;
    virtual void OnBackEscape() = 0;
    virtual void OnTabBarClick(TabBarButtonType type) = 0;
    virtual std::vector<TabBarButtonType> GetTabBarButtons() = 0;
    virtual void ShowLoadingScreen(std::function<void()> onLoadingScreenClosed) = 0;
    virtual void CloseLoadingScreen() = 0;
};

// Where a daily level was started from (the module's click sources).
using DcLevelSource = std::int32_t;

// The app's state as the module reads it, and the module's requests to play.
class IDailyChallengeAppStateSender : public virtual base::Object {
public:
    base::Event<core::DateTime, float, DcLevelSource> LevelStarted;
    base::Event<core::DateTime, float> LevelProgressChanged;
    base::Event<core::DateTime, float> LevelComplete;
    base::Event<core::DateTime, float> LevelFailed;

    virtual std::int32_t SessionNumber() = 0;
    virtual std::optional<std::string> UserLevel() = 0;
    virtual std::string LevelId() = 0;
    virtual void RequestLevelStart(core::DateTime date, float progress, DcLevelSource source, bool isLocal) = 0;
    virtual void RequestLevelStartError(core::DateTime date, uielements::ZellPopupData popupData,
                                        std::shared_ptr<core::IFallbackData> data) = 0;
    virtual void OnMonthProgressChanged(core::DateTime monthDate, int completedDays) = 0;
    virtual void OnCompletedMonth(core::DateTime monthDate) = 0;
};

// One local notification the module wants scheduled.
struct NotificationData {
    std::int32_t Id = 0;
    std::string Title;
    std::string Body;
    core::DateTime TimeToShow;
};

class IDailyChallengeNotificationAdapter : public virtual base::Object {
public:
    // Raised when the app wants the module's notifications; the module answers with AddNotifications.
    base::Event<> NotificationsRequest;
    // None: the module has no notifications.
    virtual void AddNotifications(const std::optional<std::vector<NotificationData>>& datas) = 0;
};

using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite>)>;

class IDailyChallengeLevelPreviewProvider : public virtual base::Object {
public:
    virtual void GetCalendarDayLevelPreview(core::DateTime date, SpriteCallback onComplete) = 0;
    virtual void GetWinScreenLevelPreview(core::DateTime date, SpriteCallback onComplete) = 0;
    virtual void UnloadSprite(core::DateTime date, engine::Image* image) = 0;
};

// The module's settings asset.
using DailyChallengeSettings = dailychallenge::DailyChallengeSettings;

// What the module's controller starts with, in the module's order.
struct DailyChallengeInitializationData {
    std::shared_ptr<DailyChallengeSettings> challengeSettings;
    std::shared_ptr<soundengine::ISoundEngineSettings> soundSettings;
    std::string tabBarTemplate;
    std::shared_ptr<IDailyChallengeAppStateSender> appStateSender;
    std::shared_ptr<localization::LocalizationControllerBase> localizationController;
    std::shared_ptr<base::Object> fontsController;
    std::shared_ptr<IDailyChallengeNotificationAdapter> notificationAdapter;
    std::shared_ptr<core::IJsonProvider> jsonProvider;
    std::shared_ptr<wrappers::IZellAppController> appController;
    std::shared_ptr<wrappers::IZellAbController> abController;
    std::shared_ptr<game::AwardsManager> awardsManager;
    std::shared_ptr<base::Object> network;
    bool enabledAutorotation = false;
    std::shared_ptr<IDailyChallengeAdapterUi> uiAdapter;
    std::shared_ptr<IDailyChallengeLevelPreviewProvider> levelPreviewProvider;
    std::function<void()> initialized;
    // The month packs shipped with the app; none: every pack comes from the CDN.
    std::optional<dailychallenge::DailyChallengeLocalContentSettings> localContent;
};

// The module's controller: its calendar and its downloaded month resources.
class DailyChallengeController : public virtual base::Object {
public:
    // Calls `data.initialized` when the module is ready, at once or later.
    virtual void Initialize(DailyChallengeInitializationData data) = 0;
    // The calendar screen; `corners` anchors it (none: the default place), `openMonth` picks
    // the month shown (none: the current one).
    virtual void OpenCalendar(ShowCalendarPlacement placement, std::optional<std::array<engine::Vector3, 4>> corners,
                              std::optional<core::DateTime> openMonth, bool resetSelectedMonth, bool autoClickPlay) = 0;
    // A downloaded text of the month of `date`; empty when missing.
    virtual std::string GetResourceString(core::DateTime date, const std::string& assetName) = 0;
    // The app's texts, when they arrive after the module started (the project's asset contexts
    // start after its services).
    virtual void SetLocalizationController(std::shared_ptr<localization::LocalizationControllerBase> texts) {
        (void)texts;
    }
};

// The module's result windows, brought back to the top by the features that return to them.
class DailyChallengeWinScreenView : public ui::AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
class DailyChallengeWinScreen : public ui::AbstractWindowController<DailyChallengeWinScreenView> {
public:
    std::string ScreenId() const override { return "dc_win_screen"; }

protected:
    void OnSubscribe() override {}
};
class DailyChallengeLoseScreenView : public ui::AbstractWindowView {
protected:
    void OnUnsubscribe() override {}
};
class DailyChallengeLoseScreen : public ui::AbstractWindowController<DailyChallengeLoseScreenView> {
public:
    std::string ScreenId() const override { return "dc_lose_screen"; }

protected:
    void OnSubscribe() override {}
};

}  // namespace game
