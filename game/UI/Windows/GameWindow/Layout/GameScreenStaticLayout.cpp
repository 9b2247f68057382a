/*
 * Copies finished rectangles from the layout data onto scene transforms, passing each through
 * SetRect, which skips a missing target. GetGridScreenRect measures the same grid transform that
 * Rebuild places, so its answer is only as current as the last placement.
 */
#include "game/UI/Windows/GameWindow/Layout/GameScreenStaticLayout.hpp"

#include "game/Game/Match/GameInstance.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"
#include "game/UI/Windows/GameWindow/Layout/LayoutRectTransformExtensions.hpp"

namespace game {

void GameScreenStaticLayout::Rebuild(const GameScreenLayoutData& layoutData, GameInstance& gameInstance) {
    using Layout = LayoutRectTransformExtensions;
    Layout::SetRect(_scorePanel.Get(), layoutData.ScorePanelRect());
    Layout::SetRect(_gameTitle.Get(), layoutData.GameTitleRect());
    Layout::SetRect(_vsText.Get(), layoutData.VsTextRect());
    Layout::SetRect(_gridContent.Get(), layoutData.GridRect());
    // The banner's transforms come from the match rather than from this component's own
    // references, so they are looked up on each rebuild.
    const GameInstanceUiDependencies& ui = gameInstance.UiDependencies();
    Layout::SetRect(ui.BannerContainer.Get(), layoutData.BannerContainerRect());
    Layout::SetRect(ui.BannerTransform.Get(), layoutData.BannerRect());
}

engine::Rect GameScreenStaticLayout::GetGridScreenRect(const engine::Camera* camera) const {
    const engine::RectTransform* grid = _gridContent.Get();
    return grid ? LayoutRectTransformExtensions::RectTransformToNormalizedScreenRect(*grid, camera) : engine::Rect{};
}

}  // namespace game
