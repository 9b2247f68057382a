#include "game/UI/Windows/GameWindow/GameWindowView.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Match/GameInstanceSetupCommand.hpp"
#include "game/Game/Match/GameplayController.hpp"
#include "game/Game/Tutorial/TutorialTemplates.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/UI/Elements/CounterBadge.hpp"
#include "game/UI/Windows/GameWindow/Animations/EmojiWrapper.hpp"
#include "game/UI/Windows/GameWindow/Animations/GameWindowAnimations.hpp"
#include "game/UI/Windows/GameWindow/CanvasGroupFader.hpp"
#include "game/UI/Windows/GameWindow/Components/ScorePanel.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/GameFieldPopupSafeArea.hpp"
#include "game/UI/Windows/GameWindow/GameWindowButtonsContainer.hpp"
#include "game/UI/Windows/GameWindow/GameWindowLayoutUnits.hpp"
#include "game/UI/Windows/GameWindow/GameWindowTitle.hpp"
#include "game/UI/Windows/GameWindow/Hand/CellUiTarget.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"
#include "game/UI/Windows/GameWindow/Input/InputStateMachine.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenDynamicLayout.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutBuilder.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenStaticLayout.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"
#include "game/UI/Windows/GameWindow/Opponent/OpponentView.hpp"
#include "game/UI/Windows/TileBag/BagRemainingTiles.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace game {

namespace {

// How far the bag button keeps from the board and the tiles around its band, in points.
constexpr float kBagClearancePoints = 1.5f;

// A toolkit button as the match switches it.
class ButtonWidget final : public IInteractableWidget {
public:
    explicit ButtonWidget(ZellButton* button) : _button(button) {}
    void SetIsInteractable(bool interactable) override {
        if (auto* button = _button.Get()) button->SetIsInteractable(interactable);
    }

private:
    engine::Ref<ZellButton> _button;
};

}  // namespace

GameWindowView::GameWindowView() : _FadeCurve(ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1.0f)) {}

GameWindowView::~GameWindowView() {
    if (inputStateMachine_) inputStateMachine_->Dispose();
}

