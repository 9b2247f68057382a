/*
 * Prepares the data of the alert popups: texts, buttons and what a tap does. GetZellPopupData
 * finds the alert's texts with Look, takes the ok button from GetOkButton and adds a support
 * button if the look asks for one. The tap handlers follow a fixed order: report the action, run
 * the caller's callback, open the support desk where that applies, and go back last if requested.
 */
#include "modules/events_core/Ui/Common/ZellPopupUtils.hpp"

#include <exception>

namespace events_core {

namespace {

using Analytics = EventsCoreAnalytics;

// Without `meta` nothing is reported. The additions go on as a pointer into the caller's optional,
// or as null when there are none.
void SendAction(const std::shared_ptr<AnalyticsEventMeta>& meta, std::string_view screen, std::string_view action,
                std::uint32_t segment, const std::optional<wrappers::AnalyticsArgs>& additions) {
    if (!meta) return;
    Analytics::ScreenAction(*meta, std::string(screen), std::string(action), segment,
                            additions ? &*additions : nullptr);
}

void GoBack(const std::shared_ptr<ui::IWindowsManager>& wm) {
    if (wm) wm->Back(nullptr);
}

}  // namespace

// An empty result means the type has no alert popup. The last field decides whether the support
// button appears.
std::optional<ZellPopupUtils::AlertLook> ZellPopupUtils::Look(EventsAlertPopupType popupType) {
    switch (popupType) {
        case EventsAlertPopupType::SomethingWrong:
            return AlertLook{"um_smth_wrong_popup_title", "um_smth_wrong_popup_text", "smth_wrong_popup", true};
        case EventsAlertPopupType::NoInternet:
            return AlertLook{"um_no_internet_popup_title", "um_no_internet_popup_text", "no_internet_popup", false};
        case EventsAlertPopupType::NoDiskSpace:
            return AlertLook{"um_storage_full_popup_title", "um_storage_full_popup_text", "storage_full_popup", false};
    }
    return std::nullopt;
}

uielements::ZellPopupButtonData ZellPopupUtils::GetOkButton(
    const std::shared_ptr<ui::IWindowsManager>& wm, ui::Action onClick,
    const std::shared_ptr<AnalyticsEventMeta>& analyticsEventMeta, std::uint32_t segment,
    const std::optional<wrappers::AnalyticsArgs>& additions, EventsAlertPopupType screenType, bool useBack) {
    // Held as given: the game hands its manager out without owning it (the popup dies with it).
    std::shared_ptr<ui::IWindowsManager> manager = wm;
    // The handler holds its own copies, so everything it needs is still there when the tap comes.
    return {OkKey,
            [manager, onClick = std::move(onClick), analyticsEventMeta, segment, additions, screenType, useBack] {
                // Reported before the callback, so the action is sent even if the callback throws.
                SendAction(analyticsEventMeta, Analytics::Name(screenType), "ok", segment, additions);
                if (onClick) onClick();
                if (useBack) GoBack(manager);
            }};
}

bool ZellPopupUtils::GetZellPopupData(EventsAlertPopupType popupType, const std::shared_ptr<ui::IWindowsManager>& wm,
                                      const std::shared_ptr<wrappers::IZellZendesk>& zendesk, ui::Action onClickButton1,
                                      ui::Action onClickButton2,
                                      const std::shared_ptr<AnalyticsEventMeta>& analyticsEventMeta,
                                      std::uint32_t segment, bool overrideSorting, int sortingIndex,
                                      std::optional<uielements::ZellPopupData>& popupData,
                                      const std::optional<wrappers::AnalyticsArgs>& additions, bool useBack) {
    // Cleared first, so a false result cannot leave an earlier alert's data behind.
    popupData.reset();
    const auto look = Look(popupType);
    if (!look) return false;
    auto ok = GetOkButton(wm, std::move(onClickButton1), analyticsEventMeta, segment, additions, popupType, useBack);
    std::optional<uielements::ZellPopupButtonData> contactUs;
    // For other alerts the second button stays empty and `onClickButton2` is never used.
    if (look->ContactUs) {
        std::shared_ptr<ui::IWindowsManager> manager = wm;
        contactUs = uielements::ZellPopupButtonData{
            ContactUsKey, [manager, zendesk, onClickButton2 = std::move(onClickButton2), analyticsEventMeta, segment,
                           additions, useBack] {
                // The screen is fixed because only this alert's look asks for the support button.
                // Give the button to another alert and this must use `popupType`.
                SendAction(analyticsEventMeta, Analytics::Name(EventsAlertPopupType::SomethingWrong), "contact_us",
                           segment, additions);
                if (onClickButton2) onClickButton2();
                // The desk throws while it is not initialized; the tap must not take the app down.
                bool opened = false;
                try {
                    if (zendesk) {
                        zendesk->ShowUserTickets(0);
                        opened = true;
                    }
                } catch (const std::exception&) {}
                // A missing desk and one that threw end up here alike: the failure is reported as
                // a handled exception, and the popup still goes back if asked.
                if (!opened)
                    Analytics::GameHandledException(Analytics::ModuleName, Analytics::ModuleVersion,
                                                    std::string("contact_us"), Analytics::ExceptionReason::no_data,
                                                    std::nullopt, std::string("support desk is not initialized"));
                if (useBack) GoBack(manager);
            }};
    }
    popupData.emplace(look->TitleKey, look->TextKey, look->ScreenId, std::move(ok), std::move(contactUs),
                      overrideSorting, sortingIndex);
    return true;
}

}  // namespace events_core
