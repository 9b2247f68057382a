/*
 * Opens the tournament popups and tells the caller through a bool whether a window was opened.
 * InstallTournamentsPopUpHandlers registers the handlers with the UI controller, whose stored
 * functions then call ProceedPopUp with a tournament and an onClosed callback. A handler asks the
 * controller for the windows manager on each call, fills a settings or data object and opens the
 * window with it. onClosed travels with that window and is not called when the result is false, so
 * the caller must then carry on by itself. The finish handler also moves the event forward through
 * the event controller.
 */
#include "modules/tournaments/UI/TournamentsPopUpHandlers.hpp"

#include <algorithm>

#include "modules/tournaments/Backend/AppInfoProvider.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/SubController/TournamentsAwardsController.hpp"
#include "modules/tournaments/SubController/TournamentsEventController.hpp"
#include "modules/tournaments/SubController/TournamentsUiController.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsFinishPopUps.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace tournaments {

// The sorting order is read once here, so a later change in the settings does not reach an
// existing handler. A negative order means no override: -1 gives overrideSorting false, while 0
// already gives true. The controller is kept as a plain pointer and has to outlive the handler.
PopUpTypeHandlerBase::PopUpTypeHandlerBase(TournamentsController& controller) : _controller(&controller) {
    sortingOrder = controller.Settings()._popUpSortingOrder;
    overrideSorting = sortingOrder >= 0;
}

// Null while the controller has no data or no UI adapter; ProceedPopUp then returns false. Nothing
// is cached, so a manager that appears later is picked up by the next call.
ui::IWindowsManager* PopUpTypeHandlerBase::Manager() const {
    const auto& data = _controller->Data();
    return data && data->UiAdapter ? data->UiAdapter->GetWindowsManager() : nullptr;
}

// The id of the window on top at the moment of the call, or an empty string without a manager or a
// window. It has to be read before Open, so that it names the screen beneath the popup and not the
// popup itself.
std::string PopUpTypeHandlerBase::Placement() const {
    auto* manager = Manager();
    auto* top = manager ? manager->GetTop() : nullptr;
    return top ? top->ScreenId() : std::string();
}

namespace {
// Gets shared ownership for a plain reference by matching it against the controller's current
// tournament. For an event that is not the current one the result is null, so the settings and
// close callbacks built from it can carry a null tournament.
std::shared_ptr<TournamentEvent> Shared(TournamentsController& controller, TournamentEvent& tournament) {
    auto current = controller.CurrentTournament();
    return current.get() == &tournament ? current : nullptr;
}
}  // namespace

bool CalibrationFinishedPopUpHandler::ProceedPopUp(TournamentEvent& currentEvent, std::function<void()> onClosed) {
    if (!currentEvent.IsCalibrated() || !currentEvent.Data().NeedShowCalibration()) return false;
    auto* manager = Manager();
    if (!manager) return false;
    // The flag is cleared only once a manager is known, so a call made without windows leaves the
    // popup pending. Clearing it before Open keeps a repeated call from showing the popup twice.
    currentEvent.Data().SetNeedShowCalibration(false);
    TournamentUISettings settings;
    settings.Placement = Placement();
    settings.Tournament = Shared(*_controller, currentEvent);
    settings.OverrideSorting = overrideSorting;
    settings.SortingOrder = sortingOrder;
    settings.OnClose = std::move(onClosed);
    manager->Open<TournamentsCalibrationFinishedPopUpVc>(std::move(settings), true);
    return true;
}

// The force flag wins over both other tests. Otherwise the player must have visited the
// leaderboards or have points, and the end must be recent: with a skip of 172800 s, an event that
// finished exactly 172800 s ago still qualifies and one second more does not.
bool EventFinishedPopUpHandler::NeedShowNextTimePopUp(const TournamentEvent& currentEvent, std::int64_t serverNow,
                                                      std::int64_t skipSeconds) {
    if (currentEvent.ForceShowFinishPopUp()) return true;
    if (!currentEvent.Data().VisitedLeaderboards() && !currentEvent.HasPoints()) return false;
    return serverNow - currentEvent.FinishDate() <= skipSeconds;
}

bool EventFinishedPopUpHandler::NeedShowNextTimePopUp(const TournamentEvent& currentEvent) const {
    // Both sources are optional. Without time stamps the current time counts as 0, which makes the
    // age negative for a positive finish date, so the age test passes; without app info the skip
    // period is 172800 s, two days.
    const auto& stamps = _controller->TimeStampController();
    const auto& info = _controller->AppInfoProvider();
    return NeedShowNextTimePopUp(currentEvent, stamps ? stamps->ServerTimeStamp() : 0,
                                 info ? info->NextTimePopUpSkipInSeconds : 172800);
}