const engine::Camera* GameWindowView::CanvasCamera() const {
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas ? const_cast<engine::Canvas*>(canvas)->rootCanvas() : nullptr;
    if (!root || root->renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->worldCamera();
}

void GameWindowView::Init(GameInstance& instance) {
    _gameInstance = &instance;
    GameInstanceUiDependencies ui;
    Widgets& w = _widgets;
    ui.UserHand = w.UserHand;
    if (auto* panel = w.Score.Get()) ui.ScorePanel = panel->ForMatch();
    if (auto* animations = w.Animations.Get()) ui.Animations = animations->ForMatch();
    if (auto* opponent = w.OpponentView.Get()) ui.OpponentView = opponent->ForMatch();
    if (auto* title = w.Title.Get()) ui.Title = title->ForMatch();
    if (auto* cover = w.LoadingCover.Get()) ui.LoadingCanvasGroup = cover->ForMatch();
    if (auto* bag = w.BagRemainingTiles.Get()) ui.BagRemainingTiles = BagRemainingTiles::Share(bag);
    ui.EmojiWrapper = w.EmojiWrapper;
    ui.BannerContainer = w.BannerContainer;
    ui.BannerTransform = w.BannerTransform;
    ui.BannerContainerCanvasGroup = w.BannerContainerCanvasGroup;
    ui.TutorialInfoLabelContainerTransform = w.TutorialInfoLabelContainerTransform;
    ui.PopupSafeArea = w.PopupSafeArea;
    ui.ButtonsContainer = w.ButtonsContainer;
    ui.TopBarButtonsCanvasGroup = w.TopBarButtonsCanvasGroup;
    ui.BottomButtonsCanvasGroup = w.BottomButtonsCanvasGroup;
    ui.SwapBehaviour = w.SwapBehaviour;
    ui.HintBehaviour = w.HintBehaviour;
    if (!w.TutorialView) w.TutorialView = CreateTutorialView(instance.Setup().IsShowingOnboarding);
    ui.TutorialView = w.TutorialView;
    if (auto* back = w.BackButton.Get()) ui.BackButton = std::make_shared<ButtonWidget>(back);
    if (auto* settings = w.SettingsButton.Get()) ui.SettingsButton = std::make_shared<ButtonWidget>(settings);
    if (auto* submit = w.Submit.Get()) ui.SubmitButton = submit->ForMatch();
    if (GameGridView* grid = GameGridView::Of(instance.GridView())) {
        if (inputStateMachine_) inputStateMachine_->Dispose();
        inputStateMachine_ = std::make_shared<InputStateMachine>(*grid);
        ui.InputStateMachine = inputStateMachine_;
    }
    _uiDependencies = ui;
    instance.SetUiDependencies(std::move(ui));

    GameInstanceSetupCommand(instance, this).Execute();
    // The layout moved the hand's places: the tiles that lie in the hand go to theirs.
    for (DraggableNumber* tile : HandTiles())
        if (!tile->IsPlacedInSlot()) tile->ReturnToHandContainer(HandReturnAnimationType::Immediate);
    instance.GameplayController().StartGame();
}

std::shared_ptr<ITutorialView> GameWindowView::CreateTutorialView(bool guided) {
    // The tutorials place their shapes on the layout's rectangles, so they hang where the layout
    // places the screen's objects.
    engine::RectTransform* safe = _layoutContentRect ? _layoutContentRect.Get() : _safeAreaRect.Get();
    if (safe == nullptr) return nullptr;
    engine::GameObject* object = engine::Resources::Instantiate(TutorialTemplates::View(_isTablet), safe->gameObject());
    auto* view = object ? object->GetComponent<TutorialView>() : nullptr;
    if (view == nullptr) return nullptr;
    const Widgets& w = _widgets;
    engine::Ref<GameWindowButtonsContainer> buttons = w.ButtonsContainer;
    TutorialView::ScreenParts parts;
    if (auto* back = w.BackButton.Get()) parts.BackButton = engine::MakeRef(back->gameObject());
    parts.TopBarButtons = w.TopBarButtonsCanvasGroup;
    parts.BottomButtons = w.BottomButtonsCanvasGroup;
    parts.BannerContainer = w.BannerContainerCanvasGroup;
    parts.BagButton = w.BagRemainingTiles;
    parts.SubmitButton = w.Submit;
    parts.LockButtons = [buttons](const void* requester) {
        if (auto* container = buttons.Get()) container->LockButtons(requester);
    };
    parts.UnlockButtons = [buttons](const void* requester) {
        if (auto* container = buttons.Get()) container->UnlockButtons(requester);
    };
    parts.Camera = CanvasCamera();
    if (auto* container = w.TutorialInfoLabelContainerTransform.Get()) {
        parts.TutorialInfoLabelContainer = engine::MakeRef(container->gameObject());
        // The line belongs to the guided match; elsewhere the layout leaves it no room.
        container->gameObject()->SetActive(guided);
        if (auto* label =
                engine::Resources::Instantiate(TutorialTemplates::InfoLabel(_isTablet), container->gameObject())) {
            view->_tutorialInfoLabel = engine::MakeRef(label->GetComponent<engine::Label>());
            tutorialInfoLabelRect_ = engine::RectTransform::Of(label->transform());
        }
    }
    view->SetScreenParts(std::move(parts));
    return view->ForMatch();
}

void GameWindowView::BuildLayout(GameInstance& instance) {
    if (ui::SafeAreaBase* safeArea = SafeArea()) safeArea->Apply();
    LayOut(instance);
}

float GameWindowView::PixelsPerCanvasUnit() const {
    const auto* canvas = GetComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas ? const_cast<engine::Canvas*>(canvas)->rootCanvas() : nullptr;
    const engine::RectTransform* rect = root ? engine::RectTransform::Of(root->transform()) : nullptr;
    if (rect == nullptr || rect->rect().width <= 0 || engine::Screen::width() <= 0) return 1;
    return static_cast<float>(engine::Screen::width()) / rect->rect().width;
}

GameWindowView::Shape GameWindowView::MeasureShape() const {
    Shape shape{engine::Screen::width(), engine::Screen::height(), {}};
    if (const engine::RectTransform* safe = _safeAreaRect.Get()) shape.area = {safe->rect().width, safe->rect().height};
    return shape;
}

void GameWindowView::LayOut(GameInstance& instance) {
    GameScreenLayoutBuilder* builder = _layoutBuilder.Get();
    if (builder == nullptr) return;
    // A resized window lays the match out as a start in its new shape would, tablet or phone.
    const bool tablet = GameWindowLayoutUnits::IsTabletShape();
    builder->SetIsTablet(tablet);
    // The layout is worked out in points and laid in the templates' units, in a rect scaled to
    // the safe area.
    float scale = 1;
    float grow = 1;
    float heightInPoints = 0;
    engine::RectTransform* safe = _safeAreaRect.Get();
    engine::RectTransform* content = _layoutContentRect.Get();
    if (engine::RectTransform* points = _layoutPointsRect.Get(); safe && points) {
        const engine::Rect area = safe->rect();
        const float pixelsPerUnit = PixelsPerCanvasUnit();
        const GameWindowLayoutUnits::Scale pixelsPerPoint = GameWindowLayoutUnits::PixelsPerPoint(
            {area.width * pixelsPerUnit, area.height * pixelsPerUnit},
            static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height())), tablet,
            engine::Screen::dpi());
        const float unitsPerPoint = pixelsPerPoint.rest / pixelsPerUnit;
        grow = pixelsPerPoint.topBands / pixelsPerPoint.rest;
        heightInPoints = area.height / unitsPerPoint;
        // The bands below the top ones are built in the height the grown top bands leave them.
        points->SetSizeDelta(
            {area.width / unitsPerPoint, heightInPoints - GameWindowLayoutUnits::TopBandsHeight * (grow - 1)});
        builder->SetSafeArea(points);
        if (content != nullptr) {
            scale = GameWindowLayoutUnits::DesignUnitsPerPoint;
            const float toArea = unitsPerPoint / GameWindowLayoutUnits::DesignUnitsPerPoint;
            content->SetSizeDelta({area.width / toArea, area.height / toArea});
            content->SetLocalScale({toArea, toArea, 1});
        } else {
            scale = unitsPerPoint;
        }
    } else if (safe) {
        builder->SetSafeArea(safe);
    }
    laidOutFor_ = MeasureShape();
    const GameInstanceSetup& setup = instance.Setup();
    const GameScreenLayoutData built = builder->Build(setup.CellsCount, GameScreenLayoutType::Default,
                                                      setup.LetterHandSize, setup.IsShowingOnboarding);
    // The top bands' objects are placed at their built size and drawn grown; the match keeps
    // the rectangles as they are drawn.
    const auto laidOut = [&](bool grownSizes) {
        return GameWindowLayoutUnits::Scaled(
            grow > 1 ? GameWindowLayoutUnits::WithTopBandsGrown(built, grow, heightInPoints, grownSizes) : built,
            scale);
    };
    const GameScreenLayoutData placed = laidOut(false);
    auto data = std::make_shared<GameScreenLayoutData>(grow > 1 ? laidOut(true) : placed);
    if (auto* layout = _staticCanvasLayout.Get()) layout->Rebuild(placed, instance);
    if (auto* layout = _dynamicCanvasLayout.Get()) layout->Rebuild(placed, instance);
    for (const auto& part : _topBandParts)
        if (auto* rect = part.Get()) rect->SetLocalScale({grow, grow, 1});
    if (auto* emoji = _widgets.EmojiWrapper.Get()) emoji->SetRect(data->GridRect());
    // The info line is a mark at the top of the buttons band, which the guided match leaves
    // empty: the label hangs from it over the band's height.
    if (auto* label = tutorialInfoLabelRect_.Get()) {
        label->SetAnchorMin({0, 1});
        label->SetAnchorMax({1, 1});
        label->SetPivot({0.5f, 1});
        label->SetAnchoredPosition({0, 0});
        label->SetSizeDelta({0, data->SubmitButtonRect().height});
    }
    // The bag band can be lower than the bag button: the button shrinks to fit, keeping its shape.
    // It keeps clear of the board's border above it and of the hand's tiles below, which are drawn
    // larger than their places and reach up into the band.
    if (auto* bag = _widgets.BagRemainingTiles.Get()) {
        engine::RectTransform* rect = engine::RectTransform::Of(bag->transform());
        const float band = data->BagTilesLeftRect().height;
        if (rect && rect->sizeDelta().y > 0) {
            const float place = data->UserHandLetterRects().empty() ? 0 : data->UserHandLetterRects()[0].height;
            const float reach = std::max(0.0f, (HandTileTemplate::TileSize - place) / 2);
            const float clearance = kBagClearancePoints * scale;
            // The room left between the two, from the band's middle; a band too low to leave any
            // is the room itself.
            float top = band / 2 - clearance;
            float bottom = reach + clearance - band / 2;
            if (top <= bottom) {
                top = std::max(band, 0.0f) / 2;
                bottom = -top;
            }
            const float height = std::min(top - bottom, rect->sizeDelta().y);
            const float shrink = height / rect->sizeDelta().y;
            rect->SetLocalScale({shrink, shrink, 1});
            // In the band's middle where the room allows, else as near it as the room allows.
            rect->SetAnchoredPosition(
                {rect->anchoredPosition().x, std::clamp(0.0f, bottom + height / 2, top - height / 2)});
            // Its text keeps the size it has in a whole button: shrunk with the button it would
            // be a few pixels high on a small phone. The button is as wide on screen as a whole
            // one, within the band, and the text grows back into it, as large as the top bands.
            if (engine::Label* label = bag->_label.Get(); label && shrink > 0) {
                if (!bagLabelMax_) bagLabelMax_ = engine::Vector2{label->fontSizeMax(), rect->sizeDelta().x};
                const float width = std::min(bagLabelMax_->y * grow, 0.6f * data->BagTilesLeftRect().width);
                rect->SetSizeDelta({width / shrink, rect->sizeDelta().y});
                label->SetFontSizeMax(bagLabelMax_->x * grow / shrink);
            }
        }
    }
    instance.SetLayoutData(data);
    // The banner's place on screen, for the ads.
    if (auto* banner = _widgets.BannerTransform.Get())
        instance.UiDependencies().BannerScreenRect =
            LayoutRectTransformExtensions::RectTransformToNormalizedScreenRect(*banner, CanvasCamera());
    if (auto* popupArea = _widgets.PopupSafeArea.Get()) popupArea->Apply();
    KeepPopupsAboveTheBanner();
}

