#pragma once

#include <vector>

#include "engine/ui/Canvas.hpp"

#include <functional>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/UI/Windows/GameWindow/GameWindowSettings.hpp"
#include "game/UI/Windows/GameWindow/GameWindowView.hpp"
#include "game/Utils/Timer.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"

namespace wrappers {
class IZellZendesk;
}

namespace game {

class GameModeController;
class ISceneLoader;
class PendraAdsManager;
class SoundManager;

// The screen of a running match: it lays the screen out, lets the match set itself up on its
// widgets and start, and forwards the player's back, settings, tile-bag and submit actions.
class GameWindowController : public ui::AbstractWindowController<GameWindowView>,
                             public virtual ui::IOpen<GameWindowSettings> {
public:
    static constexpr const char* Id = "game_screen";

    GameWindowController();
    ~GameWindowController() override;

    std::string ScreenId() const override { return Id; }
    void Open(GameWindowSettings settings) override;

    void Back();
    void Settings();
    void OpenTileBag();
    void OnSubmit();
    void ShowBanner();
    void HideBanner();
    void ZendeskUnreadMessageUpdate();
    void ZendeskUnreadMessageUpdate(int count);

    GameInstance* GameInstance_() const { return _gameInstance; }
    game::Timer* Timer() const { return _timer.get(); }

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void OnUnsubscribe() override;
    void OnUnload() override;
    virtual void OnTimerTick(float /*time*/) {}

private:
    std::shared_ptr<PendraAdsManager> _adsManager;
    std::shared_ptr<GameModeController> _gameModeController;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<wrappers::IZellZendesk> _zendesk;
    std::shared_ptr<ISceneLoader> _sceneLoader;
    std::unique_ptr<game::Timer> _timer;
    GameInstance* _gameInstance = nullptr;
    base::ScopedConnection messagesCountConnection_;
    base::ScopedConnection zendeskClosedConnection_;
    base::ScopedConnection openWindowConnection_;
    // The canvases of the windows raised over this one, the latest last.
    std::vector<engine::Ref<engine::Canvas>> raised_;
    base::EventToken tickToken_{};
    bool tickSubscribed_ = false;
};

// The window manager as the match sees it.
class GameWindowsManagerAdapter final : public IWindowsManager {
public:
    explicit GameWindowsManagerAdapter(ui::IWindowsManager* manager) : _manager(manager) {}
    bool IsGameWindowOnTop() const override;
    std::function<void()> OnEscape() const override;
    void SetOnEscape(std::function<void()> handler) override;
    ui::IWindowsManager* UiManager() const override { return _manager; }

private:
    ui::IWindowsManager* _manager;
};

}  // namespace game
