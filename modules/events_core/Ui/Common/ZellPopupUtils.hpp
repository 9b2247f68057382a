#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace events_core {

// The framework's three alerts as data for the generic popup.
class ZellPopupUtils {
public:
    ZellPopupUtils() = delete;

    static constexpr const char* OkKey = "common_ok";
    static constexpr const char* ContactUsKey = "um_smth_wrong_popup_button";

    struct AlertLook {
        const char* TitleKey;
        const char* TextKey;
        const char* ScreenId;
        bool ContactUs;
    };
    // None for a type outside the three.
    static std::optional<AlertLook> Look(EventsAlertPopupType popupType);

    // False (and no data) for a type outside the three. The back key runs button 1's action.
    static bool GetZellPopupData(EventsAlertPopupType popupType, const std::shared_ptr<ui::IWindowsManager>& wm,
                                 const std::shared_ptr<wrappers::IZellZendesk>& zendesk, ui::Action onClickButton1,
                                 ui::Action onClickButton2,
                                 const std::shared_ptr<AnalyticsEventMeta>& analyticsEventMeta, std::uint32_t segment,
                                 bool overrideSorting, int sortingIndex,
                                 std::optional<uielements::ZellPopupData>& popupData,
                                 const std::optional<wrappers::AnalyticsArgs>& additions, bool useBack);

    // "common_ok": reports the action, runs onClick, then goes back one window when useBack.
    static uielements::ZellPopupButtonData GetOkButton(const std::shared_ptr<ui::IWindowsManager>& wm,
                                                       ui::Action onClick,
                                                       const std::shared_ptr<AnalyticsEventMeta>& analyticsEventMeta,
                                                       std::uint32_t segment,
                                                       const std::optional<wrappers::AnalyticsArgs>& additions,
                                                       EventsAlertPopupType screenType, bool useBack);
};

}  // namespace events_core