void GameWindowView::Relayout() {
    GameInstance* match = _gameInstance;
    if (match == nullptr) return;
    if (ui::SafeAreaBase* safeArea = SafeArea()) safeArea->Apply();
    LayOut(*match);
    const MatchServices& services = match->Services();
    if (services.AdsManager)
        services.AdsManager->SetBannerNormalizedRect(match->UiDependencies().BannerScreenRect, false);

    // The board lives in the world behind the canvas: it follows the grid's new place, its line
    // widths the canvas's new units.
    if (GameGridView* grid = GameGridView::Of(match->GridView())) {
        if (const engine::Camera* camera = grid->Camera()) {
            const auto* canvas = GetComponentInParent<engine::Canvas>();
            const engine::Canvas* root = canvas ? const_cast<engine::Canvas*>(canvas)->rootCanvas() : nullptr;
            const engine::RectTransform* canvasRect = root ? engine::RectTransform::Of(root->transform()) : nullptr;
            if (canvasRect && canvasRect->rect().height > 0)
                grid->SetReferencePixelSize(camera, canvasRect->rect().height);
        }
        engine::Vector3 scoreLabel =
            _uiDependencies.ScorePanel ? _uiDependencies.ScorePanel->UserScoreLabelPosition() : engine::Vector3{};
        scoreLabel.z = 0;
        grid->Relayout(GetGridScreenRect(), CellsTargetRects(), scoreLabel);
    }
    // The tiles hang from their places in the hand or their cells' targets, which have moved: a
    // tile on the grid takes its cell's new size, a drag reads the hand's new place.
    for (DraggableNumber* tile : HandTiles()) {
        tile->UpdateWorldToLocalMatrix();
        const NumberSlot* slot = tile->CurrentSlot();
        const CellUiTarget* target = slot ? slot->UiCellTarget() : nullptr;
        if (target == nullptr || target->CenterTransform() == nullptr) continue;
        if (DraggableNumberAnimations* animations = tile->Animations())
            animations->SetScaleForPlacementIntoSlot(target->CenterTransform(), false);
    }
    // The tutorial's holes, pointer and tooltip stand on the layout's rectangles.
    if (_widgets.TutorialView) _widgets.TutorialView->Relayout();
}

