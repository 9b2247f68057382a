/*
 * Runs the guided first turn as a chain of routines. ShowInternal locks touch selection and the
 * back button, then starts ProcessTutorial, which plays up to three word stages, waits for the
 * Submit press and hides the tutorial. A stage opens one tile and one cell, waits for the drop and
 * leaves a highlight in _highlights, where it stays until Submit. Rectangles go to tooltips and
 * pointers as callbacks that read the current layout, while RelayoutInternal moves the highlights
 * itself. HideInternal gives back the locks, which are keyed by this, and opens the slots and
 * tiles again.
 */
#include "game/Game/Tutorial/GameplayOnboarding.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "game/Analytics/PendraAnalytics.hpp"
#include "game/Game/GridView/CellSelectorOnTouch.hpp"
#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/GridCellSelector.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Save/SaveDataManager.hpp"
#include "game/Game/Tutorial/Elements/TutorialCombinationHighlight.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/UI/DesignConstants.hpp"
#include "game/UI/Elements/ZellButton.hpp"
#include "game/UI/Windows/GameWindow/Components/SubmitButton.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace game {

namespace {

constexpr float kFadeSeconds = 0.3f;

// Accepts a null match and then returns null, so callers test only the board.
GameGridView* BoardOf(const GameInstance* match) { return match ? GameGridView::Of(match->GridView()) : nullptr; }

// Fades a group in from nothing after switching its object on.
engine::Tween FadeIn(engine::CanvasGroup* group, std::function<void()> onComplete = {}) {
    group->gameObject()->SetActive(true);
    group->SetAlpha(0);
    auto tween = engine::DOFade(group, 1, kFadeSeconds)
                     .SetEase(DesignConstants::MainCurve_25_01_25_1())
                     .SetLink(group->gameObject());
    // An empty function tests false, so a fade without a callback registers none.
    if (onComplete) tween.OnComplete(std::move(onComplete));
    return tween;
}

}  // namespace

// The pointer is borrowed from the match's dependencies and must not be deleted. It is null when
// there is no match.
IUserNumbersHand* GameplayOnboarding::UserHand() const {
    return GameInstance() ? GameInstance()->UiDependencies().UserHand.get() : nullptr;
}

// The order is that of the hand's own list, and the letter indexes in this class count along it.
// Without a hand the list is empty.
std::vector<IDraggableNumber*> GameplayOnboarding::Tiles() const {
    IUserNumbersHand* hand = UserHand();
    return hand ? hand->Numbers() : std::vector<IDraggableNumber*>{};
}

void GameplayOnboarding::ShowInternal() {
    // Both locks are taken before the routine starts, so they already hold during its first step.
    // HideInternal must unlock with the same key.
    if (GameGridView* board = BoardOf(GameInstance()))
        if (CellSelectorOnTouch* touch = board->CellSelectorOnTouch()) touch->Locker.Lock(this);
    GameInstance()->BackButtonLocker().Lock(this);
    StartRoutine(ProcessTutorial());
}

void GameplayOnboarding::SetAllSlotsEnabled(bool enabled) {
    if (GameGridView* board = BoardOf(GameInstance()))
        for (NumberSlot* slot : board->NumberSlots()) slot->SetIsEnabled(enabled);
}

