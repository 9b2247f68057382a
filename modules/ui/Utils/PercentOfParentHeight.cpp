/*
 * Sets a rect's vertical position from a percentage of its parent's height plus the height of the
 * bottom safe-area bar. Changed settings, `Start`, the first safe-area report and orientation
 * changes all lead to `Calculate`, which works everything out afresh. It also makes any
 * subscription that is still lacking, so the safe area and the manager may become ready later.
 */
#include "modules/ui/Utils/PercentOfParentHeight.hpp"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/ui/Utils/SafeArea.hpp"

namespace ui {

namespace {
// No two distinct floats differ by less than the smallest denormal, so this is exact equality. The
// second test covers equal infinities, whose difference is NaN.
bool Same(float a, float b) { return std::abs(a - b) < std::numeric_limits<float>::denorm_min() || a == b; }
}  // namespace

void PercentOfParentHeight::SetPercent(float value) {
    if (Same(value, percent_)) return;
    percent_ = value;
    Calculate();
}

void PercentOfParentHeight::SetPercentOnLandscape(float value) {
    if (Same(value, percentOnLandscape_)) return;
    percentOnLandscape_ = value;
    Calculate();
}

void PercentOfParentHeight::SetChangeOnLandscape(bool value) {
    if (value == changeOnLandscape_) return;
    changeOnLandscape_ = value;
    if (value) SubscribeToLandscape();
    else UnsubscribeFromLandscape();
    Calculate();
}

void PercentOfParentHeight::Start() { Calculate(); }

void PercentOfParentHeight::SubscribeToLandscape() {
    // `Calculate` comes through here each time, so an existing connection has to be kept rather
    // than made again.
    if (orientation_.Connected()) return;
    if (!windowsManager_) windowsManager_ = GetComponentInParent<IWindowsManager>();
    auto* manager = windowsManager_.Get();
    if (!manager) return;
    orientation_ = manager->OrientationChanged.Connect([this](ZellScreenOrientation) { Calculate(); });
}

void PercentOfParentHeight::UnsubscribeFromLandscape() { orientation_.Disconnect(); }

void PercentOfParentHeight::Calculate() {
    auto* safeArea = safeArea_.Get();
    if (safeArea && !safeArea->IsApplied() && !applied_.Connected()) {
        applied_ = safeArea->Applied.Connect([this] {
            // One report is enough: from then on the bar's height is read at every calculation.
            applied_.Disconnect();
            Calculate();
        });
    }
    float p = percent_;
    if (changeOnLandscape_) {
        SubscribeToLandscape();
        if (auto* manager = windowsManager_.Get())
            p = manager->Orientation() == ZellScreenOrientation::Portrait ? percent_ : percentOnLandscape_;
    }
    auto* rt = engine::RectTransform::Of(transform());
    auto* parent = transform()->parent() ? engine::RectTransform::Of(transform()->parent()) : nullptr;
    if (!rt || !parent) return;
    const float height = parent->rect().height;
    float y = p * height / 100;
    if (safeArea && safeArea->IsApplied())
        if (auto* bar = safeArea->Bottom()) y += bar->rect().height;
    // With 10 percent of a parent 800 high and a bar of 34, y is 80 + 34 = 114. An anchor at 0.5
    // then gives 114 - 400 = -286.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y - height * rt->anchorMin().y});
}

void PercentOfParentHeight::OnDestroy() {
    // Both callbacks capture `this`, so neither may stay connected once the component is
    // destroyed.
    applied_.Disconnect();
    orientation_.Disconnect();
}

}  // namespace ui
