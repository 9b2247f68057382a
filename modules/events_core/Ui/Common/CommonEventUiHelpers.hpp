#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "modules/events_core/Core/_CommonSubmodules/Themes/CommonEventThemesController.hpp"
#include "modules/events_core/Ui/Common/EventsUiRecords.hpp"
#include "modules/events_core/Ui/Common/SubControllerUi.hpp"

namespace events_core {

// The game's win screen and action sheet read an event's colours from its theme, under keys
// "<prefix>_winscreen_…" and "<prefix>_action_sheet_…" (the prefix names the event type, e.g.
// "um_ev_postcard"). Each returns false, with the short names of the missing colours joined by
// commas, when any is missing.
bool ReadWinScreenColors(CommonEventThemesController& themes, std::uint32_t eventId, const std::string& prefix,
                         EventWinScreenData& data, std::string& missing);
bool ReadActionSheetColors(CommonEventThemesController& themes, std::uint32_t eventId, const std::string& prefix,
                           EventActionSheetData& data, std::string& missing);

// What an event type's screen opener is handed to show the loading screen and the alerts: each
// clicks `click` before the caller's action, and reads `ui` only when it runs (an event type may
// get its UI later than it builds the delegates; without one nothing opens).
template <class Ev>
auto LoadingScreenDelegate(const std::shared_ptr<SubControllerUi>& ui, std::function<void()> click,
                           std::shared_ptr<AnalyticsEventMeta> analytics) {
    return [&ui, click = std::move(click), analytics = std::move(analytics)](const std::shared_ptr<Ev>&,
                                                                             std::function<void()> onClosed) {
        if (!ui) return false;
        return ui->ShowLoadingScreen(
            [click, onClosed] {
                click();
                if (onClosed) onClosed();
            },
            analytics);
    };
}

template <class Ev>
auto AlertPopupDelegate(const std::shared_ptr<SubControllerUi>& ui, std::function<void()> click,
                        std::shared_ptr<AnalyticsEventMeta> analytics) {
    return [&ui, click = std::move(click), analytics = std::move(analytics)](
               const std::shared_ptr<Ev>& target, EventsAlertPopupType type, std::function<void()> onClick1,
               std::function<void()> onClick2, const std::optional<std::string>& at, bool useBack) {
        if (!ui) return false;
        auto withClick = [click](std::function<void()> action) {
            return [click, action] {
                click();
                if (action) action();
            };
        };
        const auto [overrideSorting, sortingIndex] = ui->GetOverrideSettings();
        return ui->ShowAlertPopup(type, withClick(std::move(onClick1)), withClick(std::move(onClick2)), at, analytics,
                                  target ? target->MetaData().Segment : 0, std::nullopt, overrideSorting, sortingIndex,
                                  useBack);
    };
}

}  // namespace events_core
