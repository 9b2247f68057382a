#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/event_preparation/ui/EventPreparationScreenSettings.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/events_core/Ui/Common/EventsUiRecords.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace events_core {
class SubControllerUi;
}

namespace event_preparation {

class EventPreparationController;
class PreparationEvent;

// The preparation type's windows: when and how its event screen, finish and tutorial popups
// and alerts open, the way back to the game's start or win screen, and the colours the game's
// win screen and action sheet take from the event.
class SubControllerUi final : public events_core::IEventTypeProviderUi {
public:
    static constexpr const char* ScreenId = "ge_screen";

    explicit SubControllerUi(EventPreparationController& controller) : Controller(controller) {}

    EventPreparationController& Controller;

    // The award the won popup's content shows; set each time a won popup is prepared.
    std::uint32_t FirstAwardId = 0;
    // How often a pending popup was asked for since start.
    int PopupRequests = 0;

    std::optional<std::string> GetEventTitle(std::uint32_t eventId) override;
    std::shared_ptr<events_core::EventWinScreenData> GetWinScreenData(std::uint32_t eventId) override;
    std::shared_ptr<events_core::EventActionSheetData> GetActionSheetData(std::uint32_t eventId) override;
    bool TryShowPopup(std::function<void()> onPopupClosed) override;
    bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement) override {
        return OpenEventScreen(eventId, placement, false);
    }
    bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement,
                         bool returnToWinScreen) override;

    // Replaces the whole opening (tests of the callers).
    using ScreenOpener =
        std::function<bool(std::uint32_t eventId, const std::optional<std::string>& placement, bool isBackToWinScreen)>;
    void SetScreenOpener(ScreenOpener opener) { screenOpener_ = std::move(opener); }
    // Opens the screen window with its settings; the screen registers it. Without one the
    // screen never opens.
    using ScreenWindowOpener = std::function<bool(EventPreparationScreenSettings settings)>;
    static void SetScreenWindowOpener(ScreenWindowOpener opener);
    // Whether a window is the event screen (the popup queue waits under it).
    using ScreenWindowCheck = std::function<bool(const ui::IWindowController* window)>;
    static void SetScreenWindowCheck(ScreenWindowCheck check);

    void TryOpenEventScreenFromBanner(events_core::PackageCallbackReason reason, std::uint32_t eventId);
    bool OpenTutorialPopup(PreparationEvent& ev,
                           const std::vector<std::shared_ptr<events_core::PackageTemplate>>& pages, int startIndex,
                           std::function<void()> onPopupClosed);
    bool OpenFinishWinPopup(PreparationEvent& ev, std::function<void()> onPopupClosed);
    bool OpenFinishLosePopup(PreparationEvent& ev, std::function<void()> onPopupClosed);
    bool OpenFinishWinPopup(PreparationEvent& ev, const std::shared_ptr<events_core::PackageTemplate>& content,
                            const std::optional<std::string>& placement, std::function<void()> onButtonPressed,
                            std::function<void()> onPopupClosed);
    bool OpenFinishLosePopup(PreparationEvent& ev, const std::shared_ptr<events_core::PackageTemplate>& content,
                             const std::optional<std::string>& placement, std::function<void()> onButtonPressed,
                             std::function<void()> onPopupClosed);
    void OpenAlertPopup(events_core::EventsAlertPopupType type, const std::optional<std::string>& placement,
                        PreparationEvent& ev);
    std::pair<bool, int> GetPopupsOverrideSettings() const;
    std::shared_ptr<ui::IWindowsManager> GetWindowManager() const;
    void OpenStartScreen();
    void ReturnToWinScreen();
    void RequestShowPopup();
    bool OpenLoadingScreen(const std::shared_ptr<events_core::AnalyticsEventMeta>& meta, std::function<void()> onClose);

    // The event's translation of a key, with the line-order fix when asked and the game's texts as
    // fallback; empty when neither has it.
    std::string Translate(PreparationEvent& ev, const std::string& key, bool withFix = true) const;

private:
    const std::shared_ptr<events_core::SubControllerUi>& Framework() const;
    PreparationEvent* Find(std::uint32_t eventId) const;
    bool IsTopWindowOneOf(bool screen, bool finish, bool tutorial) const;
    bool OpenFinishPopup(PreparationEvent& ev, bool isWin, const std::shared_ptr<events_core::PackageTemplate>& content,
                         const std::optional<std::string>& placement, std::function<void()> onButtonPressed,
                         std::function<void()> onPopupClosed);
    bool OpenFinishFromRequest(PreparationEvent& ev, bool isWin, std::function<void()> onPopupClosed);
    void UnloadScreen(std::uint32_t eventId);

    ScreenOpener screenOpener_;
};

}  // namespace event_preparation
