/*
 * Hosts the match's three tutorials and the elements they share. `Init` stores the match, finds
 * the services, creates the tutorials, hides parts of the screen for the guided match, holds the
 * back button until the tutorial is completed and starts the wait for the hint button tutorial.
 * The match calls in through a handle that does nothing once the view is gone. Pointer, tooltip
 * and blackout are instantiated on first request and then kept. `OnDestroy` ends the subscription,
 * disposes of the tutorials and gives the banner back.
 */
#include "game/Game/Tutorial/TutorialView.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Tutorial/Elements/Blackout/TutorialBlackoutController.hpp"
#include "game/Game/Tutorial/Elements/TutorialPointerController.hpp"
#include "game/Game/Tutorial/Elements/TutorialTooltip.hpp"
#include "game/Game/Tutorial/GameplayOnboarding.hpp"
#include "game/Game/Tutorial/HintButtonTutorial.hpp"
#include "game/Game/Tutorial/HintMoveTutorial.hpp"
#include "game/ModulesImplementation/Ads/PendraAdsManager.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"

namespace game {

namespace {

// The match may keep this handle longer than the scene keeps the view. Each call looks the view up
// again and does nothing if it has been destroyed, so the match needs no check of its own.
class MatchTutorialViewHandle final : public ITutorialView {
public:
    explicit MatchTutorialViewHandle(TutorialView* view) : _view(engine::MakeRef(view)) {}
    void Init(GameInstance& gameInstance) override {
        if (TutorialView* view = _view.Get()) view->Init(gameInstance);
    }
    void ShowOnboarding() override {
        if (TutorialView* view = _view.Get()) view->ShowOnboarding();
    }
    void ShowHintMove() override {
        if (TutorialView* view = _view.Get()) view->ShowHintMove();
    }
    void Relayout() override {
        if (TutorialView* view = _view.Get()) view->Relayout();
    }

private:
    engine::Ref<TutorialView> _view;
};

// Accepts null, because any screen part may be absent.
void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

// Constructor and destructor are defined here, where the tutorial classes are complete. The header
// only declares those classes, and a `unique_ptr` can't delete an incomplete type.
TutorialView::TutorialView() = default;

TutorialView::~TutorialView() = default;

std::shared_ptr<ITutorialView> TutorialView::ForMatch() { return std::make_shared<MatchTutorialViewHandle>(this); }

// Before `Init` the three pointers are null, so an early call does nothing.
void TutorialView::Relayout() {
    for (AbstractTutorial* tutorial : std::initializer_list<AbstractTutorial*>{
             _onboarding.get(), _hintButtonTutorial.get(), _hintMoveTutorial.get()})
        if (tutorial) tutorial->Relayout();
}

void TutorialView::Init(GameInstance& gameInstance) {
    // Kept as a plain pointer without ownership, so the match has to stay alive while the view
    // still uses it.
    _gameInstance = &gameInstance;
    // Services passed in through `SetServices` take precedence. A failed lookup leaves the pointer
    // null, and each later use checks for that.
    if (!_services.SaveData) (void)core::ProjectContext::TryGetInstance(_services.SaveData);
    if (!_services.AdsManager) (void)core::ProjectContext::TryGetInstance(_services.AdsManager);

    _onboarding = std::make_unique<GameplayOnboarding>();
    _hintButtonTutorial = std::make_unique<HintButtonTutorial>();
    _hintMoveTutorial = std::make_unique<HintMoveTutorial>();
    _onboarding->Init(gameInstance, *this);
    _hintButtonTutorial->Init(gameInstance, *this);
    _hintMoveTutorial->Init(gameInstance, *this);

    if (gameInstance.Setup().IsShowingOnboarding) {
        if (BagRemainingTiles* bag = _parts.BagButton.Get()) bag->Hide();
        SetObjectActive(_parts.BannerContainer.Get(), false);
        SetObjectActive(_parts.TopBarButtons.Get(), false);
        SetObjectActive(_parts.BottomButtons.Get(), false);
        HideBanner();
    }

    // Without save data nothing is held, since no completion event could ever release it.
    // Otherwise the button is hidden and its locker is locked as well, with the view as requester;
    // the unlock has to name the same requester.
    if (_services.SaveData && !_services.SaveData->TutorialProgress().WasTutorialCompleted()) {
        if (engine::GameObject* back = _parts.BackButton.Get()) back->SetActive(false);
        gameInstance.BackButtonLocker().Lock(this);
        _isBackButtonHeld = true;
        _tutorialCompletedConnection =
            _services.SaveData->TutorialProgress().OnTutorialCompleted.Connect([this] { OnTutorialCompleted(); });
    }

    // Comes last, as it needs both the tutorial object and the save data set above.
    StartHintButtonTutorialAwaiting();
}

// The flag makes sure the lock is released only if this view took it, and only once, even if the
// event fires again.
void TutorialView::OnTutorialCompleted() {
    if (_gameInstance && _isBackButtonHeld) _gameInstance->BackButtonLocker().Unlock(this);
    _isBackButtonHeld = false;
    if (engine::GameObject* back = _parts.BackButton.Get()) back->SetActive(true);
}

void TutorialView::OnEnable() {
    // The wait stops with the component; it starts over, with a full countdown, when it is back.
    if (_gameInstance) StartHintButtonTutorialAwaiting();
}

void TutorialView::StartHintButtonTutorialAwaiting() {
    // Also leaves early when the hint tutorial has already been completed, so no routine runs for
    // a player who has seen it.
    if (!_hintButtonTutorial || !_services.SaveData) return;
    if (_services.SaveData->TutorialProgress().WasHintTutorialCompleted()) return;
    StartRoutine(_hintButtonTutorial->StartTutorialAwaiting());
}

void TutorialView::ShowOnboarding() {
    // A repeated call while the tutorial is on screen is ignored instead of starting it over.
    if (_onboarding && !_onboarding->IsShown()) _onboarding->Show();
}

void TutorialView::ShowHintMove() {
    if (_hintMoveTutorial && !_hintMoveTutorial->IsShown()) _hintMoveTutorial->Show();
}

void TutorialView::HideAllTutorials() {
    // The `true` tells each tutorial that it is being taken down by a debugging tool and not by
    // normal play.
    if (_onboarding && _onboarding->IsShown()) _onboarding->Hide(true);
    if (_hintMoveTutorial && _hintMoveTutorial->IsShown()) _hintMoveTutorial->Hide(true);
    if (_hintButtonTutorial && _hintButtonTutorial->IsShown()) _hintButtonTutorial->Hide(true);
}

void TutorialView::HideBanner() {
    // The view names itself as requester here and in `ShowBanner`, so the two calls form a pair.
    if (_services.AdsManager) _services.AdsManager->HideBanner(this);
}

void TutorialView::ShowBanner() {
    if (_services.AdsManager) _services.AdsManager->ShowBanner(this);
}

// Creates the pointer on the first call and returns the same one afterwards. Callers must expect
// null, which is the result when the template name is empty or the object lacks the component.
TutorialPointerController* TutorialView::Pointer() {
    if (!_pointer && !_pointerTemplate.empty()) {
        engine::GameObject* object = engine::Resources::Instantiate(_pointerTemplate, gameObject());
        if (auto* pointer = object ? object->GetComponent<TutorialPointerController>() : nullptr) {
            // Switched off so that the hand doesn't appear before a tutorial places it.
            pointer->SetActive(false);
            _pointer = engine::MakeRef(pointer);
        }
    }
    return _pointer.Get();
}

TutorialTooltip* TutorialView::Tooltip() {
    if (!_tooltip && !_tooltipTemplate.empty()) {
        engine::GameObject* object = engine::Resources::Instantiate(_tooltipTemplate, gameObject());
        if (auto* tooltip = object ? object->GetComponent<TutorialTooltip>() : nullptr) {
            // Unlike the pointer, the tooltip stays active and is hidden through its alpha.
            if (engine::CanvasGroup* group = tooltip->CanvasGroup()) group->SetAlpha(0);
            _tooltip = engine::MakeRef(tooltip);
        }
    }
    return _tooltip.Get();
}

namespace {

// The darkening reaches past the safe area to the screen's edges: the holes are placed in screen
// pixels, so only the overlay's own rectangle grows.
void CoverScreen(engine::GameObject& blackout) {
    auto* rect = engine::RectTransform::Of(blackout.transform());
    auto* container = rect ? engine::RectTransform::Of(rect->parent()) : nullptr;
    auto* canvas = blackout.GetComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    auto* screen = root ? engine::RectTransform::Of(root->transform()) : nullptr;
    // If any of these is absent, the overlay keeps the size it was built with and covers just its
    // container.
    if (!rect || !container || !screen) return;
    const std::array<engine::Vector3, 4> world = screen->GetWorldCorners();
    // Corners 0 and 2 are the bottom-left and top-right ones. Converting them into the container's
    // space puts them in the same units as the offsets below, whatever the canvas scale.
    const engine::Vector3 min = container->InverseTransformPoint(world[0]);
    const engine::Vector3 max = container->InverseTransformPoint(world[2]);
    const std::array<engine::Vector3, 4> local = container->GetLocalCorners();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // The clamps let the rectangle grow but never shrink. If the container's left edge is at -500
    // and the screen's at -540, the offset is -40; a screen edge inside the container gives 0.
    rect->SetOffsetMin({std::min(0.0f, min.x - local[0].x), std::min(0.0f, min.y - local[0].y)});
    rect->SetOffsetMax({std::max(0.0f, max.x - local[2].x), std::max(0.0f, max.y - local[2].y)});
}

}  // namespace

TutorialBlackoutController* TutorialView::BlackoutController() {
    if (!_blackoutController && !_blackoutTemplate.empty()) {
        // Falls back to the view's own object when no container is set, and likewise to its own
        // rectangle for the safe area.
        engine::GameObject* parent = _blackoutContainer ? _blackoutContainer->gameObject() : gameObject();
        engine::GameObject* object = engine::Resources::Instantiate(_blackoutTemplate, parent);
        if (auto* blackout = object ? object->GetComponent<TutorialBlackoutController>() : nullptr) {
            engine::RectTransform* safeArea =
                _safeAreaRectTransform ? _safeAreaRectTransform.Get() : engine::RectTransform::Of(transform());
            // A camera given with the screen parts is used first, then the root canvas's. For an
            // overlay canvas it stays null on purpose, since such a canvas is drawn without a
            // camera.
            const engine::Camera* camera = _parts.Camera;
            if (!camera)
                if (auto* canvas = GetComponentInParent<engine::Canvas>())
                    if (engine::Canvas* root = canvas->rootCanvas();
                        root && root->renderMode() != engine::RenderMode::ScreenSpaceOverlay)
                        camera = root->worldCamera();
            // The controller is stored only after it has its safe area and camera, so later
            // callers get one that is ready to use.
            blackout->Init(safeArea, camera);
            CoverScreen(*object);
            _blackoutController = engine::MakeRef(blackout);
        }
    }
    return _blackoutController.Get();
}

void TutorialView::OnDestroy() {
    // Disconnected first, so a completion event raised during the teardown can't call back into a
    // view that is being destroyed.
    _tutorialCompletedConnection.Disconnect();
    if (_onboarding) _onboarding->Dispose();
    if (_hintButtonTutorial) _hintButtonTutorial->Dispose();
    if (_hintMoveTutorial) _hintMoveTutorial->Dispose();
    // A hold left by a tutorial that never finished would keep the banner hidden in later matches.
    ShowBanner();
}

}  // namespace game