void GameWindowView::LateUpdate() {
    if (!laidOutFor_ || _gameInstance == nullptr) return;
    if (MeasureShape() != *laidOutFor_) Relayout();
}

// The banner covers the bottom of the screen, so a popup sliding up from there starts above it.
void GameWindowView::KeepPopupsAboveTheBanner() {
    engine::RectTransform* popups = _widgets.FieldPopupContainer.Get();
    const engine::RectTransform* room = _widgets.BannerContainer.Get();
    if (popups == nullptr) return;
    float bottom = 0;
    const engine::RectTransform* parent =
        popups->transform()->parent() ? engine::RectTransform::Of(popups->transform()->parent()) : nullptr;
    if (room != nullptr && parent != nullptr) {
        const engine::Vector3 top = parent->transform()->InverseTransformPoint(room->GetWorldCorners()[1]);
        bottom = std::max(0.0f, top.y - parent->rect().y);
    }
    popups->SetOffsetMin({popups->offsetMin().x, bottom});
}

engine::Rect GameWindowView::GetGridScreenRect() const {
    const auto* layout = _staticCanvasLayout.Get();
    if (layout == nullptr) return {};
    // The layout answers with the centre; the grid view is built from the bottom-left corner.
    const engine::Rect centred = layout->GetGridScreenRect(CanvasCamera());
    return {centred.x - centred.width / 2, centred.y - centred.height / 2, centred.width, centred.height};
}

