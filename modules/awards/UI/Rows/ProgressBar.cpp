/*
 * Sizes a bar's line to a share of its parent's width, hides it when there is nothing to show, and
 * colours line and background from the palette.
 */
#include "modules/awards/UI/Rows/ProgressBar.hpp"

#include <algorithm>
#include <cmath>

#include "modules/awards/UI/Palette/Palette.hpp"

namespace awards {

void ProgressBar::SetProgress(float progress, bool showZero) {
    // A broken value counts as no progress rather than a line of no width.
    if (!std::isfinite(progress)) progress = 0;
    const bool shown = showZero || progress != 0;
    engine::Image* line = _progressLine.Get();
    if (shown && line) {
        const engine::RectTransform* parent = _parent.Get();
        const float full = parent ? parent->rect().width : 0;
        // With a parent 200 wide and a minimum of 8, 0.5 gives 100, 0.01 gives 2 and is raised to
        // 8, and 1.5 is capped at 200.
        const float width = std::max(_minimalSize, std::min(progress, 1.0f) * full);
        if (engine::RectTransform* rect = line->rectTransform()) rect->SetSizeDelta({width, 0});
    }
    if (line) line->SetEnabled(shown);
}

void ProgressBar::UpdateColors() {
    if (engine::Image* background = _background.Get()) background->SetColor(Palette::awards_dc_progress_background);
    if (engine::Image* line = _progressLine.Get()) line->SetColor(Palette::awards_dc_progress_bar);
}

}  // namespace awards
