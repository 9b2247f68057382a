/*
 * Turns the safe area's pixel band into vertical anchors, once at start and again on each
 * orientation notice, until destruction drops the connection.
 */
#include "modules/core/Screen/SafeAreaAnchors.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace core {

void SafeAreaAnchors::Start() {
    _rt = GetComponent<engine::RectTransform>();
    if (!_rt) throw base::InvalidOperationException("SafeAreaAnchors needs a RectTransform on \"" + name() + "\"");
    UpdateAnchors();
    orientationToken_ =
        ScreenUtils::OrientationChanged.Connect([this](engine::ScreenOrientation o) { OnOrientationChanged(o); });
}

void SafeAreaAnchors::OnDestroy() { orientationToken_.Disconnect(); }

void SafeAreaAnchors::OnOrientationChanged(engine::ScreenOrientation) { UpdateAnchors(); }

void SafeAreaAnchors::UpdateAnchors() {
    const float height = static_cast<float>(engine::Screen::height());
    const engine::Rect safeArea = ScreenUtils::SafeArea();
    // With zero offset and zero size delta the rectangle's edges lie exactly on its anchors.
    _rt->SetAnchoredPosition({0, 0});
    _rt->SetSizeDelta({0, 0});
    // Pixels become fractions of the screen: with height 2000, a safe area at y 100 and 1800 high
    // gives 0.05 and 0.95.
    _rt->SetAnchorMin({0, safeArea.y / height});
    _rt->SetAnchorMax({1, (safeArea.y + safeArea.height) / height});
}

}  // namespace core
