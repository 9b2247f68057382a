#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.hpp"
#include "base/TypeKey.hpp"
#include "game/GameMode/GameMode.hpp"
#include "game/GameMode/GameModeServices.hpp"
#include "modules/event_preparation/EventPreparationController.hpp"
#include "modules/events_core/EventsAdapters.hpp"

namespace game {

class GameModeController;
class SaveDataManager;

// The actions the levels adapter runs for an event screen, keyed like a screen's commands.
enum class EventsLevelsCommandType : std::int32_t { StartGame = 0, SmthWrongPopUp = 1 };
std::string_view ToString(EventsLevelsCommandType type) noexcept;

// The windows manager bound in the global context (the current scene's), or null.
std::shared_ptr<ui::IWindowsManager> CurrentWindowsManager();

// The screens the live events return to. The main menu's type opens the start screen; the result
// screens are brought back in their order.
struct EventsStartScreens {
    std::optional<base::TypeKey> MainMenu;
    std::vector<base::TypeKey> WinScreens;
};

class EventsAdapterUi final : public events_core::IEventsAdapterUi {
public:
    static constexpr std::string_view MenuSceneName = "Menu";

    // Without a scene loader the engine's scene manager loads the menu, when it knows the scene.
    EventsAdapterUi(std::shared_ptr<ISceneLoader> scenes, EventsStartScreens screens,
                    std::function<std::shared_ptr<ui::IWindowsManager>()> windowsManager = CurrentWindowsManager)
        : scenes_(std::move(scenes)), screens_(std::move(screens)), windowsManager_(std::move(windowsManager)) {}

    std::shared_ptr<ui::IWindowsManager> GetWindowsManager() override;
    // Outside the menu scene loads it; in it opens the main menu as a page unless it is on top.
    void OpenStartScreen() override;
    // Brings the first open result screen back to the top, else opens the start screen.
    void ReturnToWinScreen() override;

private:
    void OpenStartScreenInternal();

    std::shared_ptr<ISceneLoader> scenes_;
    EventsStartScreens screens_;
    std::function<std::shared_ptr<ui::IWindowsManager>()> windowsManager_;
};

// Counts the player's completed levels over every difficulty.
class LevelsAccountant {
public:
    explicit LevelsAccountant(std::shared_ptr<game::SaveDataManager> saveDataManager);

    std::uint32_t CompletedLevelsCount() const noexcept { return _completedLevelsCount; }
    // Whether the count changed.
    bool RecalculateCompletedLevelsCount();

private:
    std::uint32_t Count() const;

    std::shared_ptr<game::SaveDataManager> _saveDataManager;
    std::uint32_t _completedLevelsCount = 0;
};

// No segmentation in this app: every player is in segment 0.
class DummySegmentationResolver {
public:
    int Segment() const noexcept { return 0; }
    int SegmentationParameter() const noexcept { return 0; }
};

class EventsCoreGameModeProviderBase;

// Starts an event's level: the request goes to the provider of its event's game mode, which plays
// it; an any-level request starts an ordinary game. A start that fails ends in the
// "smth_wrong_popup"; the failure is reported and never reaches the framework.
class DummyGameStartRequestHandler {
public:
    static constexpr std::string_view Source = "EventsAdapterLevels";

    DummyGameStartRequestHandler(
        std::shared_ptr<GameModeController> gameModeController,
        std::function<std::shared_ptr<ui::IWindowsManager>()> windowsManager = CurrentWindowsManager)
        : _gameModeController(std::move(gameModeController)), windowsManager_(std::move(windowsManager)) {}

    void HandleEventPlayRequest(const events_core::EventPlayRequest& request);
    // The providers of the event modes present; a mode without one cannot start.
    void AddGameModeProvider(std::shared_ptr<EventsCoreGameModeProviderBase> provider);

private:
    void ShowSmthWrongPopUp(const std::shared_ptr<ui::IWindowsManager>& windowsManager);

    // Weak: the game mode controller's services hold the events facade, which holds this handler.
    std::weak_ptr<GameModeController> _gameModeController;
    // The game mode controller owns the providers.
    std::vector<std::weak_ptr<EventsCoreGameModeProviderBase>> providers_;
    std::function<std::shared_ptr<ui::IWindowsManager>()> windowsManager_;
};

class EventsAdapterLevels final : public events_core::IEventsAdapterLevels {
public:
    EventsAdapterLevels(LevelsAccountant accountant, DummySegmentationResolver resolver,
                        DummyGameStartRequestHandler handler)
        : _accountant(std::move(accountant)), _resolver(resolver), _handler(std::move(handler)) {}

    std::uint32_t CompletedLevelsCount() const override { return _accountant.CompletedLevelsCount(); }
    int GetSegment() override { return _resolver.Segment(); }
    int GetSegmentationParameter(std::uint32_t) override { return _resolver.SegmentationParameter(); }
    void RequestLevelStart(const events_core::EventPlayRequest& request) override {
        _handler.HandleEventPlayRequest(request);
    }

    // After a completed level: raises `CompletedLevelsCountChanged` when the count moved.
    void RecalculateCompletedLevelsCount();
    DummyGameStartRequestHandler& Handler() { return _handler; }

private:
    LevelsAccountant _accountant;
    DummySegmentationResolver _resolver;
    DummyGameStartRequestHandler _handler;
};

class EventsAdapterTutorial final : public events_core::IEventsAdapterTutorial {
public:
    explicit EventsAdapterTutorial(std::shared_ptr<game::SaveDataManager> saveDataManager);

    bool IsTutorialCompleted() const override;

private:
    std::shared_ptr<game::SaveDataManager> _saveDataManager;
    base::ScopedConnection tutorialCompleted_;
};

class EventsAdapterBannerType final : public events_core::IEventsAdapterBannerType {
public:
    explicit EventsAdapterBannerType(std::optional<std::string> bannerType) : _bannerType(std::move(bannerType)) {}
    std::optional<std::string> GetBannerType() override { return _bannerType; }

private:
    std::optional<std::string> _bannerType;
};

// The app has no event rewards of its own: every reward may be shown and none is granted.
// Hints are the only reward this game has: they join the player's stock and are saved; no page
// offers coins or custom rewards, which would never be given.
class EventsAdapterRewards final : public events_core::IEventsAdapterRewards {
public:
    explicit EventsAdapterRewards(std::shared_ptr<game::SaveDataManager> saveDataManager = nullptr)
        : _saveDataManager(std::move(saveDataManager)) {}

    bool CanShowReward(events_core::EventsRewardType rewardType) override {
        return rewardType == events_core::EventsRewardType::Hints;
    }
    void ClaimRewards(const std::vector<events_core::EventsReward>& rewards) override;

private:
    std::shared_ptr<game::SaveDataManager> _saveDataManager;
};

// The preparation event asks nothing of this app.
class EventPreparationAdapter final : public event_preparation::IEventPreparationAdapter {};

}  // namespace game
