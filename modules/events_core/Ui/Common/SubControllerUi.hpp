#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/Object.hpp"
#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Settings/EventCoreSettingsAsset.hpp"
#include "modules/events_core/EventsAdapters.hpp"
#include "modules/events_core/Ui/Common/EventsUiSceneSettingsProcessor.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPopupSettings.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace events_core {

class EventsController;

// The framework's one way to the game's windows: the window manager, start and win screens
// through the game's adapter; the templates of the framework, event types and events; the three
// alerts, the loading screen and the common popups; the sorting overrides.
class SubControllerUi : public virtual base::Object {
public:
    // `controller` may be null (tests); RequestShowPopup then does nothing.
    explicit SubControllerUi(EventsController* controller = nullptr);

    void Initialize(std::shared_ptr<EventCoreSettingsSceneAsset> settingsScene,
                    std::shared_ptr<EventCoreSettingsUiAsset> settingsUi, std::shared_ptr<IEventsAdapterUi> adapterUi,
                    std::shared_ptr<wrappers::IZellZendesk> zendesk);

    // Event types call it before they open an event's windows.
    void SetCurrent(std::uint32_t eventType, std::uint32_t eventId) {
        _settingsProcessor->SetCurrent(eventType, eventId);
    }
    void AddSceneSettingsSub(std::uint32_t eventType, std::shared_ptr<ui::UiSceneSettingsBase> settings) {
        _settingsProcessor->AddSettingsSub(eventType, std::move(settings));
    }
    void AddSceneSettingsEvent(std::uint32_t eventType, std::uint32_t eventId,
                               std::shared_ptr<ui::UiSceneSettingsBase> settings) {
        _settingsProcessor->AddSettingsEvent(eventType, eventId, std::move(settings));
    }
    void RemoveSceneSettingsEvent(std::uint32_t eventType, std::uint32_t eventId) {
        _settingsProcessor->RemoveSettingsEvent(eventType, eventId);
    }
    const std::shared_ptr<EventsUiSceneSettingsProcessor>& SettingsProcessor() const { return _settingsProcessor; }

    // Null while the game has none.
    std::shared_ptr<ui::IWindowsManager> GetWindowsManager() const;
    void OpenStartScreen();
    void ReturnToWinScreen();
    void RequestShowPopup();

    // (override, sorting index) of the framework's UI settings.
    std::pair<bool, int> GetOverrideSettings() const;
    std::pair<bool, int> GetParticlesOverrideSettings() const;

    // True when the alert opened; its "lo_screen" goes out only then. Without a meta nothing is
    // reported.
    bool ShowAlertPopup(EventsAlertPopupType popupType, ui::Action onClickButton1, ui::Action onClickButton2,
                        const std::optional<std::string>& placement,
                        const std::shared_ptr<AnalyticsEventMeta>& analyticsEventMeta, std::uint32_t segment,
                        const std::optional<wrappers::AnalyticsArgs>& additions, bool overrideSorting, int sortingIndex,
                        bool useBack);
    // The loading screen as a page; onClosed runs once when it hides. With one already on top,
    // onClosed joins that screen's closing actions.
    bool ShowLoadingScreen(ui::Action onClosed, const std::shared_ptr<AnalyticsEventMeta>& meta);
    bool CloseLoadingScreen();

    bool OpenCommonTutorial(CommonTutorialPopupSettings settings, bool animated = true);
    bool OpenCommonReward(CommonRewardPopupSettings settings, bool animated = true);
    bool OpenCommonFinish(CommonFinishPopupSettings settings, bool animated = true);
    bool CloseCommonTutorial(bool withOpenPrevious = true);
    bool CloseCommonReward(bool withOpenPrevious = true);
    bool CloseCommonFinish(bool withOpenPrevious = true);

    void SetOffIsAnimatedOnce() { _isAnimatedOpen = false; }
    void ResetIsAnimatedOnce() { _isAnimatedOpen = true; }
    // The flag, set back to true: a cleared flag lasts for exactly one read.
    bool IsAnimatedOpen() { return std::exchange(_isAnimatedOpen, true); }

private:
    template <class TWindow, class TSettings>
    bool OpenCommon(TSettings settings, bool animated);

    EventsController* _controller = nullptr;
    std::shared_ptr<EventsUiSceneSettingsProcessor> _settingsProcessor;
    std::shared_ptr<EventCoreSettingsSceneAsset> _settingsScene;
    std::shared_ptr<EventCoreSettingsUiAsset> _settingsUi;
    std::shared_ptr<IEventsAdapterUi> _adapterUi;
    std::shared_ptr<wrappers::IZellZendesk> _zendesk;
    bool _isAnimatedOpen = true;
};

}  // namespace events_core