// False has two meanings here: the event is not finished or cannot be handled yet, and nothing has
// changed, or there was nothing to show and the event has already been closed through
// FinishEventAndClearFinishData.
bool EventFinishedPopUpHandler::ProceedPopUp(TournamentEvent& currentEvent, std::function<void()> onClosed) {
    if (!currentEvent.IsFinished()) return false;
    const auto& events = _controller->EventController();
    auto* manager = Manager();
    // Without windows the end waits for them: nothing is closed here.
    if (!events || !manager) return false;
    if (currentEvent.IsCalibrated()) {
        const auto medals = TournamentsPopupHelper::GetMedalsIds(currentEvent);
        // Having any achievement or avatar settles the case inside this block, so a tournament
        // with awards never falls through to the next-time popup.
        if (currentEvent.HasAchievements() || currentEvent.HasAchievedAvatars()) {
            // Avatars stay off in this app: only medals are shown.
            if (medals.empty()) {
                events->FinishEventAndClearFinishData();
                return false;
            }
            const auto bundle = events->ResourcesLoader().BundleData().CurrentBundleData();
            const std::string page =
                bundle && bundle->Data.AwardPageTemplate ? *bundle->Data.AwardPageTemplate : std::string();
            TournamentsController* controller = _controller;
            // The close callback holds this shared pointer, so the finished event stays alive
            // until the popup is gone, even if the controller has moved on to another tournament
            // by then.
            auto finished = Shared(*_controller, currentEvent);
            auto settings = TournamentsPopupHelper::CreateMedalsPopupSettings(
                Shared(*_controller, currentEvent), manager, medals, page, overrideSorting, sortingOrder,
                [controller, finished, onClosed] {
                    // The event controller is fetched again at closing time, since it may have
                    // changed while the popup was open. It hears of the closing first, so onClosed
                    // runs after the event's own handling.
                    if (const auto& ev = controller->EventController()) ev->OnAwardPopUpClosed(finished.get());
                    if (onClosed) onClosed();
                });
            // The loaders must be attached before Open, because the settings are moved into the
            // window there.
            TournamentsPopupHelper::ConnectMedalImages(settings, _controller->AwardsController());
            manager->Open<TournamentsFinishedWithMedals>(std::move(settings), true);
            events->OnEventEndedPopUpShown();
            return true;
        }
        // Reached only by a calibrated tournament with neither achievements nor avatars.
        if (NeedShowNextTimePopUp(currentEvent)) {
            TournamentsController* controller = _controller;
            auto finished = Shared(*_controller, currentEvent);
            TournamentUISettings settings;
            settings.Placement = Placement();
            settings.Tournament = Shared(*_controller, currentEvent);
            settings.OverrideSorting = overrideSorting;
            settings.SortingOrder = sortingOrder;
            settings.OnClose = [controller, finished, onClosed] {
                if (const auto& ev = controller->EventController()) ev->OnNextTimePopUpClosed(finished.get());
                if (onClosed) onClosed();
            };
            manager->Open<TournamentsNextTimePopUpVc>(std::move(settings), true);
            events->OnEventEndedPopUpShown();
            return true;
        }
    }
    // Ends the event without a popup: it was either never calibrated, or had no awards and its
    // next-time popup was not due.
    events->FinishEventAndClearFinishData();
    return false;
}

AlertPopUpHandler::AlertPopUpHandler(TournamentsController& controller, std::string titleKey, std::string textKey,
                                     std::string screenId, bool withHelpCenter)
    : PopUpTypeHandlerBase(controller),
      titleKey_(std::move(titleKey)),
      textKey_(std::move(textKey)),
      screenId_(std::move(screenId)),
      withHelpCenter_(withHelpCenter) {}

// Builds the model without touching the windows manager; all effects come in through the
// callbacks, and an empty one is skipped. In both buttons `back` runs before onClosed, so the
// caller continues after the alert has been told to close.
uielements::ZellPopupData AlertPopUpHandler::MakePopupData(std::function<void()> back,
                                                           std::function<void()> openHelpCenter,
                                                           std::function<void()> onClosed) const {
    uielements::ZellPopupButtonData ok{"tournaments_ok", [back, onClosed] {
                                           TournamentsUiKit::Click();
                                           if (back) back();
                                           if (onClosed) onClosed();
                                       }};
    std::optional<uielements::ZellPopupButtonData> help;
    // Without the help centre the optional stays empty and the popup data carries "ok" alone.
    if (withHelpCenter_)
        help = uielements::ZellPopupButtonData{"tournaments_smth_wrong_popup_button", [back, openHelpCenter, onClosed] {
                                                   TournamentsUiKit::Click();
                                                   if (back) back();
                                                   if (openHelpCenter) openHelpCenter();
                                                   if (onClosed) onClosed();
                                               }};
    return uielements::ZellPopupData(titleKey_, textKey_, screenId_, std::move(ok), std::move(help), overrideSorting,
                                     sortingOrder);
}

