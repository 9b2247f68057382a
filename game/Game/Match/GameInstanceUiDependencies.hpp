#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Grid/GridPosition.hpp"
#include "game/Game/PlayerType.hpp"
#include "game/Game/Score/MoveResult.hpp"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class GameInstance;
class EmojiWrapper;
class GameFieldPopupSafeArea;
class GameWindowButtonsContainer;

// The game screen's widgets as the match drives them. The game screen implements them; the
// match never reaches further into the screen than this.

// One cell slot of the grid view.
class INumberSlot : public virtual base::Object {
public:
    virtual GridPosition Position() const = 0;
};

class IGameGridView : public virtual base::Object {
public:
    // Builds the view over the grid's normalized screen rectangle, the cells' target rectangles
    // in slot order and the world position of the user's score label.
    virtual void Create(GameInstance& gameInstance, engine::Rect gridScreenRect,
                        std::span<const engine::Rect> cellTargets, engine::Vector3 userScoreLabelPosition) = 0;
    virtual INumberSlot* GetCell(GridPosition position) = 0;
    // Every cell slot loses its last-move mark.
    virtual void ClearLastMoveMarks() = 0;
};

// One tile of the user's hand.
class IDraggableNumber : public virtual base::Object {
public:
    virtual void Hide() = 0;
    virtual void Appear() = 0;
    virtual void SetInteractable(bool interactable) = 0;
    virtual void UpdateWorldToLocalMatrix() = 0;
    // The grid cell slot it lies in, or null.
    virtual INumberSlot* CurrentSlot() const = 0;
    bool IsPlacedInSlot() const { return CurrentSlot() != nullptr; }
    virtual void PlaceInSlot(INumberSlot& slot, bool animated) = 0;
};

class IUserNumbersHand : public virtual base::Object {
public:
    virtual void Initialize(GameInstance& gameInstance) = 0;
    // One tile per hand slot, in slot order.
    virtual std::vector<IDraggableNumber*> Numbers() = 0;
    // With `refillEmptyLetters` first refills the user's empty slots, then shows each slot's number.
    virtual void UpdateUserHand(bool refillEmptyLetters) = 0;
};

class IScorePanel : public virtual base::Object {
public:
    virtual void Initialize(GameInstance& gameInstance) = 0;
    virtual void HighlightPlayer(PlayerType player) = 0;
    virtual engine::Vector3 UserScoreLabelPosition() const = 0;
    // Adds to the player's shown score (never below 0); unless immediate the label pops.
    virtual void AddScore(PlayerType playerType, int score, bool immediately) = 0;
};

class IGameWindowAnimations : public virtual base::Object {
public:
    static constexpr float TurnDelaySeconds = 0.8f;

    virtual void Initialize(GameInstance& gameInstance) = 0;
    virtual engine::Routine PlayUserMoveAnimations(std::vector<MoveResult> results) = 0;
    virtual engine::Routine PlayOpponentMoveAnimations(std::vector<MoveResult> botResults, int scoreDelta) = 0;
    // Waits 0.8 s of tween time (it stops while tweens are paused or slowed with them).
    virtual engine::Routine PlayTurnDelayAnimation();
    // Ends by asking the match for the result window.
    virtual engine::Routine ShowGameEndingAnimation() = 0;
};

class IGameWindowTitle : public virtual base::Object {
public:
    virtual void Initialize(GameInstance& gameInstance) = 0;
    virtual void UpdateTitle() = 0;
};

class IBagRemainingTiles : public virtual base::Object {
public:
    virtual void Initialize(GameInstance& gameInstance) = 0;
    virtual void UpdateLabel() = 0;
    virtual void SetIsInteractable(bool interactable) = 0;
};

// A fading cover; the loading cover of the game screen.
class ICanvasGroupFader : public virtual base::Object {
public:
    virtual void SetAlpha(float alpha) = 0;
    virtual void Fade(float alpha, float duration) = 0;
};

enum class SubmitButtonState { Undefined = 0, Submit = 1, Pass = 2 };

class IInteractableWidget : public virtual base::Object {
public:
    virtual void SetIsInteractable(bool interactable) = 0;
};

class ISubmitButton : public IInteractableWidget {
public:
    virtual void SetState(SubmitButtonState state) = 0;
};

// One tile of the opponent's move: the rectangle it flies into (its cell's centre) and the text
// it shows.
struct OpponentMoveAnimationData {
    engine::Ref<engine::RectTransform> Target;
    std::string Letter;
    friend bool operator==(const OpponentMoveAnimationData&, const OpponentMoveAnimationData&) = default;
};

