/*
 * Chooses how many pixels a layout point takes and rewrites finished layouts to match. The scale
 * has two parts, because on a turned screen the top bands may be drawn larger than the rest. Both
 * layout transforms go through one field-by-field copy that tags each rectangle with its part of
 * the screen, then override what that copy cannot work out. The input layout is left untouched and
 * a new one is built.
 */
#include "game/UI/Windows/GameWindow/GameWindowLayoutUnits.hpp"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Screen.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace game {

namespace {

// Which part of the screen a rectangle belongs to, for the top bands' growth.
enum class Part { LeftOfTopBar, RightOfTopBar, MiddleOfTopBar, ScoreBand, Rest };

using RectMap = std::function<engine::Rect(Part, const engine::Rect&)>;

// Order and count are kept, so a cell or hand slot has the same index in the result.
std::vector<engine::Rect> Map(std::span<const engine::Rect> rects, const RectMap& map) {
    std::vector<engine::Rect> mapped;
    mapped.reserve(rects.size());
    for (const engine::Rect& rect : rects) mapped.push_back(map(Part::Rest, rect));
    return mapped;
}

// Both transforms copy through this list, so a rectangle left out of it would not be carried into
// their results. The builder is returned unbuilt to let the caller replace fields first.
GameScreenLayoutData::Builder Mapped(const GameScreenLayoutData& data, const RectMap& map) {
    GameScreenLayoutData::Builder builder;
    const auto rest = [&map](const engine::Rect& rect) { return map(Part::Rest, rect); };
    builder.SetGridSize(data.GridSize())
        .SetLayoutRect(rest(data.LayoutRect()))
        .SetBackButtonRect(map(Part::LeftOfTopBar, data.BackButtonRect()))
        .SetGameTitleRect(map(Part::MiddleOfTopBar, data.GameTitleRect()))
        .SetSettingsButtonRect(map(Part::RightOfTopBar, data.SettingsButtonRect()))
        .SetScorePanelRect(map(Part::ScoreBand, data.ScorePanelRect()))
        .SetUserScorePanelRect(map(Part::ScoreBand, data.PlayerScoreRect()))
        .SetVsTextRect(map(Part::ScoreBand, data.VsTextRect()))
        .SetUserAvatar(map(Part::ScoreBand, data.UserAvatar()))
        .SetOpponentAvatar(map(Part::ScoreBand, data.OpponentAvatar()))
        .SetOpponentScorePanelRect(map(Part::ScoreBand, data.OpponentScoreRect()))
        .SetGridRect(rest(data.GridRect()))
        .SetBagTilesLeftRect(rest(data.BagTilesLeftRect()))
        .SetCellRects(Map(data.CellRects(), map))
        .SetUserHandLetterRects(Map(data.UserHandLetterRects(), map))
        .SetUserHandRect(rest(data.UserHandRect()))
        .SetButtonsLineRect(rest(data.ButtonsLineRect()))
        .SetTutorialInfoLabelRect(rest(data.TutorialInfoLabelRect()))
        .SetSwapButtonRect(rest(data.SwapButtonRect()))
        .SetSubmitButtonRect(rest(data.SubmitButtonRect()))
        .SetHintButtonRect(rest(data.HintButtonRect()))
        .SetBannerContainerRect(rest(data.BannerContainerRect()))
        .SetBannerRect(rest(data.BannerRect()));
    // Margins are not a rectangle and bypass the map; a transform that changes units has to set
    // them again.
    builder.SetLayoutZoomMaskOffset(data.LayoutZoomMaskOffset());
    return builder;
}

}  // namespace

bool GameWindowLayoutUnits::IsTabletShape() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (width <= 0 || height <= 0) return core::ScreenUtils::IsTablet();
    // Long side over short side, so turning the screen does not change the ratio.
    const float aspect = std::max(width, height) / std::min(width, height);
    return core::HasFlag(core::ScreenUtils::DeviceTypeDetector()->GetDeviceType(aspect),
                         core::TypeOfMobileDevice::Tablet);
}

