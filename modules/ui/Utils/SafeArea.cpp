#include "modules/ui/Utils/SafeArea.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "modules/core/Extensions/EngineComponentExt.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace ui {

bool SafeAreaFitter::Initialize() {
    if (isInitialized_) return true;
    isInitialized_ = true;
    initialRect_ = MeasureInitialRect();
    RecordMeasuredSides();
    // A square reading usually means the layout has not run yet: measure again on the next apply.
    if (static_cast<int>(initialRect_.width) == static_cast<int>(initialRect_.height) && ratioCheckCount_ <= 1) {
        ++ratioCheckCount_;
        isInitialized_ = false;
    }
    return isInitialized_;
}

engine::Rect SafeAreaFitter::ScaledArea(bool force, float& width, float& height) {
    const float small = std::min(initialRect_.width, initialRect_.height);
    const float large = std::max(initialRect_.width, initialRect_.height);
    const bool portrait = engine::Screen::width() < engine::Screen::height();
    width = portrait ? small : large;
    height = portrait ? large : small;
    width_ = engine::Screen::width();
    lastArea_ = force ? core::ScreenUtils::SafeAreaForce() : core::ScreenUtils::SafeArea();
    return core::ScreenUtils::ScaledSafeArea(engine::Rect{0, 0, width, height});
}

void SafeAreaFitter::RecordMeasuredSides() {
    measuredWidth_ = engine::Screen::width();
    measuredHeight_ = engine::Screen::height();
}

bool SafeAreaFitter::ScreenChangedSize() const {
    return engine::Screen::width() != measuredWidth_ || engine::Screen::height() != measuredHeight_;
}

void SafeAreaFitter::FollowAnotherShape() {
    // A turn swaps the sides of the recorded rect (OnRotate), which holds only while the canvas
    // turns its units with the screen; a canvas that keeps its width (the match's) or a window
    // resized on the desktop leaves the record stale. So after any change of size the canvases
    // are placed for the new size first (their layout comes after this step) and the rect is
    // measured anew; on a canvas that does turn its units this gives what the swap gave.
    if (!isInitialized_ || !ScreenChangedSize()) return;
    engine::UiSystem::UpdateLayout();
    initialRect_ = MeasureFullScreenAgain();
    RecordMeasuredSides();
}

void SafeAreaFitter::LateUpdate() {
    const engine::Rect area = core::ScreenUtils::SafeArea();
    // Another apply may have taken the new width already; the size is watched on its own.
    if (area == lastArea_ && engine::Screen::width() == width_ && !(isInitialized_ && ScreenChangedSize())) return;
    FollowAnotherShape();
    Apply(false);
}

void SafeAreaBorders::Start() {
    if (autoApply_) Apply(true);
}

engine::Rect SafeAreaBorders::MeasureInitialRect() { return fullScreen_ ? fullScreen_->rect() : engine::Rect{}; }

void SafeAreaBorders::SetFullScreen(engine::RectTransform* rect) {
    isInitialized_ = false;
    fullScreen_ = rect;
    // A square reading is measured again by the next Apply.
    (void)Initialize();
}

void SafeAreaBorders::SetBars(engine::RectTransform* top, engine::RectTransform* bottom, engine::RectTransform* left,
                              engine::RectTransform* right) {
    top_ = top;
    bottom_ = bottom;
    left_ = left;
    right_ = right;
}

void SafeAreaBorders::Apply(bool force) {
    if (!fullScreen_ || !Initialize()) return;
    float w = 0, h = 0;
    const engine::Rect r = ScaledArea(force, w, h);
    using Axis = engine::RectTransform::Axis;
    if (auto* bar = top_.Get()) bar->SetSizeWithCurrentAnchors(Axis::Vertical, h - r.y - r.height);
    if (auto* bar = bottom_.Get()) bar->SetSizeWithCurrentAnchors(Axis::Vertical, r.y);
    if (auto* bar = left_.Get()) bar->SetSizeWithCurrentAnchors(Axis::Horizontal, r.x);
    if (auto* bar = right_.Get()) bar->SetSizeWithCurrentAnchors(Axis::Horizontal, w - r.x - r.width);
    SetIsApplied(true);
    Applied.Raise();
}

void SafeAreaContent::Start() {
    if (!manualApply_) Apply(true);
}

engine::Rect SafeAreaContent::MeasureInitialRect() {
    auto* rect = engine::RectTransform::Of(transform());
    return rect ? rect->rect() : engine::Rect{};
}

engine::Rect SafeAreaContent::MeasureFullScreenAgain() {
    // Its own rect has been fitted since: the parent it was stretched over is the full screen.
    const engine::GameObject* parent = gameObject()->parent();
    const auto* rect = parent ? engine::RectTransform::Of(parent->transform()) : nullptr;
    return rect ? rect->rect() : MeasureInitialRect();
}

void SafeAreaContent::Apply(bool force) {
    if (!Initialize()) return;
    auto* rect = engine::RectTransform::Of(transform());
    if (!rect) return;
    float w = 0, h = 0;
    const engine::Rect r = ScaledArea(force, w, h);
    SetBottomSafeAreaSize(r.y);
    SetTopSafeAreaSize(h - r.height - BottomSafeAreaSize());
    const float inset = ignoreBottom_ ? 0 : BottomSafeAreaSize();
    const float height = ignoreTop_ ? h - inset : (ignoreBottom_ ? r.height + BottomSafeAreaSize() : r.height);
    rect->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Bottom, inset, height);
    SetIsApplied(true);
    Applied.Raise();
}

void SafeAreaContent::OnRotate(ZellScreenOrientation newOrientation) {
    if (newOrientation == currentOrientation_) return;
    currentOrientation_ = newOrientation;
    std::swap(initialRect_.width, initialRect_.height);
    if (auto* rect = engine::RectTransform::Of(transform())) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    if (gameObject()->activeInHierarchy())
        core::EngineComponentExt::DelayFrames(
            this, [this] { Apply(true); }, 1);
    else Apply(true);
}

}  // namespace ui
