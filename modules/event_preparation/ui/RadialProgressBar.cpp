/*
 * Fills a ring image to a progress value and turns two dots to match the fill. Setup should run
 * before SetProgress, which turns the moving dot from the start angle and direction stored there.
 * Images that are not assigned are skipped.
 */
#include "modules/event_preparation/ui/RadialProgressBar.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"

namespace event_preparation {
namespace {
void Turn(const engine::Ref<engine::Image>& image, float degrees) {
    if (image) image->transform()->SetLocalRotationZ(degrees);
}
}  // namespace

void RadialProgressBar::Setup() {
    if (_loadingBar) {
        _isClockwise = _loadingBar->fillClockwise();
        _origin = _loadingBar->fillOrigin();
    }
    // Each origin step adds a quarter turn: origin 0 gives 180 degrees, 1 gives 270 and 2 gives
    // 360.
    _startAngle = static_cast<float>(90 * _origin + 180);
    Turn(_dotStatic, _startAngle);
    Turn(_dotDynamic, _startAngle);
}

void RadialProgressBar::SetProgress(float value) {
    if (!std::isfinite(value)) value = 0;
    const float shown = value > _VisualProgressLimit && std::abs(value - 1) > 0.0001f ? _VisualProgressLimit : value;
    if (_loadingBar) _loadingBar->SetFillAmount(shown);
    // With a start of 180 and 0.25 shown, the dot turns to 90 degrees clockwise or 270
    // counterclockwise.
    Turn(_dotDynamic, _isClockwise ? _startAngle - 360 * shown : _startAngle + 360 * shown);
}

// Returns the fill as shown, so after SetProgress(0.98) this is 0.975.
float RadialProgressBar::Progress() const { return _loadingBar ? _loadingBar->fillAmount() : 0; }

void RadialProgressBar::SetColor(engine::Color color, bool isFront) {
    if (!isFront) {
        if (_background) _background->SetColor(color);
        return;
    }
    for (const auto* image : {&_loadingBar, &_dotStatic, &_dotDynamic})
        if (*image) (*image)->SetColor(color);
}

void RadialProgressBar::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

}  // namespace event_preparation