// The tournament plays no part: an alert applies whenever there is a windows manager. The `back`
// callback keeps that manager as a plain pointer, so it has to outlive the popup.
bool AlertPopUpHandler::ProceedPopUp(TournamentEvent&, std::function<void()> onClosed) {
    auto* manager = Manager();
    if (!manager) return false;
    TournamentsController* controller = _controller;
    manager->Open<uielements::ZellPopupController>(MakePopupData([manager] { manager->Back(nullptr); },
                                                                 [controller] {
                                                                     // Looked up at the click, so missing data or a
                                                                     // missing Zendesk at that time just skips the help
                                                                     // centre; the popup still closes and onClosed still
                                                                     // runs.
                                                                     const auto& data = controller->Data();
                                                                     if (data && data->Zendesk)
                                                                         data->Zendesk->ShowHelpCenter(0);
                                                                 },
                                                                 std::move(onClosed)),
                                                   true);
    return true;
}

NoInternetPopUpHandler::NoInternetPopUpHandler(TournamentsController& controller)
    : AlertPopUpHandler(controller, "tournaments_no_internet_title", "tournaments_no_internet_description",
                        "tournaments_no_internet_pop_up", false) {}

// Shares title and screen id with the no-internet alert; only the text key differs.
LeaderboardUpdateFailPopUpHandler::LeaderboardUpdateFailPopUpHandler(TournamentsController& controller)
    : AlertPopUpHandler(controller, "tournaments_no_internet_title", "tournaments_no_internet_description_leaderboards",
                        "tournaments_no_internet_pop_up", false) {}

SmthWrongPopUpHandler::SmthWrongPopUpHandler(TournamentsController& controller)
    : AlertPopUpHandler(controller, "tournaments_smth_wrong_popup_title", "tournaments_smth_wrong_popup_text",
                        "tournaments_issue_waiting_results", true) {}

std::vector<std::uint32_t> TournamentsPopupHelper::GetMedalsIds(const TournamentEvent& currentEvent) {
    std::vector<std::uint32_t> ids;
    for (const auto& achievement : currentEvent.Achievements()) {
        const std::uint32_t id = achievement.AwardResourceId;
        // The linear search keeps first-seen order, which a set would lose: ids 5, 0, 7, 5 give 5,
        // 7.
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

TournamentMedalsPopUpSettings TournamentsPopupHelper::CreateMedalsPopupSettings(
    std::shared_ptr<TournamentEvent> currentEvent, ui::IWindowsManager* manager, std::vector<std::uint32_t> medals,
    const std::string& pageTemplate, bool overrideSorting, std::int32_t sortingOrder, std::function<void()> onClose) {
    TournamentMedalsPopUpSettings settings;
    settings.Tournament = std::move(currentEvent);
    // Every medal gets its own page from the same template: three medals give three equal entries.
    // This must come before the move below, which takes the ids away and with them the count.
    settings.Pages.assign(medals.size(), pageTemplate);
    settings.Medals = std::move(medals);
    auto* top = manager ? manager->GetTop() : nullptr;
    settings.Placement = top ? top->ScreenId() : std::string();
    settings.OnClose = std::move(onClose);
    settings.OverrideSorting = overrideSorting;
    settings.SortingOrder = sortingOrder;
    return settings;
}

void TournamentsPopupHelper::ConnectMedalImages(TournamentMedalsPopUpSettings& settings,
                                                const std::shared_ptr<TournamentsAwardsController>& awards) {
    if (!awards) return;
    // The callbacks hold the awards controller weakly, so an open popup does not keep it alive.
    // Once it is gone a load request is dropped and `done` is not called, and an unload does
    // nothing.
    const std::weak_ptr<TournamentsAwardsController> weak = awards;
    settings.LoadMedal = [weak](std::uint32_t medalId, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
        if (auto live = weak.lock())
            live->LoadMedalSprite(medalId, awards::AwardResourceType::Thumbnail,
                                  [done = std::move(done)](const awards::SpritePtr& sprite) { done(sprite); });
    };
    settings.UnloadMedal = [weak](const std::shared_ptr<engine::Sprite>& sprite) {
        if (auto live = weak.lock()) live->UnloadMedalSprite(sprite);
    };
}

void InstallTournamentsPopUpHandlers(TournamentsUiController& uiController, TournamentsController& controller) {
    auto install = [&uiController](PopUpType type, std::shared_ptr<PopUpTypeHandlerBase> handler) {
        // The stored function owns the handler through its shared pointer, so the handler lives as
        // long as the UI controller keeps that function.
        uiController.SetPopUpHandler(type, [handler](TournamentEvent& tournament, std::function<void()> onClosed) {
            return handler->ProceedPopUp(tournament, std::move(onClosed));
        });
    };
    install(PopUpType::EventEnded, std::make_shared<EventFinishedPopUpHandler>(controller));
    install(PopUpType::CalibrationPassed, std::make_shared<CalibrationFinishedPopUpHandler>(controller));
    install(PopUpType::NoInternet, std::make_shared<NoInternetPopUpHandler>(controller));
    install(PopUpType::LeaderboardUpdateFail, std::make_shared<LeaderboardUpdateFailPopUpHandler>(controller));
    install(PopUpType::SmthWrong, std::make_shared<SmthWrongPopUpHandler>(controller));
    install(PopUpType::NoEvent, std::make_shared<SmthWrongPopUpHandler>(controller));
}

}  // namespace tournaments