std::vector<engine::Rect> GameWindowView::CellsTargetRects() const {
    std::vector<engine::Rect> rects;
    const auto* layout = _dynamicCanvasLayout.Get();
    if (layout == nullptr) return rects;
    const engine::Camera* camera = CanvasCamera();
    for (const auto& target : layout->CellsTargetRects()) {
        const CellUiTarget* cell = target.Get();
        const engine::RectTransform* rect = cell ? cell->RectTransform() : nullptr;
        rects.push_back(rect ? LayoutRectTransformExtensions::RectTransformToNormalizedScreenRect(*rect, camera)
                             : engine::Rect{});
    }
    return rects;
}

void GameWindowView::OnGridViewCreated(GameInstance& instance) {
    GameGridView* grid = GameGridView::Of(instance.GridView());
    const auto* layout = _dynamicCanvasLayout.Get();
    if (grid == nullptr || layout == nullptr) return;
    const auto& targets = layout->CellsTargetRects();
    const int width = instance.Grid().Width();
    for (NumberSlot* slot : grid->NumberSlots()) {
        if (slot == nullptr) continue;
        const GridPosition position = slot->Position();
        const auto index = static_cast<std::size_t>(position.X() + width * position.Y());
        if (index < targets.size()) slot->SetUiCellTarget(targets[index].Get());
    }
}

std::vector<DraggableNumber*> GameWindowView::HandTiles() const {
    std::vector<DraggableNumber*> tiles;
    if (!_uiDependencies.UserHand) return tiles;
    for (IDraggableNumber* number : _uiDependencies.UserHand->Numbers())
        if (auto* tile = dynamic_cast<DraggableNumber*>(number)) tiles.push_back(tile);
    return tiles;
}

