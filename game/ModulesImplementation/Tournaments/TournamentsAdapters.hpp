#pragma once

#include <memory>

#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/ModulesImplementation/Tournaments/TournamentsModuleTypes.hpp"

namespace game {

class GameModeController;

// The app's state as the tournaments read it. Tournaments count ordinary levels, so their Play
// starts (or continues) an ordinary match.
class TournamentsAppStateSender final : public ITournamentsAppStateSender {
public:
    // Null: the project context's game mode controller at each request.
    explicit TournamentsAppStateSender(std::shared_ptr<GameModeController> gameModeController = nullptr)
        : gameModeController_(std::move(gameModeController)) {}

    int ScoreGroup() override { return -1; }
    // A failure ends in the "something went wrong" popup, never in the module.
    void PlayLevelRequested(engine::RectTransform* rect) override;

private:
    std::shared_ptr<GameModeController> gameModeController_;
};

class TournamentsUiAdapter final : public ITournamentsUiAdapter {
public:
    // The windows manager bound in the project context; null when there is none.
    ui::IWindowsManager* GetWindowsManager() override;
    void RequestShowPopUp() override {
        if (_popUpProvider) _popUpProvider->RequestShowPopUp();
    }
    void CancelRequestShowPopup() override {
        if (_popUpProvider) _popUpProvider->CancelRequestShowPopup();
    }
    void OnLeaderboardsOpened() override {}
    void OnLeaderboardsClosed() override {}

    void Initialize(std::shared_ptr<TournamentsController> controller) {
        _popUpProvider = std::make_shared<TournamentsScreenPopupProvider>(std::move(controller));
    }
    const std::shared_ptr<TournamentsScreenPopupProvider>& PopUpProvider() const noexcept { return _popUpProvider; }

private:
    std::shared_ptr<TournamentsScreenPopupProvider> _popUpProvider;
};

class TournamentsSoundsAdapter final : public ITournamentsSoundsAdapter {
public:
    explicit TournamentsSoundsAdapter(std::shared_ptr<SoundManager> soundManager)
        : soundManager_(std::move(soundManager)) {}
    void SoundRequested(TournamentsSoundPlacement placement) override {
        if (placement == TournamentsSoundPlacement::click && soundManager_) soundManager_->PlayButtonClick();
    }

private:
    std::shared_ptr<SoundManager> soundManager_;
};

}  // namespace game