engine::Routine GameplayOnboarding::ProcessTutorial() {
    const TutorialSettings& settings = GameInstance()->Tutorial();
    // The board starts fully closed; PrepareLetterStep then opens one cell per stage.
    SetAllSlotsEnabled(false);
    // A stage without settings is skipped, but the numbers do not move up: with no second stage,
    // the third still uses 3 for its text key and analytics.
    if (settings.FirstMoveTutorialSettings)
        co_await ShowWordTutorial(1, TutorialTooltipType::GameplayStep1, *settings.FirstMoveTutorialSettings);
    if (settings.SecondMoveTutorialSettings)
        co_await ShowWordTutorial(2, TutorialTooltipType::GameplayStep2, *settings.SecondMoveTutorialSettings);
    // Saved before the last drop: a player who leaves now is not guided again.
    if (auto saves = Visual().GetServices().SaveData) saves->TutorialProgress().SetWasOnboardingCompleted(true);
    if (settings.ThirdMoveTutorialSettings)
        co_await ShowWordTutorial(3, TutorialTooltipType::GameplayStep3, *settings.ThirdMoveTutorialSettings);

    // The last stage leaves its target cell enabled, so the board is closed again before the
    // Submit step.
    SetAllSlotsEnabled(false);
    if (engine::Label* label = Visual().TutorialInfoLabel()) {
        engine::Tween fade = engine::DOFade(label, 0, kFadeSeconds)
                                 .SetEase(DesignConstants::MainCurve_25_01_25_1())
                                 .SetLink(label->gameObject());
        // Named waits: GCC 12 destroys a capturing temporary awaited in a block twice.
        auto faded = engine::WaitWhile([fade] { return fade.IsActive(); });
        co_await faded;
    }
    const TutorialView::ScreenParts& parts = Visual().Parts();
    // Switched off only after the label's fade has ended; doing it earlier would cut the fade
    // short.
    if (engine::GameObject* container = parts.TutorialInfoLabelContainer.Get()) container->SetActive(false);
    if (engine::CanvasGroup* bottom = parts.BottomButtons.Get()) {
        engine::Tween fade = FadeIn(bottom);
        auto faded = engine::WaitWhile([fade] { return fade.IsActive(); });
        co_await faded;
    }

    TutorialAnalytics analytics;
    // Without a layout there is nothing to point at, so the tooltip is left out, but the wait for
    // Submit below still takes place.
    if (GameInstance()->LayoutData())
        ShowTooltip(
            [match = GameInstance()] {
                const GameScreenLayoutData* layout = match->LayoutData();
                return layout ? layout->SubmitButtonRect() : engine::Rect{};
            },
            TutorialTooltipType::GameplayStepSubmit,
            localization::LocalizationControllerBase::Instance()
                ? localization::LocalizationControllerBase::Instance()->GetValueByKey("game_screen_tutorial_tooltip_4")
                : std::string(),
            KeepClear({}, true));
    analytics.SendDisplay(_SubmitAnalyticsScreen);
    co_await WaitForSubmitButton();

    HideTooltip();
    // Highlights from all the stages end together here. A reference may have gone empty by now, so
    // each one is tested first.
    for (const auto& highlight : _highlights)
        if (TutorialCombinationHighlight* h = highlight.first.Get()) h->HideAndDestroy();
    // Emptied at once, so that a later RelayoutInternal does not place highlights that are being
    // destroyed.
    _highlights.clear();
    analytics.SendAction(_SubmitAnalyticsScreen, "submit");
    analytics.SendFinish();
    Hide(false);
}

// The settings come by value, so the routine keeps its own copy through all its waits.
engine::Routine GameplayOnboarding::ShowWordTutorial(int stage, TutorialTooltipType tooltipType,
                                                     MoveTutorialSettings settings) {
    TutorialAnalytics analytics;
    analytics.SendDisplay(stage);
    // The target cell is added to a copy used only for the tooltip's clear area; the highlight
    // further down uses the combination as the settings give it.
    std::vector<GridPosition> shown = settings.HighlightedCombination();
    shown.push_back(settings.TargetNumberPosition());
    // Started but not awaited: the tooltip sits out its delay while TutorialForLetter already
    // opens the tile and the cell, so the player need not wait for the text.
    StartRoutine(ShowTooltipForCell(settings.TooltipPosition(), tooltipType,
                                    GetTooltipText(settings.NumberInHandIndex(), stage),
                                    KeepClear(std::move(shown), false)));
    co_await TutorialForLetter(settings.NumberInHandIndex(), settings.TargetNumberPosition(),
                               settings.HighlightedCombination());
    analytics.SendAction(stage, "drop");
    co_await engine::WaitSeconds(0.1f);

    // FinishLetterStep has already hidden the tooltip. Hiding again also covers one that
    // ShowTooltipForCell put up during the pause above.
    HideTooltip();
    // No tile has the index -1, so this disables dragging for the whole hand between stages.
    EnableDragOnlyForLetter(-1);
    co_await engine::WaitSeconds(0.2f);

    const std::string& highlightTemplate = Visual().CombinationHighlightTemplate();
    const GameScreenLayoutData* layout = GameInstance()->LayoutData();
    if (!highlightTemplate.empty() && layout) {
        engine::GameObject* object = engine::Resources::Instantiate(highlightTemplate, Visual().gameObject());
        if (auto* highlight = object ? object->GetComponent<TutorialCombinationHighlight>() : nullptr) {
            const auto cells = settings.HighlightedCombination();
            highlight->Show(settings, layout->GetRectForBlackoutForGridPositions(cells));
            // The cells are kept beside the highlight because RelayoutInternal needs them to work
            // out its rectangle again.
            _highlights.push_back({engine::MakeRef(highlight), cells});
        }
    }
    // This wait runs even when no highlight was created, so the pace of the stages stays the same.
    co_await engine::WaitSeconds(TutorialCombinationHighlight::ShowAnimationDuration);
}

