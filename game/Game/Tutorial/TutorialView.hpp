#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"

namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

class BagRemainingTiles;
class GameplayOnboarding;
class HintButtonTutorial;
class HintMoveTutorial;
class PendraAdsManager;
class SaveDataManager;
class SubmitButton;
class TutorialBlackoutController;
class TutorialPointerController;
class TutorialTooltip;

// The game screen's host of its three tutorials: it makes their pointer, tooltip and dark
// overlay on first use, hides what the guided match leaves out and holds the back button until
// the tutorial is completed. The view's own rectangle spans the safe area, as the layout's
// rectangles do.
class TutorialView final : public engine::Component, public ITutorialView {
public:
    // Template names of the shared elements.
    std::string _blackoutTemplate;
    std::string _pointerTemplate;
    std::string _tooltipTemplate;
    engine::Ref<engine::RectTransform> _blackoutContainer;
    engine::Ref<engine::RectTransform> _safeAreaRectTransform;
    // Swallows every touch while a tutorial's screen locker is locked.
    engine::Ref<engine::GameObject> _screenLocker;
    std::string _combinationHighlightTemplate;
    engine::Ref<engine::Label> _tutorialInfoLabel;

    // The parts of the game window the tutorials show, hide or lock; any may be absent.
    struct ScreenParts {
        engine::Ref<engine::GameObject> BackButton;
        engine::Ref<engine::CanvasGroup> TopBarButtons;
        engine::Ref<engine::CanvasGroup> BottomButtons;
        engine::Ref<engine::CanvasGroup> BannerContainer;
        engine::Ref<engine::GameObject> TutorialInfoLabelContainer;
        engine::Ref<BagRemainingTiles> BagButton;
        engine::Ref<game::SubmitButton> SubmitButton;
        // The buttons container's lock, with the tutorial as requester.
        std::function<void(const void*)> LockButtons;
        std::function<void(const void*)> UnlockButtons;
        // The camera that sees the tutorial's canvas (null for an overlay canvas).
        const engine::Camera* Camera = nullptr;
    };
    void SetScreenParts(ScreenParts parts) { _parts = std::move(parts); }
    const ScreenParts& Parts() const { return _parts; }

    // Services the view would otherwise take from the project context at `Init`.
    struct Services {
        std::shared_ptr<game::SaveDataManager> SaveData;
        std::shared_ptr<PendraAdsManager> AdsManager;
    };
    void SetServices(Services services) { _services = std::move(services); }
    const Services& GetServices() const { return _services; }

    TutorialView();
    ~TutorialView() override;

    // The match's handle: it reaches the view while it exists.
    std::shared_ptr<ITutorialView> ForMatch();

    void Init(GameInstance& gameInstance) override;
    void ShowOnboarding() override;
    void ShowHintMove() override;
    void Relayout() override;
    void StartHintButtonTutorialAwaiting();
    // For debugging tools: takes down whatever any tutorial shows.
    void HideAllTutorials();
    void HideBanner();
    void ShowBanner();

    engine::GameObject* ScreenLocker() const { return _screenLocker.Get(); }
    const std::string& CombinationHighlightTemplate() const { return _combinationHighlightTemplate; }
    engine::Label* TutorialInfoLabel() const { return _tutorialInfoLabel.Get(); }
    TutorialPointerController* Pointer();
    TutorialTooltip* Tooltip();
    TutorialBlackoutController* BlackoutController();

    GameplayOnboarding* Onboarding() const { return _onboarding.get(); }
    HintButtonTutorial* HintButton() const { return _hintButtonTutorial.get(); }
    HintMoveTutorial* HintMove() const { return _hintMoveTutorial.get(); }
    GameInstance* Match() const { return _gameInstance; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnTutorialCompleted();

    ScreenParts _parts;
    Services _services;
    GameInstance* _gameInstance = nullptr;
    engine::Ref<TutorialBlackoutController> _blackoutController;
    engine::Ref<TutorialPointerController> _pointer;
    engine::Ref<TutorialTooltip> _tooltip;
    std::unique_ptr<GameplayOnboarding> _onboarding;
    std::unique_ptr<HintButtonTutorial> _hintButtonTutorial;
    std::unique_ptr<HintMoveTutorial> _hintMoveTutorial;
    base::ScopedConnection _tutorialCompletedConnection;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _isBackButtonHeld = false;
};

}  // namespace game
