#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Game/Save/GameInstanceSaver.hpp"
#include "game/GameMode/BaseGameModeStrategy.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/events_core/EventsPublicApi.hpp"
#include "modules/ui/ZellUI/IWindowsManager.hpp"

namespace game {

// What an event game mode asks of the live events about the level it plays. The facade answers
// from the framework's public API; every answer is empty while the framework is off.
class IEventsCoreGameModeGateway : public virtual base::Object {
public:
    // The file `fileName` of the event's levels package; none when absent.
    virtual std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(const events_core::EventPlayRequest& request,
                                                                           const std::string& fileName) = 0;
    virtual std::optional<std::string> GetEventTitle(const events_core::EventPlayRequest& request) = 0;
    // The event's result-page palette; null for the default one.
    virtual std::shared_ptr<const EventWinScreenData> GetWinScreenData(
        const events_core::EventPlayRequest& request) = 0;
    virtual bool OpenEventScreen(const events_core::EventPlayRequest& request, const std::string& placement,
                                 bool isBackToWinScreen) = 0;
};

// The gateway over the framework's public API.
class EventsCoreApiGameModeGateway final : public IEventsCoreGameModeGateway {
public:
    explicit EventsCoreApiGameModeGateway(events_core::SubControllerPublicApi api) : api_(std::move(api)) {}

    std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(const events_core::EventPlayRequest& request,
                                                                   const std::string& fileName) override;
    std::optional<std::string> GetEventTitle(const events_core::EventPlayRequest& request) override;
    // The event's seven colours; null (the default palette) when it has none.
    std::shared_ptr<const EventWinScreenData> GetWinScreenData(const events_core::EventPlayRequest& request) override;
    bool OpenEventScreen(const events_core::EventPlayRequest& request, const std::string& placement,
                         bool isBackToWinScreen) override;

private:
    events_core::SubControllerPublicApi api_;
};

// One match of an event level: started from the pending play request, kept under its own saved
// key (never continued, the default saved match untouched), reported to the event at its start,
// after each player turn and at its end.
class EventsCoreGameModeStrategy final : public BaseGameModeStrategy {
public:
    // Where the "smth_wrong_popup" of a level that cannot be played opens.
    using WindowsManagerSource = std::function<ui::IWindowsManager*()>;

    EventsCoreGameModeStrategy(GameModeServices services, GameModeController& controller, game::GameMode mode,
                               std::optional<events_core::EventPlayRequest> request,
                               std::shared_ptr<IEventsCoreGameModeGateway> gateway,
                               WindowsManagerSource windowsManager = {});

    // The games-in-progress key of a mode's event match.
    static std::string SaveKey(game::GameMode mode);
    static constexpr const char* ExceptionSource = "EventsCoreGameModeStrategy";

    game::GameMode GameMode() const override { return mode_; }
    RateUsPlacement GetPlacement() const override { return RateUsPlacement::core; }
    void StartGame(bool tryContinueGame, const std::string& gameStartPlacement) override;
    void OnLevelStarted() override;
    void OnLevelCompleted() override;
    void OnLevelFailed() override;
    void ClearGameInstanceData() override;
    std::shared_ptr<BaseGameInstanceSaver> CreateGameInstanceSaver() override;
    std::string GetLevelTitle() override;
    std::shared_ptr<const EventWinScreenData> GetWinScreenEventData() override;
    void OpenWinScreen(IWindowsManager* windowsManager) override;
    void OnGameScreenBackClick() override;

    void OnWinScreenButton(IWinScreenWindow& window, WinScreenButton button);
    const std::optional<events_core::EventPlayRequest>& Request() const { return request_; }

    // The share of the cells open at the start that are filled now, 0 to 1.
    static float FilledShare(const game::GameInstance& match, int openAtStart);
    // The player's turn just saved: its progress goes to the event when it moved on.
    void OnPlayerTurnSaved(const game::GameInstance& match);

private:
    std::optional<game::LevelData> LoadLevel(const events_core::EventPlayRequest& request) const;
    void ReportNoLevel(const events_core::EventPlayRequest& request) const;
    std::shared_ptr<IEventsCoreAppStateSender> Sender() const { return EventsCoreSender(); }

    game::GameMode mode_;
    std::optional<events_core::EventPlayRequest> request_;
    std::shared_ptr<IEventsCoreGameModeGateway> gateway_;
    WindowsManagerSource windowsManager_;
    int openAtStart_ = -1;
    float lastProgress_ = -1;
    bool reported_ = false;
};

// Keeps the pending play request of one event mode and builds the strategy that plays it.
class EventsCoreGameModeProviderBase : public GameModeProviderBase {
public:
    // No windows manager source: the one bound in the project context.
    EventsCoreGameModeProviderBase(GameModeServices services, GameModeController& controller, game::GameMode mode,
                                   std::shared_ptr<IEventsCoreGameModeGateway> gateway,
                                   EventsCoreGameModeStrategy::WindowsManagerSource windowsManager = {});

    void SetPendingRequest(events_core::EventPlayRequest request) { pending_ = std::move(request); }
    const std::optional<events_core::EventPlayRequest>& PendingRequest() const { return pending_; }
    game::GameMode Mode() const { return mode_; }
    std::unique_ptr<BaseGameModeStrategy> ProvideMode() override;

private:
    GameModeServices services_;
    GameModeController* controller_;
    game::GameMode mode_;
    std::shared_ptr<IEventsCoreGameModeGateway> gateway_;
    EventsCoreGameModeStrategy::WindowsManagerSource windowsManager_;
    std::optional<events_core::EventPlayRequest> pending_;
};

}  // namespace game