class IOpponentView : public virtual base::Object {
public:
    // Flies the tiles in, 0.4 s apart, then fades them out together; `onHideStart` (may be empty)
    // runs as the fade begins. The caller runs it to its end.
    virtual engine::Routine ProcessMoveRoutine(std::vector<OpponentMoveAnimationData> moves,
                                               std::function<void()> onHideStart) = 0;
};

class IActivatableWidget : public virtual base::Object {
public:
    virtual void SetActive(bool active) = 0;
};

class IHintBehaviour : public virtual base::Object {
public:
    virtual void Initialize(GameInstance& gameInstance) = 0;
    virtual void SetButtonActive(bool value) = 0;
    virtual void ResetHints() = 0;
};

class ISwapBehaviour : public virtual base::Object {
public:
    virtual void Initialize(GameInstance& gameInstance) = 0;
    virtual void SetButtonActive(bool value) = 0;
};

class ITutorialView : public virtual base::Object {
public:
    virtual void Init(GameInstance& gameInstance) = 0;
    virtual void ShowOnboarding() = 0;
    // The guided move of the first hint; none by default.
    virtual void ShowHintMove() {}
    // The game screen was laid out again: what a tutorial shows now follows; nothing by default.
    virtual void Relayout() {}
};

class IInputStateMachine : public virtual base::Object {
public:
    virtual void Start() = 0;
    virtual void EnterWait() = 0;
    virtual void EnterBlocked() = 0;
};

// The game screen's widgets that the match uses, set by the game window before the setup runs.
// Any of them may be absent; the match skips what is not there.
struct GameInstanceUiDependencies {
    std::shared_ptr<IUserNumbersHand> UserHand;
    std::shared_ptr<IScorePanel> ScorePanel;
    std::shared_ptr<IGameWindowAnimations> Animations;
    std::shared_ptr<IOpponentView> OpponentView;
    std::shared_ptr<IGameWindowTitle> Title;
    std::shared_ptr<ICanvasGroupFader> LoadingCanvasGroup;
    std::shared_ptr<IBagRemainingTiles> BagRemainingTiles;
    // The game screen's host of emoji pop-ups (the deck bonus, the interstitial between moves).
    engine::Ref<game::EmojiWrapper> EmojiWrapper;
    // The normalized screen rectangle of the banner area.
    engine::Rect BannerScreenRect;
    // The rects the game screen's layout places the banner and the tutorial's info label on.
    engine::Ref<engine::RectTransform> BannerContainer;
    engine::Ref<engine::RectTransform> BannerTransform;
    engine::Ref<engine::RectTransform> TutorialInfoLabelContainerTransform;
    std::shared_ptr<IActivatableWidget> TutorialInfoLabel;
    // The area over the field where popups of the tutorials stand, and the screen's buttons with
    // their own locker.
    engine::Ref<game::GameFieldPopupSafeArea> PopupSafeArea;
    engine::Ref<game::GameWindowButtonsContainer> ButtonsContainer;
    // Fading groups of the banner area and of the top and bottom button rows.
    engine::Ref<engine::CanvasGroup> BannerContainerCanvasGroup;
    engine::Ref<engine::CanvasGroup> TopBarButtonsCanvasGroup;
    engine::Ref<engine::CanvasGroup> BottomButtonsCanvasGroup;
    std::shared_ptr<ISwapBehaviour> SwapBehaviour;
    std::shared_ptr<IHintBehaviour> HintBehaviour;
    std::shared_ptr<ITutorialView> TutorialView;
    std::shared_ptr<IInteractableWidget> BackButton;
    std::shared_ptr<IInteractableWidget> SettingsButton;
    std::shared_ptr<ISubmitButton> SubmitButton;
    std::shared_ptr<IInputStateMachine> InputStateMachine;
};

// The game window's view as the match setup uses it.
class IGameWindowView : public virtual base::Object {
public:
    virtual void BuildLayout(GameInstance& gameInstance) = 0;
    virtual engine::Rect GetGridScreenRect() const = 0;
    // The 81 cell target rectangles, in slot order (column + 9 * row).
    virtual std::vector<engine::Rect> CellsTargetRects() const = 0;
    // Runs once the grid view has made its cell slots, so the screen can hand each its landing
    // target.
    virtual void OnGridViewCreated(GameInstance& /*gameInstance*/) {}
};

}  // namespace game
