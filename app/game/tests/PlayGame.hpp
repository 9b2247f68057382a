#pragma once

// The whole game as the player tests run it: one headless process over a profile, pointed at the
// loopback back-end, and what a player does between windows (waiting for one, tapping its buttons,
// playing a match out, leaving the result page, taking a picture of the screen).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "app/game/GameStart.hpp"
#include "app/game/PlayScenes.hpp"
#include "app/game/tests/PlayDriver.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LaunchOptions.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/MainMenuWindow/MainMenuWindowController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCalendarWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"
#include "modules/rateus/UI/RateUsFilteredWindow.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/UI/TabBar/TabBar.hpp"

namespace playtest {

// The window the game runs in. A phone's density by default: without one a 1080×1920 window
// counts as a tablet.
struct Window {
    std::string width = "1080";
    std::string height = "1920";
    std::string dpi = "420";
};

// A look of the pictures a process takes: "<width>x<height>[@<dpi>][:dark][:ar]". Without a
// density, large and landscape windows take a tablet's and the rest a phone's.
struct Look {
    Window window;
    bool dark = false;
    // The pictures' name part: the size and the options, not the density ("1080x1920_dark").
    std::string tag;

    static Look Parse(std::string_view text) {
        Look look;
        const std::string_view size = text.substr(0, text.find_first_of("@:"));
        look.window.width = std::string(size.substr(0, size.find('x')));
        look.window.height = std::string(size.substr(size.find('x') + 1));
        const auto at = text.find('@');
        if (at != std::string_view::npos) {
            const auto end = text.find(':', at);
            look.window.dpi = std::string(text.substr(at + 1, end == std::string_view::npos ? end : end - at - 1));
        } else {
            const int w = std::stoi(look.window.width), h = std::stoi(look.window.height);
            look.window.dpi = w >= 1536 || h < w ? "264" : "420";
        }
        look.dark = text.find(":dark") != std::string_view::npos;
        look.tag = std::string(size);
        if (const auto options = text.find(':'); options != std::string_view::npos) look.tag += text.substr(options);
        std::replace(look.tag.begin(), look.tag.end(), ':', '_');
        return look;
    }
    // The look named by an environment variable, or `fallback`.
    static Look FromEnvironment(const char* variable, std::string_view fallback) {
        const char* text = std::getenv(variable);
        return Parse(text ? std::string_view(text) : fallback);
    }
};

// The game started as `make play` starts it (headless, seeded, at `serverUrl`, or offline without
// one), with the guided first match done so that it opens on the menu. Stops with the fixture.
class GameProcess {
public:
    GameProcess() = default;
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() { Stop(); }

    ::testing::AssertionResult Start(const std::filesystem::path& profile, const std::string& serverUrl,
                                     const Window& window = {}, const std::string& seed = "3") {
        const std::string dataDir = profile.string();
        std::vector<std::string_view> args{"--headless",  "--frames", "1000000", "--seed",     seed,
                                           "--data-dir",  dataDir,    "--width", window.width, "--height",
                                           window.height, "--dpi",    window.dpi};
        if (serverUrl.empty()) {
            args.push_back("--offline");
        } else {
            args.push_back("--server");
            args.push_back(serverUrl);
        }
        auto options = engine::LaunchOptions::Parse(args);
        if (!options) return ::testing::AssertionFailure() << options.error().message;
        auto started = app::StartGame(*options);
        if (!started) return ::testing::AssertionFailure() << started.error().message;
        game_ = *started;
        running_ = true;
        engine::Engine::SetRunning(true);
        for (int i = 0; i < 120 && !(app::PlayScenes::Saves() && app::PlayScenes::Saves()->IsInitialized()); ++i)
            Step();
        game::SaveDataManager* saves = app::PlayScenes::Saves();
        if (!saves || !saves->IsInitialized()) return ::testing::AssertionFailure() << "the saves never loaded";
        saves->TutorialProgress().SetWasOnboardingCompleted(true);
        saves->TutorialProgress().IncrementTutorialMovesAmount();
        saves->TutorialProgress().IncrementTutorialMovesAmount();
        saves->TutorialProgress().SetWasHintTutorialCompleted(true);
        engine::Engine::SetRunning(true);
        return ::testing::AssertionSuccess();
    }
    void Stop() {
        if (running_) app::StopGame(game_);
        running_ = false;
    }

private:
    app::StartedGame game_;
    bool running_ = false;
};

// The engine's error lines that contain `text`, while it lives; every line still reaches the
// sink that was there before.
class ErrorWatch {
public:
    explicit ErrorWatch(std::string text) : text_(std::move(text)) {
        previous_ = engine::Debug::SetSink([this](engine::LogType type, std::string_view line) {
            if (type == engine::LogType::Error && line.find(text_) != std::string_view::npos) {
                const std::lock_guard lock(mutex_);
                seen_.emplace_back(line);
            }
            if (previous_) previous_(type, line);
        });
    }
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;
    ~ErrorWatch() { engine::Debug::SetSink(previous_); }