GameWindowLayoutUnits::Scale GameWindowLayoutUnits::PixelsPerPoint(engine::Vector2 area, float shortSide, bool tablet,
                                                                   float dpi) {
    if (area.x <= 0 || area.y <= 0) return {};
    const engine::Vector2 column = tablet ? TabletColumn : PhoneColumn;
    // Pixels per point at which 44 points measure 7 mm: about 2.0 at 320 dpi. An unknown dpi gives
    // 0, which leaves the width to decide.
    const float least = dpi > 0 ? LeastControlMillimetres / 25.4f * dpi / NavigationBandHeight : 0;
    // Upright the width decides, however tall the screen.
    if (area.x <= area.y) {
        // At 320 dpi, 720 pixels across would give 1.92; the minimum size raises that to 2.0,
        // under the cap of 720 / 345 = 2.09 that keeps the column wide enough.
        const float scale = std::max(area.x / column.x, std::min(least, area.x / NarrowestColumn));
        return {scale, scale};
    }
    // Turned, the top bands keep the upright shape's size; the upright column's other bands
    // share what height they leave.
    const float topBands = std::max(std::max(shortSide, 1.0f) / column.x, least);
    // For a 1920 by 1080 phone area with no dpi, the top bands take 2.88 and the rest (1080 - 72 ×
    // 2.88) / 595, about 1.47. The last term keeps the rest from outgrowing the top bands.
    const float rest =
        std::min({area.x / column.x, (area.y - TopBandsHeight * topBands) / (column.y - TopBandsHeight), topBands});
    // Top bands as tall as the area leave nothing to share, and a zero or negative scale must not
    // get out.
    return {topBands, rest > 0 ? rest : topBands};
}

GameScreenLayoutData GameWindowLayoutUnits::WithTopBandsGrown(const GameScreenLayoutData& data, float grow,
                                                              float height, bool grownSizes) {
    const float width = data.LayoutRect().width;
    const float centre = width / 2;
    // Built that much lower, the navigation panel's top is moved up to the column's top; the
    // score panel keeps its bottom edge, so the bands below it stay where they were built.
    const float lift = height - data.LayoutRect().height;
    // With grow 1.5 and a column 36 points higher than built, the navigation band rises 36 and the
    // score band 36 - 22 = 14, which is what its own 28 points gain.
    const float scoreLift = lift - NavigationBandHeight * (grow - 1);
    GameScreenLayoutData::Builder builder = Mapped(data, [&](Part part, const engine::Rect& rect) {
        if (part == Part::Rest) return rect;
        const float w = grownSizes ? rect.width * grow : rect.width;
        const float h = grownSizes ? rect.height * grow : rect.height;
        const float y = rect.y + (part == Part::ScoreBand ? scoreLift : lift);
        switch (part) {
            case Part::LeftOfTopBar: return engine::Rect{rect.x * grow, y, w, h};
            // The distance from the right edge grows: in a column 700 wide, x 640 becomes 700 - 60
            // × 1.5 = 610.
            case Part::RightOfTopBar: return engine::Rect{width - (width - rect.x) * grow, y, w, h};
            default: return engine::Rect{centre + (rect.x - centre) * grow, y, w, h};
        }
    });
    const engine::Rect whole = data.LayoutRect();
    // The map passed the layout rectangle through with its built height, so the full height is set
    // here.
    builder.SetLayoutRect({whole.x, whole.y, whole.width, height});
    return std::move(builder).Build();
}

GameScreenLayoutData GameWindowLayoutUnits::Scaled(const GameScreenLayoutData& data, float s) {
    GameScreenLayoutData::Builder builder = Mapped(data, [s](Part, const engine::Rect& rect) {
        return engine::Rect{rect.x * s, rect.y * s, rect.width * s, rect.height * s};
    });
    const engine::Vector4 margins = data.LayoutZoomMaskOffset();
    builder.SetLayoutZoomMaskOffset({margins.x * s, margins.y * s, margins.z * s, margins.w * s});
    return std::move(builder).Build();
}

}  // namespace game
