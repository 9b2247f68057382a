/*
 * Carries computed rectangles over to the live objects of the game screen. Rebuild first places
 * the fixed controls, then either moves the existing cell targets or destroys them and makes a new
 * set. The list of targets runs parallel to the layout's cells, so index i means the same cell in
 * both.
 */
#include "game/UI/Windows/GameWindow/Layout/GameScreenDynamicLayout.hpp"

#include <algorithm>
#include <string>

#include "base/Exceptions.hpp"
#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"

namespace game {

void GameScreenDynamicLayout::Rebuild(const GameScreenLayoutData& layoutData, GameInstance& gameInstance) {
    using Layout = LayoutRectTransformExtensions;
    Layout::SetRect(_backButton.Get(), layoutData.BackButtonRect());
    Layout::SetRect(_settingsButton.Get(), layoutData.SettingsButtonRect());
    Layout::SetRect(_playerScorePanel.Get(), layoutData.PlayerScoreRect());
    Layout::SetRect(_opponentScorePanel.Get(), layoutData.OpponentScoreRect());
    Layout::SetRect(_swapButton.Get(), layoutData.SwapButtonRect());
    Layout::SetRect(_submitButton.Get(), layoutData.SubmitButtonRect());
    Layout::SetRect(_hintButton.Get(), layoutData.HintButtonRect());
    // The hand gets its rectangles as a list and places its own letters; a screen without a hand
    // skips this.
    if (IUserHandLayoutTarget* hand = _userHand.Get()) hand->SetRects(layoutData.UserHandLetterRects());
    Layout::SetRect(_emojiWrapper.Get(), layoutData.GridRect());
    Layout::SetRect(_bagRemainingTilesContainer.Get(), layoutData.BagTilesLeftRect());
    Layout::SetRect(gameInstance.UiDependencies().TutorialInfoLabelContainerTransform.Get(),
                    layoutData.TutorialInfoLabelRect());
    // A negative margin makes the rect grow instead of shrink: at 15 a side, a grid 300 wide gets
    // a glow 330 wide.
    constexpr float m = -GameEndShineMargin;
    Layout::SetRect(_gameEndShineRoot.Get(), layoutData.GridRect(), m, m, m, m);

    const auto cells = layoutData.CellRects();
    // Laid out again over as many cells (the screen turned): the targets move, and the tiles
    // lying on them with them.
    if (HasAllTargets(cells.size())) {
        for (std::size_t i = 0; i < cells.size(); ++i) Layout::SetRect(_cellsTargetRects[i]->RectTransform(), cells[i]);
        return;
    }
    DestroyCellTargets();
    // The new slots start as empty references. If the template fails halfway, the rest stay empty,
    // HasAllTargets answers false, and the next Rebuild clears the partial set and starts over.
    _cellsTargetRects.resize(cells.size());
    // Without a parent of their own the cells hang under this component's object.
    engine::GameObject* parent = _cellsParent.Get() ? _cellsParent.Get() : gameObject();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        CellUiTarget* target = _cellTemplate ? _cellTemplate(parent) : CreateDefaultCellTarget(parent);
        if (target == nullptr) throw base::InvalidOperationException("the cell target template made no target");
        target->gameObject()->SetName("CellTarget_" + std::to_string(i));
        Layout::SetRect(target->RectTransform(), cells[i]);
        target->gameObject()->SetActive(true);
        _cellsTargetRects[i] = target;
    }
}

CellUiTarget* GameScreenDynamicLayout::CreateDefaultCellTarget(engine::GameObject* parent) {
    CellUiTarget* target = CellUiTarget::Create(parent, "CellTarget", {0, 0});
    if (engine::RectTransform* center = target->CenterTransform()) {
        // The centre follows the cell's size, so a tile lying on it scales to the cell.
        center->SetAnchorMin({0, 0});
        center->SetAnchorMax({1, 1});
        center->SetSizeDelta({0, 0});
        center->SetAnchoredPosition({0, 0});
    }
    return target;
}

bool GameScreenDynamicLayout::HasAllTargets(std::size_t count) const {
    // Zero cells counts as not having them, so an empty layout goes on to destroy the targets left
    // from the previous one.
    if (count == 0 || _cellsTargetRects.size() != count) return false;
    // One target destroyed elsewhere is enough to have the whole set made anew.
    return std::all_of(_cellsTargetRects.begin(), _cellsTargetRects.end(),
                       [](const engine::Ref<CellUiTarget>& target) { return target.Get() != nullptr; });
}

void GameScreenDynamicLayout::DestroyCellTargets() {
    for (const engine::Ref<CellUiTarget>& target : _cellsTargetRects)
        if (CellUiTarget* alive = target.Get()) engine::Destroy(alive->gameObject());
    _cellsTargetRects.clear();
}

// Only the references are dropped here; the target objects themselves are not destroyed.
void GameScreenDynamicLayout::OnDestroy() { _cellsTargetRects.clear(); }

}  // namespace game