// Opens the step and returns its tile, or null when the index lies outside the hand. The cell is
// opened before that check, so it is enabled in either case.
IDraggableNumber* GameplayOnboarding::PrepareLetterStep(int letterIndex, GridPosition cell) {
    EnableDragOnlyForLetter(letterIndex);
    // All slots are closed first and the one cell opened after; in the other order the cell would
    // be closed too.
    SetAllSlotsEnabled(false);
    if (GameGridView* board = BoardOf(GameInstance())) {
        NumberSlot& slot = board->GetSlot(cell);
        slot.SetIsEnabled(true);
        if (GridCellSelector* selector = board->CellSelector()) selector->SetSelected(&slot, false);
    }
    const std::vector<IDraggableNumber*> tiles = Tiles();
    if (letterIndex < 0 || letterIndex >= static_cast<int>(tiles.size())) return nullptr;
    IDraggableNumber* tile = tiles[static_cast<std::size_t>(letterIndex)];
    const GameScreenLayoutData* layout = GameInstance()->LayoutData();
    // Without a layout rectangle for this tile there is no pointer, but the tile is still returned
    // and the step can be played.
    if (!layout || letterIndex >= static_cast<int>(layout->UserHandLetterRects().size())) return tile;
    const engine::Ref<DraggableNumber> dragged = engine::MakeRef(dynamic_cast<DraggableNumber*>(tile));
    game::GameInstance* match = GameInstance();
    const auto place = static_cast<std::size_t>(letterIndex);
    // The callbacks hold the match, the index and the cell instead of finished rectangles, so each
    // call reads the present layout. The index is checked again there because a new layout may
    // list fewer tiles. The third callback reports whether the tile is being dragged, and gives
    // false once the tile is gone.
    ShowPointer(
        [match, place] {
            const GameScreenLayoutData* now = match->LayoutData();
            return now && place < now->UserHandLetterRects().size() ? now->UserHandLetterRects()[place]
                                                                     : engine::Rect{};
        },
        [match, cell] {
            const GameScreenLayoutData* now = match->LayoutData();
            return now ? now->GetCellRectOnLayout(cell) : engine::Rect{};
        },
                [dragged] {
                    DraggableNumber* number = dragged.Get();
                    return number && number->DragHandler().IsDragging();
                });
    return tile;
}

// Removes only the guidance. The tiles are locked later by ShowWordTutorial, and the cell stays
// enabled until the next SetAllSlotsEnabled(false).
void GameplayOnboarding::FinishLetterStep() {
    HideTooltip();
    HidePointer();
    if (GameGridView* board = BoardOf(GameInstance()))
        if (GridCellSelector* selector = board->CellSelector()) selector->Deselect();
}

engine::Routine GameplayOnboarding::TutorialForLetter(int letterIndex, GridPosition cell,
                                                      std::vector<GridPosition> cells) {
    IDraggableNumber* tile = PrepareLetterStep(letterIndex, cell);
    std::vector<IDraggableNumber*> waited{tile};
    co_await WaitForPlayerMove(std::move(cells), std::move(waited));
    FinishLetterStep();
}

// Clears the old tooltip and gives its animation time to end before the new one appears. The text
// and the callback come by value because they must outlast that wait.
engine::Routine GameplayOnboarding::ShowTooltipForCell(GridPosition cell, TutorialTooltipType type, std::string text,
                                                       RectsSource keepClear) {
    HideTooltip();
    co_await engine::WaitSeconds(TooltipAnimationSeconds);
    ShowTooltip(cell, type, text, std::move(keepClear));
}

// Returns a callback, not a list, so the areas are measured when it is called. The cells move into
// it and outlive this call. Without a layout it yields an empty list.
AbstractTutorial::RectsSource GameplayOnboarding::KeepClear(std::vector<GridPosition> cells, bool submit) {
    return [this, cells = std::move(cells), submit] {
        std::vector<engine::Rect> rects;
        const GameScreenLayoutData* layout = GameInstance() ? GameInstance()->LayoutData() : nullptr;
        if (!layout) return rects;
        rects.insert(rects.end(), {layout->ScorePanelRect(), layout->PlayerScoreRect(), layout->OpponentScoreRect(),
                                   layout->VsTextRect(), layout->UserAvatar(), layout->OpponentAvatar(),
                                   layout->UserHandRect(), UserHandShape().Rect});
        for (const engine::Rect& tile : layout->UserHandLetterRects()) rects.push_back(tile);
        // The cells give one common rectangle: a combination of three cells plus the target adds
        // one entry, not four. The Submit step passes no cells and so adds none.
        if (!cells.empty()) rects.push_back(layout->GetRectForBlackoutForGridPositions(cells));
        if (submit) rects.push_back(layout->SubmitButtonRect());
        return rects;
    };
}

