#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/Game/Match/GameInstanceUiDependencies.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace engine {
class Camera;
}

namespace game {

class BagRemainingTiles;
class CanvasGroupFader;
class CounterBadge;
class DraggableNumber;
class EmojiWrapper;
class GameFieldPopupSafeArea;
class GameScreenDynamicLayout;
class GameScreenLayoutBuilder;
class GameScreenStaticLayout;
class GameWindowAnimations;
class GameWindowButtonsContainer;
class GameWindowTitle;
class InputStateMachine;
class OpponentView;
class ScorePanel;
class SubmitButton;

// The game screen's view: the widgets of a running match as its template wires them, the layout
// of the screen, and its own show animation (a cover that fades away).
class GameWindowView : public ui::AbstractWindowView, public ui::IShowAnimation, public IGameWindowView {
public:
    static constexpr float _HideFadeDuration = 0.1f;

    GameWindowView();
    ~GameWindowView() override;

    // The template's wiring.
    engine::Ref<CounterBadge> _zendeskBadge;
    engine::Ref<engine::Image> _bgScreen;
    engine::Ref<GameScreenStaticLayout> _staticCanvasLayout;
    engine::Ref<GameScreenDynamicLayout> _dynamicCanvasLayout;
    engine::Ref<GameScreenLayoutBuilder> _layoutBuilder;
    // The rectangle the layout is computed in (it spans the safe area).
    engine::Ref<engine::RectTransform> _safeAreaRect;
    // An empty rectangle over the safe area measured in points, which the layout is worked out in.
    engine::Ref<engine::RectTransform> _layoutPointsRect;
    // The parent of everything the layout places: the safe area in the templates' units.
    engine::Ref<engine::RectTransform> _layoutContentRect;
    // The objects of the navigation and score panels, which the layout may draw larger.
    std::vector<engine::Ref<engine::RectTransform>> _topBandParts;
    // Which of the template's builds this is; the tutorials take the same kind.
    bool _isTablet = false;

    void KeepPopupsAboveTheBanner();

    struct Widgets {
        engine::Ref<game::ScorePanel> Score;
        engine::Ref<game::SubmitButton> Submit;
        engine::Ref<game::OpponentView> OpponentView;
        engine::Ref<GameWindowAnimations> Animations;
        engine::Ref<GameWindowTitle> Title;
        engine::Ref<CanvasGroupFader> LoadingCover;
        engine::Ref<game::BagRemainingTiles> BagRemainingTiles;
        engine::Ref<game::EmojiWrapper> EmojiWrapper;
        engine::Ref<engine::RectTransform> BannerContainer;
        engine::Ref<engine::RectTransform> BannerTransform;
        engine::Ref<engine::CanvasGroup> BannerContainerCanvasGroup;
        engine::Ref<engine::RectTransform> TutorialInfoLabelContainerTransform;
        engine::Ref<GameFieldPopupSafeArea> PopupSafeArea;
        // Where the swap popup stands: over the screen, down to the banner's room.
        engine::Ref<engine::RectTransform> FieldPopupContainer;
        engine::Ref<GameWindowButtonsContainer> ButtonsContainer;
        engine::Ref<engine::CanvasGroup> TopBarButtonsCanvasGroup;
        engine::Ref<engine::CanvasGroup> BottomButtonsCanvasGroup;
        engine::Ref<ZellButton> BackButton;
        engine::Ref<ZellButton> SettingsButton;
        // The hand, hint and swap, as the match sees them; may be absent.
        std::shared_ptr<IUserNumbersHand> UserHand;
        std::shared_ptr<IHintBehaviour> HintBehaviour;
        std::shared_ptr<ISwapBehaviour> SwapBehaviour;
        std::shared_ptr<ITutorialView> TutorialView;
        // Subscribe and unsubscribe the hint and swap buttons (the behaviours' own).
        std::function<void()> SubscribeBehaviours;
        std::function<void()> UnsubscribeBehaviours;
        // The back key offered to the swap popup; whether the popup, shown, took it.
        std::function<bool()> SwapPopupBack;
    };
    Widgets _widgets;

    // The match's widgets; filled by Init.
    const GameInstanceUiDependencies& UiDependencies() const { return _uiDependencies; }
    GameInstance* GameInstance_() const { return _gameInstance; }

    using ui::AbstractWindowView::Init;
    // Lets the match set itself up on this screen and starts it.
    void Init(GameInstance& instance);
    void Subscribe(std::function<void()> onBack, std::function<void()> onSettings, std::function<void()> onSubmit,
                   std::function<void()> openTileBag);
    using ui::AbstractWindowView::Subscribe;
    void UpdateZendeskMessagesCount(int count);

    // IGameWindowView.
    void BuildLayout(GameInstance& instance) override;
    // Lays the running match out again for the screen's present shape: the bands, the board, the
    // tiles in the hand and on the grid and the cell selection take their new places; the match
    // itself is not touched. The window does it by itself when the screen turns or is resized.
    void Relayout();
    // Bottom-left corner and size, as fractions of the screen.
    engine::Rect GetGridScreenRect() const override;
    std::vector<engine::Rect> CellsTargetRects() const override;
    void OnGridViewCreated(GameInstance& instance) override;

    // IShowAnimation.
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;

    // The camera that sees the window's canvas; null for an overlay canvas.
    const engine::Camera* CanvasCamera() const;

protected:
    void LateUpdate() override;
    void OnUnsubscribe() override;
    void OnUnload() override;

private:
    // What the layout was made for: the screen and the safe area's size on the canvas.
    struct Shape {
        int screenWidth = 0, screenHeight = 0;
        engine::Vector2 area;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    Shape MeasureShape() const;
    // Screen pixels per unit of the window's canvas.
    float PixelsPerCanvasUnit() const;
    // The bag label's largest auto size and the bag button's width in a whole button, before
    // any band shrinks it.
    std::optional<engine::Vector2> bagLabelMax_;
    // Computes the layout for the safe area as it is and places the screen's objects on it.
    void LayOut(GameInstance& instance);
    void OnDraggableLetterSlotChanged();
    void OnStabilityChanged(bool isStable);
    void SavePreSubmitLetters();
    std::vector<DraggableNumber*> HandTiles() const;
    // The tutorials' host over the safe area, wired to this screen's parts.
    std::shared_ptr<ITutorialView> CreateTutorialView(bool guided);

    engine::AnimationCurve _FadeCurve;
    GameInstanceUiDependencies _uiDependencies;
    GameInstance* _gameInstance = nullptr;
    std::shared_ptr<InputStateMachine> inputStateMachine_;
    engine::Tween bgFade_;
    ButtonAction backAction_, settingsAction_, submitAction_;
    std::vector<std::pair<engine::Ref<DraggableNumber>, base::EventToken>> slotTokens_;
    base::EventToken stabilityToken_{};
    bool stabilitySubscribed_ = false;
    engine::Ref<engine::RectTransform> tutorialInfoLabelRect_;
    std::optional<Shape> laidOutFor_;
};

}  // namespace game
