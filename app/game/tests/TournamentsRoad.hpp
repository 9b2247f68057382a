#pragma once

// The weekly tournament's road as a player walks it, for the whole-game tests: the deep link, the
// tutorial's pages, the calibration screen's Play, and a started match played to its end and left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayGame.hpp"
#include "engine/android/DesktopAdPlaceholder.hpp"
#include "engine/android/DesktopDevice.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Deeplinks/DeeplinkHandler.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsCalibrationScreen.hpp"
#include "modules/tournaments/UI/TournamentsTutorialPopUpVc.hpp"

namespace playtest::tournaments_road {

inline std::shared_ptr<tournaments::TournamentEvent> Tournament() {
    auto* module = tournaments::TournamentsController::Instance();
    return module ? module->CurrentTournament() : nullptr;
}

inline bool AdShown() {
    auto* ad = engine::UiTestDriver::Find(engine::android::DesktopAdPlaceholder::kRootName);
    return ad && ad->activeInHierarchy();
}

// The link as the phone hands it over when the app gains focus on the menu.
inline bool FollowDeepLink() {
    auto settings = engine::android::DesktopDevice::CurrentSettings();
    settings.deeplink = "numberduel://tournaments";
    engine::android::DesktopDevice::SetSettings(settings);
    std::shared_ptr<game::DeeplinkHandler> links;
    if (!core::ProjectContext::TryGetInstance(links) || !links) return false;
    return links->TryOpenScreenFromNativeDeeplink();
}

// The tutorial's pages through its button until it closes.
inline bool PageThroughTheTutorial() {
    for (int i = 0; i < 12; ++i) {
        auto* tutorial = TopAs<tournaments::TournamentsTutorialPopUpVc>();
        if (!tutorial) return true;
        Step(40);
        if (!Click(tutorial->_activeButton.Get())) return false;
        Step(40);
    }
    return TopAs<tournaments::TournamentsTutorialPopUpVc>() == nullptr;
}

// The calibration screen on top, then its Play until a match opens; `opened` is the count of
// matches before the tap, and `beforeTap` looks at the screen first. The tap may already be under
// way when an advert covers the screen: the match follows it.
inline ::testing::AssertionResult TapCalibrationPlay(int& opened, const std::function<void()>& beforeTap = {}) {
    tournaments::TournamentsCalibrationScreenController* calibration = nullptr;
    if (!Wait([&calibration] {
            calibration = TopAs<tournaments::TournamentsCalibrationScreenController>();
            return calibration != nullptr;
        }))
        return ::testing::AssertionFailure() << "no calibration screen; top " << TopId();
    Step(60);
    if (beforeTap) beforeTap();
    opened = app::PlayScenes::MatchesOpened();
    const int before = opened;
    if (!Wait(
            [&] {
                return app::PlayScenes::MatchesOpened() > before || AdShown() || Click(calibration->_actionBtn.Get());
            },
            1800))
        return ::testing::AssertionFailure() << "Play takes no tap";
    return ::testing::AssertionSuccess();
}

// The match a Play started, to its end, then the result page's main-menu button; `onPage` looks
// at the result page first.
inline ::testing::AssertionResult PlayStartedMatchAndGoBack(int opened, const std::function<void()>& onPage = {}) {
    auto played = PlayOpenedMatch(opened);
    if (!played) return played;
    game::WinScreenView* page = ShownResultPage();
    if (!page) return ::testing::AssertionFailure() << "no result page";
    if (onPage) onPage();
    return LeaveTheResultPage(*page);
}

}  // namespace playtest::tournaments_road