engine::Routine GameplayOnboarding::WaitForSubmitButton() {
    const engine::Ref<SubmitButton> button = Visual().Parts().SubmitButton;
    // Without a button the wait ends at once and the tutorial goes on to finish.
    if (!button) co_return;
    // The flag is shared by the listener and the wait condition, so it lives as long as either of
    // them does.
    auto clicked = std::make_shared<bool>(false);
    const ButtonAction listener = std::make_shared<const std::function<void()>>([clicked] { *clicked = true; });
    // The same listener object is passed to Unsubscribe below, which is why it is kept in a
    // variable.
    button->Subscribe(listener);
    // The wait also ends when the button disappears; otherwise the tutorial would never finish.
    auto clickedOrGone = engine::WaitUntil([clicked, button] { return *clicked || !button; });
    co_await clickedOrGone;
    if (SubmitButton* live = button.Get()) live->Unsubscribe(listener);
}

// Opens the tile at the given index and closes the others. With index 1 and three tiles, tiles 0
// and 2 lose dragging and tile 1 gains it. A null entry is skipped but still counts as a place.
void GameplayOnboarding::EnableDragOnlyForLetter(int letterIndex) {
    const std::vector<IDraggableNumber*> tiles = Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        IDraggableNumber* tile = tiles[i];
        if (!tile) continue;
        const bool named = static_cast<int>(i) == letterIndex;
        if (auto* number = dynamic_cast<DraggableNumber*>(tile)) {
            if (named) number->DragHandler().EnableDrag(this);
            else number->DragHandler().DisableDrag(this);
            number->SetIsTutorialLayerOn(named);
            number->SetSorting(named ? SortingElement::TutorialDraggableLetter
                                     : SortingElement::InactiveDraggableNumber);
        }
        tile->SetInteractable(named);
    }
}

// Looks up and fills in two steps: stage 2 gives the key game_screen_tutorial_tooltip_2, and the
// text found there is itself a mask that receives the number from the user's hand. Without
// localization or a text the result is empty; without a hand for the user the number is 0.
std::string GameplayOnboarding::GetTooltipText(int numberInHandIndex, int stage) const {
    auto* localization = localization::LocalizationControllerBase::Instance();
    if (!localization) return {};
    const std::string mask =
        localization->GetValueByKey(localization::FillMask(_TooltipTextKeyFormat, std::to_string(stage)));
    if (mask.empty()) return {};
    const auto& hands = GameInstance()->LetterHands();
    const auto hand = hands.find(PlayerType::User);
    const int number = hand != hands.end() ? hand->second[numberInHandIndex] : 0;
    return localization::FillMask(mask, std::to_string(number));
}

void GameplayOnboarding::RelayoutInternal() {
    const GameScreenLayoutData* layout = GameInstance()->LayoutData();
    if (!layout) return;
    for (const auto& [highlight, cells] : _highlights)
        if (TutorialCombinationHighlight* h = highlight.Get()) h->Place(layout->GetRectForBlackoutForGridPositions(cells));
}

void GameplayOnboarding::HideInternal(bool isFromDebug) {
    // A normal end has already hidden the tooltip and pointer along the way; a debug hide can come
    // in the middle of a step, so it clears them here.
    if (isFromDebug) {
        HideTooltip();
        HideBlackout();
        HidePointer();
    }
    GameInstance()->BackButtonLocker().Unlock(this);
    if (GameGridView* board = BoardOf(GameInstance()))
        if (CellSelectorOnTouch* touch = board->CellSelectorOnTouch()) touch->Locker.Unlock(this);
    SetAllSlotsEnabled(true);
    for (IDraggableNumber* tile : Tiles())
        if (auto* number = dynamic_cast<DraggableNumber*>(tile)) {
            // Uses the same key as DisableDrag in EnableDragOnlyForLetter, for every tile and not
            // just the last one named.
            number->DragHandler().EnableDrag(this);
            number->SetSorting(SortingElement::InactiveDraggableNumber);
            number->SetIsTutorialLayerOn(false);
        }
    const TutorialView::ScreenParts& parts = Visual().Parts();
    TutorialView* view = &Visual();
    if (engine::CanvasGroup* banner = parts.BannerContainer.Get()) {
        // The fade ends later, when the view may be gone, so the callback holds a reference it can
        // test instead of the plain pointer.
        const engine::Ref<TutorialView> ref = engine::MakeRef(view);
        FadeIn(banner, [ref] {
            if (TutorialView* v = ref.Get()) v->ShowBanner();
        });
    } else {
        view->ShowBanner();
    }
    if (engine::CanvasGroup* top = parts.TopBarButtons.Get()) FadeIn(top);
}

}  // namespace game
