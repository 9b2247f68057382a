/*
 * Guides the player through the hinted move. ProcessTutorial returns the placed tiles to the hand,
 * opens only the hint slots, darkens the rest of the screen and waits for the move.
 * HighlightElements cuts the holes in the blackout and keeps their ids in _shapesIds, from which
 * HideInternal removes them. FinishAfterHide then restores the banner, slots and tiles after a
 * short delay.
 */
#include "game/Game/Tutorial/HintMoveTutorial.hpp"

#include <limits>

#include "game/Game/GridView/GameGridView.hpp"
#include "game/Game/GridView/NumberSlot.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/Game/Tutorial/LockScope.hpp"
#include "game/Game/Tutorial/TutorialView.hpp"
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace game {

namespace {

GameGridView* HintBoardOf(const GameInstance* match) { return match ? GameGridView::Of(match->GridView()) : nullptr; }

}  // namespace

std::vector<IDraggableNumber*> HintMoveTutorial::Tiles() const {
    IUserNumbersHand* hand = GameInstance() ? GameInstance()->UiDependencies().UserHand.get() : nullptr;
    return hand ? hand->Numbers() : std::vector<IDraggableNumber*>{};
}

void HintMoveTutorial::SetAllSlotsEnabled(bool enabled) {
    if (GameGridView* board = HintBoardOf(GameInstance()))
        for (NumberSlot* slot : board->NumberSlots()) slot->SetIsEnabled(enabled);
}

void HintMoveTutorial::ShowInternal() {
    Visual().HideBanner();
    StartRoutine(ProcessTutorial());
}

engine::Routine HintMoveTutorial::ProcessTutorial() {
    game::GameInstance& match = *GameInstance();
    // The screen lock covers both pauses, while tiles fly and slots change, and is released only
    // once the back button and the other buttons have locks of their own.
    LockScope screenLock(ScreenLocker(), this);
    co_await engine::WaitSeconds(0.1f);

    IUserNumbersHand* hand = match.UiDependencies().UserHand.get();
    // Without this behaviour the tiles are sent back one by one, and only those that lie in a
    // slot.
    if (UserNumbersHandBehaviour* behaviour = UserNumbersHandBehaviour::Of(hand)) {
        behaviour->ReturnAllLettersToHand(HandReturnAnimationType::Fly);
    } else {
        for (IDraggableNumber* tile : Tiles())
            if (auto* number = dynamic_cast<DraggableNumber*>(tile); number && number->IsPlacedInSlot())
                number->ReturnToHandContainer(HandReturnAnimationType::Fly);
    }
    // Gives the tiles time to fly home before HighlightElements asks which part of the hand is
    // occupied.
    co_await engine::WaitSeconds(0.65f);

    SetAllSlotsEnabled(false);
    GridPosition tooltipCell(0, 0);
    if (GameGridView* board = HintBoardOf(&match)) {
        // The tooltip goes to the hint slot nearest to (4, 4). On a tie the first one found stays,
        // because the comparison is strict; with no hint slot it remains at (0, 0).
        const GridPosition centre(4, 4);
        float nearest = std::numeric_limits<float>::max();
        for (NumberSlot* slot : board->NumberSlots()) {
            if (!slot->IsHint()) continue;
            slot->SetIsEnabled(true);
            const float distance = GridPosition::Distance(slot->Position(), centre);
            if (distance < nearest) {
                nearest = distance;
                tooltipCell = slot->Position();
            }
        }
    }
    ShowBlackout();
    HighlightElements();
    ShowTooltip(tooltipCell, TutorialTooltipType::HintMove, {});

    match.BackButtonLocker().Lock(this);
    // The lock and unlock functions are optional, so each is tested before the call.
    if (const auto& lock = Visual().Parts().LockButtons) lock(this);
    screenLock.Release();

    co_await WaitForPlayerMove(true, Tiles());
    Hide(false);
}

void HintMoveTutorial::HighlightElements() {
    game::GameInstance& match = *GameInstance();
    if (!match.LayoutData()) return;
    // Each hole is read from the layout when asked, so a new layout moves it.
    game::GameInstance* live = &match;
    const auto layoutRect = [live](const auto& read) {
        const GameScreenLayoutData* layout = live->LayoutData();
        return layout ? read(*layout) : engine::Rect{};
    };
    if (GameGridView* board = HintBoardOf(&match))
        for (NumberSlot* slot : board->NumberSlots()) {
            if (!slot->IsHint()) continue;
            // The position is copied into the callback, so it does not depend on the slot later.
            _shapesIds.push_back(AddBlackoutShape([layoutRect, position = slot->Position()] {
                const engine::Rect cell = layoutRect(
                    [position](const GameScreenLayoutData& layout) { return layout.GetCellRectOnLayout(position); });
                // In layout space y grows upwards and (x, y) is the top-left corner, so the offset
                // moves the hole left and up.
                const engine::Rect hole{cell.x - _HighlightCellOffset.x, cell.y + _HighlightCellOffset.y,
                                        cell.width + _HighlightPaddingRightNormal,
                                        cell.height + _HighlightPaddingBottomNormal};
                return TutorialShapeSetup(hole, ShapeType::Rect, _HighlightCornerRadius, 1);
            }));
        }

    // Half of this is added on each side: 16 widens the hole by 8 to the left and right, 40 by 20.
    // The margins then take some of it back.
    const float grow = core::ScreenUtils::IsTablet() ? 40.0f : 16.0f;
    // The range is read once, so the hole keeps covering the same places of the hand; only their
    // rectangle follows the layout.
    const std::pair<int, int> range = OccupiedHandRange();
    _shapesIds.push_back(AddBlackoutShape([layoutRect, grow, range] {
        const engine::Rect hand = layoutRect([range](const GameScreenLayoutData& layout) {
            return layout.GetLettersHandRectForTutorial(range.first, range.second);
        });
        const engine::Rect handHole{hand.x - grow / 2 + _HandHighlightMargin.x,
                                    hand.y + grow / 2 - _HandHighlightMargin.y,
                                    hand.width + grow - _HandHighlightMargin.x - _HandHighlightMargin.z,
                                    hand.height + grow - _HandHighlightMargin.y - _HandHighlightMargin.w};
        return TutorialShapeSetup(handHole, ShapeType::Rect, _HandHighlightCornerRadius, 1);
    }));

    _shapesIds.push_back(AddBlackoutShape([layoutRect] {
        const engine::Rect button =
            layoutRect([](const GameScreenLayoutData& layout) { return layout.HintButtonRect(); });
        // The sum is the full side of the square around the circle: with 60, the square starts 30
        // to the left of the centre and 30 above it.
        const float size = _HintButtonHighlightRadius + _HintButtonExtraRadius;
        const engine::Vector2 centre{button.x + button.width / 2 - _HintButtonOffset.x,
                                     button.y - button.height / 2 + _HintButtonOffset.y};
        return TutorialShapeSetup({centre.x - size / 2, centre.y + size / 2, size, size}, ShapeType::Circle, 0, 1);
    }));

    // Raises the tiles for the tutorial; FinishAfterHide puts them back.
    for (IDraggableNumber* tile : Tiles())
        if (auto* number = dynamic_cast<DraggableNumber*>(tile)) {
            number->SetIsTutorialLayerOn(true);
            number->SetSorting(SortingElement::TutorialDraggableLetter);
        }
}

void HintMoveTutorial::HideInternal(bool) {
    for (int id : _shapesIds) HideBlackoutShape(id);
    // Emptied so that another showing starts its list of holes afresh.
    _shapesIds.clear();
    HideBlackout();
    GameInstance()->BackButtonLocker().Unlock(this);
    if (const auto& unlock = Visual().Parts().UnlockButtons) unlock(this);
    // The slots and tiles are restored by this routine, so they keep their tutorial state until
    // its delay has passed.
    StartRoutine(FinishAfterHide());
}

engine::Routine HintMoveTutorial::FinishAfterHide() {
    // Real time: the game's time scale does not hold the banner back.
    co_await engine::WaitSecondsRealtime(0.3f);
    Visual().ShowBanner();
    SetAllSlotsEnabled(true);
    for (IDraggableNumber* tile : Tiles())
        if (auto* number = dynamic_cast<DraggableNumber*>(tile)) {
            number->SetIsTutorialLayerOn(false);
            number->SetSorting(SortingElement::InactiveDraggableNumber);
        }
}

}  // namespace game