void GameWindowView::Subscribe(std::function<void()> onBack, std::function<void()> onSettings,
                               std::function<void()> onSubmit, std::function<void()> openTileBag) {
    backAction_ = MakeButtonAction(std::move(onBack));
    settingsAction_ = MakeButtonAction(std::move(onSettings));
    submitAction_ = MakeButtonAction(std::move(onSubmit));
    if (auto* button = _widgets.BackButton.Get()) button->Subscribe(backAction_);
    if (auto* button = _widgets.SettingsButton.Get()) button->Subscribe(settingsAction_);
    if (auto* button = _widgets.Submit.Get()) button->Subscribe(submitAction_);
    if (auto* bag = _widgets.BagRemainingTiles.Get()) bag->Subscribe(std::move(openTileBag));
    if (_widgets.SubscribeBehaviours) _widgets.SubscribeBehaviours();
    for (DraggableNumber* tile : HandTiles())
        slotTokens_.emplace_back(
            tile, tile->SlotChangedEvent.Add([this](DraggableNumber&) { OnDraggableLetterSlotChanged(); }));
    if (_gameInstance) {
        stabilityToken_ =
            _gameInstance->GameStateMonitor().OnStateChanged.Add([this](bool stable) { OnStabilityChanged(stable); });
        stabilitySubscribed_ = true;
    }
}

void GameWindowView::OnUnsubscribe() {
    if (auto* button = _widgets.BackButton.Get()) button->UnsubscribeAll();
    if (auto* button = _widgets.SettingsButton.Get()) button->UnsubscribeAll();
    if (auto* button = _widgets.Submit.Get()) button->UnsubscribeAll();
    if (auto* bag = _widgets.BagRemainingTiles.Get()) bag->Unsubscribe();
    if (_widgets.UnsubscribeBehaviours) _widgets.UnsubscribeBehaviours();
    for (auto& [tile, token] : slotTokens_)
        if (auto* t = tile.Get()) t->SlotChangedEvent.Remove(token);
    slotTokens_.clear();
    if (stabilitySubscribed_ && _gameInstance) _gameInstance->GameStateMonitor().OnStateChanged.Remove(stabilityToken_);
    stabilitySubscribed_ = false;
}

void GameWindowView::OnUnload() {
    if (inputStateMachine_) inputStateMachine_->Dispose();
}

void GameWindowView::OnDraggableLetterSlotChanged() {
    if (_gameInstance == nullptr) return;
    // While a move is processed the button belongs to the move routine.
    if (_gameInstance->GameStateMonitor().IsStable()) _gameInstance->UpdateSubmitButtonState();
    SavePreSubmitLetters();
}

void GameWindowView::SavePreSubmitLetters() {
    GameInstance& match = *_gameInstance;
    std::vector<GridPosition>& positions = match.PreSubmitLettersData().LetterPositionsOnGrid();
    for (DraggableNumber* tile : HandTiles()) {
        const auto index = static_cast<std::size_t>(tile->DeckIndex());
        if (index >= positions.size()) continue;
        const INumberSlot* slot = tile->CurrentSlot();
        positions[index] = slot ? slot->Position() : GridPosition::Invalid;
    }
    if (!match.Grid().IsGameCompleted()) match.Save();
}

void GameWindowView::OnStabilityChanged(bool isStable) {
    if (isStable && _gameInstance) _gameInstance->UpdateSubmitButtonState();
}

void GameWindowView::UpdateZendeskMessagesCount(int count) {
    if (auto* badge = _zendeskBadge.Get()) badge->SetCount(count);
}

void GameWindowView::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    if (showLogic) showLogic();
    engine::Image* cover = _bgScreen.Get();
    if (cover == nullptr) {
        if (onComplete) onComplete();
        return;
    }
    if (bgFade_.IsActive()) bgFade_.Kill();
    cover->gameObject()->SetActive(true);
    engine::Color color = cover->color();
    color.a = 1;
    cover->SetColor(color);
    engine::Ref<engine::Image> coverRef = cover;
    bgFade_ = engine::Tween(engine::DOFade(cover, 0.0f, _HideFadeDuration)
                                .SetEase(_FadeCurve)
                                .SetLink(cover->gameObject())
                                .OnComplete([coverRef, onComplete = std::move(onComplete)] {
                                    if (auto* image = coverRef.Get()) image->gameObject()->SetActive(false);
                                    if (onComplete) onComplete();
                                }));
}

}  // namespace game
