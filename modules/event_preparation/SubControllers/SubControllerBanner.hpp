#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"

namespace event_preparation {

class EventPreparationController;
class PreparationEvent;

// Which events have a banner in the main-menu carousel, and the requests to show and hide it.
class SubControllerBanner final : public events_core::IEventTypeProviderBanner {
public:
    explicit SubControllerBanner(EventPreparationController& controller) : Controller(controller) {}

    EventPreparationController& Controller;

    std::vector<std::shared_ptr<events_core::BannerRequestMeta>> GetVisibleBanners() override;
    void RequestShowBanner(PreparationEvent* ev);
    void RequestHideBanner(std::uint32_t eventId);
    void OnShowBanner(const PreparationEvent& ev);
    void OnHideBanner(const PreparationEvent& ev);
    // The banner template named by the event's banner data; none when it may not show one.
    std::optional<ui::WindowTemplate> GetBanner(PreparationEvent* ev);
    const std::vector<std::uint32_t>& ShownBannersIds() const { return _shownBannersIds; }

private:
    std::vector<std::uint32_t> _shownBannersIds;
};

// The event screen and the finish popups; they arrive with the screens, until then every opening
// answers false.
class SubControllerUi final : public events_core::IEventTypeProviderUi {
public:
    explicit SubControllerUi(EventPreparationController& controller) : Controller(controller) {}

    EventPreparationController& Controller;

    std::optional<std::string> GetEventTitle(std::uint32_t) override { return std::nullopt; }
    std::shared_ptr<events_core::EventWinScreenData> GetWinScreenData(std::uint32_t) override { return nullptr; }
    std::shared_ptr<events_core::EventActionSheetData> GetActionSheetData(std::uint32_t) override { return nullptr; }
    bool TryShowPopup(std::function<void()>) override { return false; }
    // Opens the event's screen; the screens set it, until then nothing opens.
    using ScreenOpener =
        std::function<bool(std::uint32_t eventId, const std::optional<std::string>& placement, bool isBackToWinScreen)>;
    void SetScreenOpener(ScreenOpener opener) { screenOpener_ = std::move(opener); }
    bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement) override {
        return OpenEventScreen(eventId, placement, false);
    }
    bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement,
                         bool isBackToWinScreen) override {
        return screenOpener_ && screenOpener_(eventId, placement, isBackToWinScreen);
    }
    void RequestShowPopup() { ++PopupRequests; }
    bool OpenFinishWinPopup(PreparationEvent&, std::function<void()>) { return false; }
    bool OpenFinishLosePopup(PreparationEvent&, std::function<void()>) { return false; }

    // How often a pending popup was asked for since start.
    int PopupRequests = 0;

private:
    ScreenOpener screenOpener_;
};

}  // namespace event_preparation