    std::vector<std::string> Seen() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    std::string text_;
    engine::Debug::Sink previous_;
    mutable std::mutex mutex_;
    std::vector<std::string> seen_;
};

// The profile folder gone; the game's last file work may still hold it for a moment.
inline void RemoveProfile(const std::filesystem::path& profile) {
    std::error_code error;
    for (int i = 0; i < 50 && std::filesystem::exists(profile); ++i) {
        std::filesystem::remove_all(profile, error);
        if (error) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Frames until `done`. The screens wait on the loopback server and on file work in other threads,
// which a loaded machine slows down on the wall clock and not by frames: the wait gives up only
// after at least `limit` frames and a generous while on the wall clock. A test that expects
// nothing to come waits with `WaitFrames`.
// `done` is asked once a frame and its last answer stands: a condition that acts (a tap) must not
// be asked again once it has acted.
inline bool Wait(const std::function<bool()>& done, int limit = 2400) {
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int i = 0;; ++i) {
        if (done()) return true;
        if (i >= limit && std::chrono::steady_clock::now() >= patience) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Frames with a moment of real time each, `limit` of them at most: for what should not come.
inline bool WaitFrames(const std::function<bool()>& done, int limit) {
    for (int i = 0;; ++i) {
        if (done()) return true;
        if (i >= limit) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline ui::IWindowController* Top() {
    std::shared_ptr<ui::WindowsManager> windows;
    if (!core::ProjectContext::TryGetInstance(windows) || !windows) return nullptr;
    return windows->GetTop();
}
inline std::string TopId() { return Top() ? Top()->ScreenId() : std::string("none"); }
// The window on top, shown and taking input, when it is of type T.
template <class T>
T* TopAs() {
    ui::IWindowController* top = Top();
    return top && top->IsShown() && top->IsSubscribed() ? dynamic_cast<T*>(top) : nullptr;
}
inline bool IsTop(std::string_view id) {
    ui::IWindowController* top = Top();
    return top && top->ScreenId() == id && top->IsShown() && top->IsSubscribed();
}
inline bool MenuOnTop() { return IsTop(game::MainMenuWindowController::Id); }

inline bool Click(engine::Component* button) {
    return button && button->gameObject()->activeInHierarchy() && engine::UiTestDriver().Click(button->gameObject());
}

// The screen as the player sees it, saved as `file` in the tests' output folder.
inline void Shoot(const std::string& file) {
    engine::HeadlessBackend backend;
    backend.EnableOffscreenRendering();
    backend.Step();
    const auto path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / file;
    std::filesystem::remove(path);
    const auto saved = backend.SaveScreenshot(path);
    ASSERT_TRUE(saved) << saved.error().message;
    engine::Engine::SetRunning(true);
}

// Every tile that fits laid through taps and submitted, turn after turn, until the match is over.
inline ::testing::AssertionResult PlayToTheEnd(game::GameInstance& match) {
    for (int turn = 0; turn < 80; ++turn) {
        for (int i = 0; i < 1800 && !match.Grid().IsGameCompleted(); ++i) {
            if (!match.InteractivityLocker().IsLocked() && match.GameStateMonitor().IsStable() &&
                match.LastMovePlayer() == game::PlayerType::Opponent)
                break;
            Step();
        }
        if (match.Grid().IsGameCompleted()) return ::testing::AssertionSuccess();
        if (!WaitForTurn(3600)) return ::testing::AssertionFailure() << "no turn " << turn;
        (void)StepUntil([&match] { return LayRightTiles(match) > 0; }, 600);
        const bool submitted = StepUntil(
            [] {
                auto submits = engine::FindObjectsOfType<game::SubmitButton>();
                return submits.size() == 1u && Click(submits[0]->_button.Get());
            },
            600);
        if (!submitted) return ::testing::AssertionFailure() << "no submit at turn " << turn;
        Step();
    }
    if (match.Grid().IsGameCompleted()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not over after 80 turns";
}

// The match a tap opened (the `opened`-th), once its hand is dealt, played to its end.
inline ::testing::AssertionResult PlayOpenedMatch(int opened) {
    if (!Wait([opened] { return app::PlayScenes::MatchesOpened() == opened + 1; }, 6000))
        return ::testing::AssertionFailure() << "no match; top " << TopId();
    if (!StepUntil([] { return app::PlayScenes::Match() && app::PlayScenes::Match()->UiDependencies().UserHand; }, 900))
        return ::testing::AssertionFailure() << "no hand";
    return PlayToTheEnd(*app::PlayScenes::Match());
}

// The result page once it has faded in and no ad holds it; null when it never comes.
inline game::WinScreenView* ShownResultPage(int limit = 1800) {
    game::WinScreenView* page = nullptr;
    (void)StepUntil(
        [&page] {
            auto pages = engine::FindObjectsOfType<game::WinScreenView>();
            page = pages.empty() ? nullptr : pages[0];
            return page && !page->IsWaitingForInterstitial() && page->_mainCanvasGroup->alpha() >= 1;
        },
        limit);
    return page && !page->IsWaitingForInterstitial() && page->_mainCanvasGroup->alpha() >= 1 ? page : nullptr;
}

// The result page's main-menu button until the match scene is left, closing the first-win rating
// prompt by its cross when it shows.
inline ::testing::AssertionResult LeaveTheResultPage(game::WinScreenView& page) {
    const engine::Ref<engine::GameObject> mainMenu = page._button3->gameObject();
    for (int i = 0; i < 2400 && engine::SceneManager::GetActiveScene().name() == "Game"; ++i) {
        // The prompt's cross takes the tap as soon as it shows, before the prompt is on top.
        if (engine::GameObject* close = engine::UiTestDriver::Find("RateUsFilteredWindowView/Root/Content/Close");
            close && close->activeInHierarchy() && engine::UiTestDriver().Click(close)) {
            Step(30);
            continue;
        }
        if (TopAs<rateus::RateUsFilteredWindowView>() || TopId() == "rate_us_filtered") {
            for (auto* prompt : engine::FindObjectsOfType<rateus::RateUsFilteredWindowView>())
                if (prompt->Close && Click(prompt->Close.Get())) break;
            Step(30);
            continue;
        }
        if (mainMenu && mainMenu->activeInHierarchy() && engine::UiTestDriver().Click(mainMenu.Get())) Step(30);
        else Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (engine::SceneManager::GetActiveScene().name() == "Game")
        return ::testing::AssertionFailure() << "still in the match; top " << TopId();
    return ::testing::AssertionSuccess();
}

// The result page's New game until `done`, closing the first-win rating prompt by its cross
// when it shows.
inline ::testing::AssertionResult NewGameFromTheResultPage(game::WinScreenView& page,
                                                           const std::function<bool()>& done) {
    const engine::Ref<engine::GameObject> newGame = page._button1->gameObject();
    for (int i = 0; i < 2400 && !done(); ++i) {
        if (engine::GameObject* close = engine::UiTestDriver::Find("RateUsFilteredWindowView/Root/Content/Close");
            close && close->activeInHierarchy() && engine::UiTestDriver().Click(close)) {
            Step(30);
            continue;
        }
        if (TopAs<game::WinScreenController>() && newGame && newGame->activeInHierarchy() &&
            engine::UiTestDriver().Click(newGame.Get()))
            Step(30);
        else Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!done()) return ::testing::AssertionFailure() << "New game led nowhere; top " << TopId();
    return ::testing::AssertionSuccess();
}

// Today's daily match from the menu's daily tab: the first visit's tutorial, then the calendar's
// Play, until a match opens after the `opened` ones before.
inline ::testing::AssertionResult StartTodaysDailyMatch(int opened) {
    uielements::TabBarButton* tab = nullptr;
    for (auto* button : engine::FindObjectsOfType<uielements::TabBarButton>())
        if (button->Type == uielements::TabBarButtonType::DailyChallenge && button->gameObject()->activeInHierarchy())
            tab = button;
    if (!tab || !Click(tab->_button.Get())) return ::testing::AssertionFailure() << "no daily tab on the menu";
    const bool started = Wait(
        [opened] {
            if (app::PlayScenes::MatchesOpened() > opened) return true;
            if (auto* tutorial = TopAs<dailychallenge::DailyChallengeTutorialPopupVc>()) {
                (void)Click(tutorial->_button.Get());
                return false;
            }
            auto* calendar = TopAs<dailychallenge::DailyChallengeCalendarWindow>();
            auto* play = calendar ? calendar->_playButton.Get() : nullptr;
            if (play && play->IsInteractable()) (void)Click(play);
            return false;
        },
        3600);
    if (!started) return ::testing::AssertionFailure() << "no daily match; top " << TopId();
    return ::testing::AssertionSuccess();
}

// From the result page back to the menu (or to what `arrived` accepts in its place).
inline ::testing::AssertionResult BackToTheMenu(const std::function<bool()>& arrived = MenuOnTop) {
    game::WinScreenView* page = ShownResultPage();
    if (!page) return ::testing::AssertionFailure() << "no result page";
    auto left = LeaveTheResultPage(*page);
    if (!left) return left;
    return Wait(arrived, 3600) ? ::testing::AssertionSuccess()
                               : ::testing::AssertionFailure() << "no menu; top " << TopId();
}

}  // namespace playtest
