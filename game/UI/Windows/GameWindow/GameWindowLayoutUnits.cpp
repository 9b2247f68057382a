#include "game/UI/Windows/GameWindow/GameWindowLayoutUnits.hpp"

#include <algorithm>
#include <span>
#include <vector>

namespace game {

namespace {

engine::Rect Scale(const engine::Rect& rect, float s) {
    return {rect.x * s, rect.y * s, rect.width * s, rect.height * s};
}

std::vector<engine::Rect> Scale(std::span<const engine::Rect> rects, float s) {
    std::vector<engine::Rect> scaled;
    scaled.reserve(rects.size());
    for (const engine::Rect& rect : rects) scaled.push_back(Scale(rect, s));
    return scaled;
}

}  // namespace

float GameWindowLayoutUnits::UnitsPerPoint(engine::Vector2 area, bool tablet) {
    if (area.x <= 0 || area.y <= 0) return 1;
    const engine::Vector2 column = tablet ? TabletColumn : PhoneColumn;
    const float byWidth = area.x / column.x;
    // Upright the width decides, however tall the screen; turned, the upright column's height
    // must fit too.
    if (area.x <= area.y) return byWidth;
    return std::min(byWidth, area.y / column.y);
}

GameScreenLayoutData GameWindowLayoutUnits::Scaled(const GameScreenLayoutData& data, float s) {
    GameScreenLayoutData::Builder builder;
    builder.SetGridSize(data.GridSize())
        .SetLayoutRect(Scale(data.LayoutRect(), s))
        .SetBackButtonRect(Scale(data.BackButtonRect(), s))
        .SetGameTitleRect(Scale(data.GameTitleRect(), s))
        .SetSettingsButtonRect(Scale(data.SettingsButtonRect(), s))
        .SetScorePanelRect(Scale(data.ScorePanelRect(), s))
        .SetUserScorePanelRect(Scale(data.PlayerScoreRect(), s))
        .SetVsTextRect(Scale(data.VsTextRect(), s))
        .SetUserAvatar(Scale(data.UserAvatar(), s))
        .SetOpponentAvatar(Scale(data.OpponentAvatar(), s))
        .SetOpponentScorePanelRect(Scale(data.OpponentScoreRect(), s))
        .SetGridRect(Scale(data.GridRect(), s))
        .SetBagTilesLeftRect(Scale(data.BagTilesLeftRect(), s))
        .SetCellRects(Scale(data.CellRects(), s))
        .SetUserHandLetterRects(Scale(data.UserHandLetterRects(), s))
        .SetUserHandRect(Scale(data.UserHandRect(), s))
        .SetButtonsLineRect(Scale(data.ButtonsLineRect(), s))
        .SetTutorialInfoLabelRect(Scale(data.TutorialInfoLabelRect(), s))
        .SetSwapButtonRect(Scale(data.SwapButtonRect(), s))
        .SetSubmitButtonRect(Scale(data.SubmitButtonRect(), s))
        .SetHintButtonRect(Scale(data.HintButtonRect(), s))
        .SetBannerContainerRect(Scale(data.BannerContainerRect(), s))
        .SetBannerRect(Scale(data.BannerRect(), s));
    const engine::Vector4 margins = data.LayoutZoomMaskOffset();
    builder.SetLayoutZoomMaskOffset({margins.x * s, margins.y * s, margins.z * s, margins.w * s});
    return std::move(builder).Build();
}

}  // namespace game
