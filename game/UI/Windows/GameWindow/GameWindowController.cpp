#include "game/UI/Windows/GameWindow/GameWindowController.hpp"

#include <algorithm>
#include <utility>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/GameplayController.hpp"
#include "game/GameMode/GameModeController.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/ModulesImplementation/Sound/SoundManager.hpp"
#include "game/SortingLayers/SortingOrdersConstants.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "game/UI/Windows/TileBag/TileBagPopup.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Zendesk/IZellZendesk.hpp"

namespace game {

namespace {

template <class T>
std::shared_ptr<T> FromProjectContext() {
    std::shared_ptr<T> found;
    if (core::ProjectContext::TryGetInstance(found)) return found;
    return nullptr;
}

}  // namespace

GameWindowController::GameWindowController()
    : _adsManager(FromProjectContext<PendraAdsManager>()),
      _gameModeController(FromProjectContext<GameModeController>()),
      _soundManager(FromProjectContext<SoundManager>()),
      _zendesk(FromProjectContext<wrappers::IZellZendesk>()),
      _sceneLoader(FromProjectContext<ISceneLoader>()) {
    // The manager holds no state of its own: without the app's, the engine's playback still clicks.
    if (!_soundManager) _soundManager = std::make_shared<SoundManager>();
}

GameWindowController::~GameWindowController() {
    if (tickSubscribed_ && _timer) _timer->Tick.Remove(tickToken_);
}

void GameWindowController::OnInit() {
    if (_zendesk) {
        messagesCountConnection_ =
            _zendesk->UpdateMessagesCount.Connect([this](std::int32_t count) { ZendeskUnreadMessageUpdate(count); });
        zendeskClosedConnection_ = _zendesk->ZendeskClosed.Connect([this] { ZendeskUnreadMessageUpdate(); });
    }
    _timer = std::make_unique<game::Timer>(1.0f);
    // The board is drawn by the camera between the screen's own layers: every window opened over
    // this one (the tile bag, settings) is raised above all of them, the popups, the covers and
    // the tutorial's pointer and tooltips included, so that its dim covers the whole screen.
    if (auto* manager = Manager())
        openWindowConnection_ = manager->OpenWindow.Connect([this](ui::IWindowController* opened) {
            if (opened == nullptr || opened == this) return;
            engine::GameObject* object = opened->GetView();
            if (object == nullptr) return;
            auto* canvas = object->GetComponent<engine::Canvas>();
            if (canvas == nullptr) {
                canvas = object->AddComponent<engine::Canvas>();
                if (!object->GetComponent<engine::GraphicRaycaster>()) object->AddComponent<engine::GraphicRaycaster>();
            }
            // A window opened over another raised one (the rating prompt over the result page)
            // goes above it, with a step between them for what the lower one draws in front of
            // itself (the page's confetti).
            std::erase_if(raised_, [](const engine::Ref<engine::Canvas>& shown) {
                return shown.Get() == nullptr || !shown->gameObject()->activeInHierarchy();
            });
            int order = SortingOrdersConstants::HighestOrder() + 1;
            for (const auto& shown : raised_)
                if (shown.Get() != canvas) order = std::max(order, shown->sortingOrder() + 2);
            std::erase_if(raised_,
                          [canvas](const engine::Ref<engine::Canvas>& shown) { return shown.Get() == canvas; });
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(order);
            raised_.emplace_back(canvas);
        });
    AbstractWindowController::OnInit();
}

void GameWindowController::Open(GameWindowSettings settings) {
    _gameInstance = settings.GameInstance;
    if (auto* view = View(); view && _gameInstance) view->Init(*_gameInstance);
}

void GameWindowController::OnSubscribe() {
    if (auto* manager = Manager()) manager->SetOnEscape([this] { Back(); });
    if (auto* view = View())
        view->Subscribe([this] { Back(); }, [this] { Settings(); }, [this] { OnSubmit(); }, [this] { OpenTileBag(); });
    if (_zendesk) {
        ZendeskUnreadMessageUpdate();
        _zendesk->RequestUnreadMessagesCount();
    }
    ShowBanner();
    if (_timer) {
        if (!tickSubscribed_) tickToken_ = _timer->Tick.Add([this](float time) { OnTimerTick(time); });
        tickSubscribed_ = true;
        _timer->Start();
    }
    if (_gameInstance) _gameInstance->InteractivityLocker().Unlock(this);
}

void GameWindowController::OnShow(bool playAnimation, ui::Action onComplete) {
    ZendeskUnreadMessageUpdate();
    AbstractWindowController::OnShow(playAnimation, std::move(onComplete));
}

void GameWindowController::OnUnsubscribe() {
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
    HideBanner();
    if (_timer) {
        if (tickSubscribed_) _timer->Tick.Remove(tickToken_);
        tickSubscribed_ = false;
        _timer->Pause();
    }
    AbstractWindowController::OnUnsubscribe();
    // Whatever covers the screen now, the match waits under it.
    if (_gameInstance) _gameInstance->InteractivityLocker().Lock(this);
}

void GameWindowController::OnUnload() {
    messagesCountConnection_.Disconnect();
    zendeskClosedConnection_.Disconnect();
    openWindowConnection_.Disconnect();
    AbstractWindowController::OnUnload();
}

void GameWindowController::Back() {
    // The swap popup over the screen holds the back-button locker while it is up: the back key
    // is its own, and closes it as its close button does.
    if (auto* view = View(); view && view->_widgets.SwapPopupBack && view->_widgets.SwapPopupBack()) return;
    if (_gameInstance && _gameInstance->BackButtonLocker().IsLocked()) return;
    if (_soundManager) _soundManager->PlayButtonClick();
    Unsubscribe();
    if (_timer) _timer->Reset(false);
    Hide(false, true, nullptr);
    if (_gameModeController && _gameModeController->GameStrategy()) _gameModeController->OnGameScreenBackClick();
    if (_sceneLoader) _sceneLoader->LoadScene(ProjectScenes::Menu);
}

void GameWindowController::Settings() {
    if (_soundManager) _soundManager->PlayButtonClick();
    wrappers::QuorvantaAnalytics::Create("app_settings_click").Send(true, "GameWindowController");
    // A modal popup on tablets, a page sliding up on phones.
    if (auto* manager = Manager()) SettingsWindowController::OpenWindow(*manager);
}

void GameWindowController::OpenTileBag() {
    if (_soundManager) _soundManager->PlayButtonClick();
    if (auto* manager = Manager(); manager && _gameInstance)
        manager->Open<TileBagPopupController>(TileBagPopupSettings(_gameInstance), true);
}

void GameWindowController::OnSubmit() {
    if (_gameInstance) _gameInstance->GameplayController().StartUserMoveProcessing(false);
}

void GameWindowController::ShowBanner() {
    if (_adsManager) _adsManager->ShowBanner(this);
}

void GameWindowController::HideBanner() {
    if (_adsManager) _adsManager->HideBanner(this);
}

void GameWindowController::ZendeskUnreadMessageUpdate() {
    if (_zendesk) ZendeskUnreadMessageUpdate(_zendesk->MessagesCount());
}

void GameWindowController::ZendeskUnreadMessageUpdate(int count) {
    if (auto* view = View()) view->UpdateZendeskMessagesCount(count);
}

bool GameWindowsManagerAdapter::IsGameWindowOnTop() const {
    return _manager && dynamic_cast<GameWindowController*>(_manager->GetTop()) != nullptr;
}

std::function<void()> GameWindowsManagerAdapter::OnEscape() const {
    if (!_manager) return {};
    return _manager->OnEscape();
}

void GameWindowsManagerAdapter::SetOnEscape(std::function<void()> handler) {
    if (_manager) _manager->SetOnEscape(std::move(handler));
}

}  // namespace game
