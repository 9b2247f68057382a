#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/tournaments/UI/TournamentsUiSettings.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace ui {
class IWindowsManager;
}

namespace tournaments {

class TournamentsController;
class TournamentsUiController;
class TournamentsAwardsController;
class TournamentEvent;

// Decides whether its popup applies to the tournament; when it does, opens it and says so.
class PopUpTypeHandlerBase {
public:
    explicit PopUpTypeHandlerBase(TournamentsController& controller);
    virtual ~PopUpTypeHandlerBase() = default;
    virtual bool ProceedPopUp(TournamentEvent& currentEvent, std::function<void()> onClosed) = 0;

protected:
    ui::IWindowsManager* Manager() const;
    std::string Placement() const;

    TournamentsController* _controller;
    std::int32_t sortingOrder = 0;
    bool overrideSorting = false;
};

class CalibrationFinishedPopUpHandler : public PopUpTypeHandlerBase {
public:
    using PopUpTypeHandlerBase::PopUpTypeHandlerBase;
    bool ProceedPopUp(TournamentEvent& currentEvent, std::function<void()> onClosed) override;
};

// The end: the medals popup, else the next-time popup when due, else the tournament is closed.
class EventFinishedPopUpHandler : public PopUpTypeHandlerBase {
public:
    using PopUpTypeHandlerBase::PopUpTypeHandlerBase;
    bool ProceedPopUp(TournamentEvent& currentEvent, std::function<void()> onClosed) override;
    // Forced, or seen or scored and finished at most the skip period ago (server time).
    bool NeedShowNextTimePopUp(const TournamentEvent& currentEvent) const;
    static bool NeedShowNextTimePopUp(const TournamentEvent& currentEvent, std::int64_t serverNow,
                                      std::int64_t skipSeconds);
};

// The alert popups: a title, a text, "ok", and for something-wrong the help centre.
class AlertPopUpHandler : public PopUpTypeHandlerBase {
public:
    AlertPopUpHandler(TournamentsController& controller, std::string titleKey, std::string textKey,
                      std::string screenId, bool withHelpCenter);
    bool ProceedPopUp(TournamentEvent& currentEvent, std::function<void()> onClosed) override;
    // The popup's model: "ok" (and the help centre's button) click, close with `back`, then
    // `openHelpCenter` (help only) and `onClosed`.
    uielements::ZellPopupData MakePopupData(std::function<void()> back, std::function<void()> openHelpCenter,
                                            std::function<void()> onClosed) const;

private:
    std::string titleKey_, textKey_, screenId_;
    bool withHelpCenter_;
};

struct NoInternetPopUpHandler : AlertPopUpHandler {
    explicit NoInternetPopUpHandler(TournamentsController& controller);
};
struct LeaderboardUpdateFailPopUpHandler : AlertPopUpHandler {
    explicit LeaderboardUpdateFailPopUpHandler(TournamentsController& controller);
};
struct SmthWrongPopUpHandler : AlertPopUpHandler {
    explicit SmthWrongPopUpHandler(TournamentsController& controller);
};

struct TournamentsPopupHelper {
    TournamentsPopupHelper() = delete;
    // The medals' award ids in order, without 0 and repeats.
    static std::vector<std::uint32_t> GetMedalsIds(const TournamentEvent& currentEvent);
    static TournamentMedalsPopUpSettings CreateMedalsPopupSettings(std::shared_ptr<TournamentEvent> currentEvent,
                                                                   ui::IWindowsManager* manager,
                                                                   std::vector<std::uint32_t> medals,
                                                                   const std::string& pageTemplate,
                                                                   bool overrideSorting, std::int32_t sortingOrder,
                                                                   std::function<void()> onClose);
    // The pages' medal thumbnails come from `awards` and go back to it; nothing without one.
    static void ConnectMedalImages(TournamentMedalsPopUpSettings& settings,
                                   const std::shared_ptr<TournamentsAwardsController>& awards);
};

// Gives the UI controller one handler per popup type (two separate something-wrong handlers).
void InstallTournamentsPopUpHandlers(TournamentsUiController& uiController, TournamentsController& controller);

}  // namespace tournaments
