/*
 * Answers questions about a finished layout and turns the builder's collected values into that
 * layout. The lookups for several cells go through GetCellRectOnLayout, so its range check guards
 * them all. In cell and hand rectangles y is the top edge, while the spanning boxes are computed
 * from the smallest y up to the largest y + height; the blackout rectangle converts between the
 * two.
 */
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

#include <algorithm>
#include <string>

#include "base/Exceptions.hpp"

namespace game {

namespace {

// The box spanned by rectangles in the layout data's own convention: smallest x and y, up to the
// largest right edge and the largest y + height.
template <class Range>
engine::Rect Span(const Range& rects) {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const engine::Rect& r : rects) {
        // The first rectangle sets the bounds. Starting from the zeros would stretch a box that
        // begins at x 10 back to 0.
        if (!any) {
            minX = r.x;
            minY = r.y;
            maxX = r.x + r.width;
            maxY = r.y + r.height;
            any = true;
            continue;
        }
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, r.x + r.width);
        maxY = std::max(maxY, r.y + r.height);
    }
    if (!any) return {};
    // Rectangles at x 10 and x 40, both 20 wide, give x 10 and width 60 - 10 = 50.
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

engine::Rect GameScreenLayoutData::GetCellRectOnLayout(GridPosition position) const {
    const int column = position.X();
    const int row = position.Y();
    // A column past the grid's width would land on a cell of the next row: refuse it too.
    const bool onGrid = column < _gridSize.x && row < _gridSize.y;
    // Cells are stored row by row: on a grid 9 wide, column 2 of row 3 is index 9 * 3 + 2 = 29.
    // The test against the list's size also refuses a position on the grid for which no cell was
    // built.
    const long index = static_cast<long>(_gridSize.x) * row + column;
    if (!onGrid || index < 0 || index >= static_cast<long>(_cellRects.size()))
        throw base::ArgumentOutOfRangeException("position", "Invalid grid position.");
    return _cellRects[static_cast<std::size_t>(index)];
}

engine::Rect GameScreenLayoutData::GetCellRectOnGrid(GridPosition position) const {
    const engine::Rect cell = GetCellRectOnLayout(position);
    // Relative to the grid's lower left corner, with y again the top edge. With cells of 30 on a
    // grid 270 high, column 2 of row 3 gives x 60 and y 270 - 90 = 180. Only the cell's size comes
    // from the layout rectangle.
    return {cell.width * position.X(), _gridRect.height - cell.height * position.Y(), cell.width, cell.height};
}

engine::Rect GameScreenLayoutData::GetRectForGridPositions(std::span<const GridPosition> positions) const {
    if (positions.empty()) return {};
    bool any = false;
    engine::Rect box{};
    float maxX = 0, maxY = 0;
    for (GridPosition position : positions) {
        const engine::Rect r = GetCellRectOnLayout(position);
        if (!any) {
            // Width and height wait until the loop ends, because a later cell may still move x or
            // y and with them the distance to maxX and maxY.
            box = {r.x, r.y, 0, 0};
            maxX = r.x + r.width;
            maxY = r.y + r.height;
            any = true;
            continue;
        }
        box.x = std::min(box.x, r.x);
        box.y = std::min(box.y, r.y);
        maxX = std::max(maxX, r.x + r.width);
        maxY = std::max(maxY, r.y + r.height);
    }
    box.width = maxX - box.x;
    box.height = maxY - box.y;
    return box;
}

engine::Rect GameScreenLayoutData::GetRectForBlackoutForGridPositions(std::span<const GridPosition> positions) const {
    const engine::Rect r = GetRectForGridPositions(positions);
    // Must come before front(), which is undefined on an empty span.
    if (positions.empty()) return r;
    const float firstHeight = GetCellRectOnLayout(positions.front()).height;
    // Moves y from the span's convention to the top edge. Two cells 30 high with tops at 270 and
    // 240 span y 240 and height 60; 240 + 60 - 30 = 270 is the upper cell's top.
    return {r.x, r.y + r.height - firstHeight, r.width, r.height};
}

engine::Rect GameScreenLayoutData::GetLettersHandRectForTutorial(int firstLetterIndex, int lastLetterIndex) const {
    // An empty hand answers with an empty rectangle before the indexes are checked, so no index
    // throws then.
    if (_userHandLetterRects.empty()) return {};
    const int count = static_cast<int>(_userHandLetterRects.size());
    if (firstLetterIndex < 0 || firstLetterIndex >= count)
        throw base::ArgumentOutOfRangeException("firstLetterIndex", "Index was out of range of the hand.");
    if (lastLetterIndex < firstLetterIndex || lastLetterIndex >= count)
        throw base::ArgumentOutOfRangeException("lastLetterIndex", "Index was out of range of the hand.");
    // The last index is included, hence the + 1: indexes 1 to 3 span three squares.
    return Span(std::span<const engine::Rect>(_userHandLetterRects)
                    .subspan(static_cast<std::size_t>(firstLetterIndex),
                             static_cast<std::size_t>(lastLetterIndex - firstLetterIndex + 1)));
}

GameScreenLayoutData GameScreenLayoutData::Builder::Build() const& {
    // The copy is what gets emptied, so this builder can go on being changed and built again.
    Builder copy = *this;
    return std::move(copy).Build();
}

GameScreenLayoutData GameScreenLayoutData::Builder::Build() && {
    GameScreenLayoutData data;
    data._gridSize = GridSize_;
    data._layoutRect = LayoutRect_;
    data._backButtonRect = BackButtonRect_;
    data._gameTitleRect = GameTitleRect_;
    data._settingsButtonRect = SettingsButtonRect_;
    data._scorePanelRect = ScorePanelRect_;
    // The screen places whole score panels; the number rectangles stay with the calculators.
    data._playerScoreRect = UserScorePanelRect_;
    data._vsTextRect = VsTextRect_;
    data._userAvatar = UserAvatar_;
    data._opponentAvatar = OpponentAvatar_;
    data._opponentScoreRect = OpponentScorePanelRect_;
    data._gridRect = GridRect_;
    data._bagTilesLeftRect = BagTilesLeftRect_;
    // The two vectors are moved, not copied, so a builder built as an rvalue must have its cells
    // and hand set again before another use.
    data._cellRects = std::move(CellRects_);
    data._userHandLetterRects = std::move(UserHandLetterRects_);
    data._userHandRect = UserHandRect_;
    data._buttonsLineRect = ButtonsLineRect_;
    data._tutorialInfoLabelRect = TutorialInfoLabelRect_;
    data._swapButtonRect = SwapButtonRect_;
    data._submitButtonRect = SubmitButtonRect_;
    data._hintButtonRect = HintButtonRect_;
    data._bannerContainerRect = BannerContainerRect_;
    data._bannerRect = BannerRect_;
    data._layoutZoomMaskOffset = LayoutZoomMaskOffset_;
    return data;
}

}  // namespace game
