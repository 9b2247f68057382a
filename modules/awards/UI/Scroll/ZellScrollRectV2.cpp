/*
 * Scrolls a list vertically in a viewport and hands drags that start sideways to a parent scroll
 * and a drag listener. OnBeginDrag picks the direction, and OnDrag and OnEndDrag follow it.
 * Vertical drags, the wheel and inertia share one path: measure the bounds, compute a target,
 * correct it with CalculateOffset, and write it through SetContentAnchoredPosition, which measures
 * again and reports the move. LateUpdate learns the velocity while a drag runs and spends it
 * afterwards.
 */
#include "modules/awards/UI/Scroll/ZellScrollRectV2.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/UiSystem.hpp"

namespace awards {
namespace {

using engine::PointerEventData;
using engine::Vector2;

// Compared with a squared length, so vectors shorter than 0.00001 count as zero.
constexpr float kEpsilonSquared = 1e-10f;

bool IsZero(Vector2 v) { return v.x * v.x + v.y * v.y < kEpsilonSquared; }
bool Same(Vector2 a, Vector2 b) { return IsZero(a - b); }
bool Same(const ZellScrollRectV2::Box& a, const ZellScrollRectV2::Box& b) {
    return Same(a.center, b.center) && Same(a.extents, b.extents);
}
bool IsPrimary(const PointerEventData& data) { return data.button == PointerEventData::InputButton::Left; }

}  // namespace

void ZellScrollRectV2::OnEnable() { engine::UiSystem::EnsureInstalled(); }

// Either target may be null, as each drag call tests them separately.
void ZellScrollRectV2::SetParentCompoments(engine::ScrollRect* scrollRect, IAwardsDragListener* dragListener) {
    UseParentsComponents = true;
    _parentScroll = scrollRect;
    _parentDragListener = dragListener;
}

void ZellScrollRectV2::SetParentCompomentsNull() {
    UseParentsComponents = false;
    _parentScroll.Reset();
    _parentDragListener.Reset();
}

void ZellScrollRectV2::StopMovement() { _velocity = {}; }

// On failure it returns false and leaves the output untouched, which OnBeginDrag relies on for its
// zero start.
bool ZellScrollRectV2::ConvertToViewport(const PointerEventData& eventData, Vector2& local) const {
    const engine::RectTransform* view = m_Viewport.Get();
    if (!view) return false;
    const auto point = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.position, eventData.pressEventCamera.Get());
    if (!point) return false;
    local = *point;
    return true;
}

// Boxes the content's corners in the viewport's space. UpdateBounds has to fill _mCorners and
// _viewBounds beforehand.
ZellScrollRectV2::Box ZellScrollRectV2::GetBounds() const {
    const engine::RectTransform* content = m_Content.Get();
    const engine::RectTransform* view = m_Viewport.Get();
    if (!content || !view) return {};
    const engine::Matrix2D toView = view->localToWorldMatrix().Inverse();
    Vector2 min{}, max{};
    for (std::size_t i = 0; i < _mCorners.size(); ++i) {
        const Vector2 p = toView.Apply({_mCorners[i].x, _mCorners[i].y});
        // The first corner seeds both ends, so the zero start values cannot stretch the box
        // towards the origin.
        min = i == 0 ? p : Vector2{std::min(min.x, p.x), std::min(min.y, p.y)};
        max = i == 0 ? p : Vector2{std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    Vector2 center = (min + max) * 0.5f;
    Vector2 size = max - min;
    // Content smaller than the view counts as the view's size around its pivot, so a short list
    // rests where its pivot puts it and cannot scroll.
    const Vector2 viewSize = _viewBounds.extents * 2.0f;
    const Vector2 pivot = content->pivot();
    if (const float excess = viewSize.x - size.x; excess > 0) {
        center.x -= excess * (pivot.x - 0.5f);
        size.x = viewSize.x;
    }
    // With a view 800 high, content 300 high and a pivot y of 1, the excess is 500, the center
    // drops by 250 and the height becomes 800: the top edge stays and the box grows downwards.
    if (const float excess = viewSize.y - size.y; excess > 0) {
        center.y -= excess * (pivot.y - 0.5f);
        size.y = viewSize.y;
    }
    return {center, size * 0.5f};
}

void ZellScrollRectV2::UpdateBounds() {
    const engine::RectTransform* view = m_Viewport.Get();
    if (view) {
        const engine::Rect r = view->rect();
        _viewBounds = {{r.x + r.width * 0.5f, r.y + r.height * 0.5f}, {r.width * 0.5f, r.height * 0.5f}};
    } else {
        _viewBounds = {};
    }
    if (const engine::RectTransform* content = m_Content.Get(); content && view) {
        _mCorners = content->GetWorldCorners();
        _contentBounds = GetBounds();
    } else {
        _contentBounds = {};
    }
}

// Gives the correction that keeps the content's edges from entering the view after a move by
// delta; x is not corrected. With the view from -400 to 400 and content from -1000 to 400, a delta
// of -50 leaves a gap of 50 at the top and returns 50, while 650 leaves 50 at the bottom and
// returns -50.
Vector2 ZellScrollRectV2::CalculateOffset(Vector2 delta) const {
    const float min = _contentBounds.center.y - _contentBounds.extents.y + delta.y;
    const float max = _contentBounds.center.y + _contentBounds.extents.y + delta.y;
    const float viewTop = _viewBounds.center.y + _viewBounds.extents.y;
    const float viewBottom = _viewBounds.center.y - _viewBounds.extents.y;
    const float above = viewTop - max;
    const float below = viewBottom - min;
    // The small tolerance keeps rounding errors from causing endless tiny corrections.
    if (above > 0.001f) return {0, above};
    if (below < -0.001f) return {0, below};
    return {};
}

void ZellScrollRectV2::SetContentAnchoredPositionBase(Vector2 position) {
    engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    // Only y is taken from the request, so the list cannot drift sideways.
    const Vector2 next{current.x, position.y};
    if (Same(next, current)) return;
    content->SetAnchoredPosition(next);
    // Measured before the report, so a listener finds bounds that match the new position.
    UpdateBounds();
    OnContentPositionUpdate();
}

void ZellScrollRectV2::SetContentAnchoredPosition(Vector2 position) { SetContentAnchoredPositionBase(position); }

void ZellScrollRectV2::OnContentPositionUpdate() { ContentPositionUpdate(ScrollIndex); }

void ZellScrollRectV2::OnBeginDrag(PointerEventData& eventData) {
    const Vector2 moved = eventData.position - eventData.pressPosition;
    // Strict, so an exactly diagonal start scrolls the list.
    IsHorizontal = std::abs(moved.x) > std::abs(moved.y);
    if (IsHorizontal) {
        if (UseParentsComponents) {
            if (engine::ScrollRect* parent = _parentScroll.Get()) parent->OnBeginDrag(eventData);
            if (IAwardsDragListener* listener = _parentDragListener.Get()) listener->OnBeginDrag(eventData);
        }
        return;
    }
    // For other buttons _dragging is not set here, and OnDrag and OnEndDrag skip them as well.
    if (!IsPrimary(eventData)) return;
    UpdateBounds();
    _pointerStartLocalCursor = {};
    ConvertToViewport(eventData, _pointerStartLocalCursor);
    if (const engine::RectTransform* content = m_Content.Get()) _contentStartPosition = content->anchoredPosition();
    _dragging = true;
}

void ZellScrollRectV2::OnDrag(PointerEventData& eventData) {
    if (IsHorizontal) {
        if (UseParentsComponents) {
            if (engine::ScrollRect* parent = _parentScroll.Get()) parent->OnDrag(eventData);
            if (IAwardsDragListener* listener = _parentDragListener.Get()) listener->OnDrag(eventData);
        }
        return;
    }
    if (!_dragging || !IsPrimary(eventData)) return;
    Vector2 local{};
    if (!ConvertToViewport(eventData, local)) return;
    const engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    UpdateBounds();
    // Counted from the start of the drag, not from the last event: a pointer pulled 100 past the
    // end has to come back those 100 before the content moves again.
    Vector2 target = _contentStartPosition + (local - _pointerStartLocalCursor);
    // The bounds were measured at the current position, so the correction needs the move relative
    // to that position, not to the drag's start.
    target = target + CalculateOffset(target - content->anchoredPosition());
    SetContentAnchoredPosition(target);
}

void ZellScrollRectV2::OnEndDrag(PointerEventData& eventData) {
    if (IsHorizontal) {
        if (UseParentsComponents) {
            if (engine::ScrollRect* parent = _parentScroll.Get()) parent->OnEndDrag(eventData);
            if (IAwardsDragListener* listener = _parentDragListener.Get()) listener->OnEndDrag(eventData);
        }
        return;
    }
    // The velocity is left as it is, and LateUpdate carries the list on from there.
    if (IsPrimary(eventData)) _dragging = false;
}

void ZellScrollRectV2::OnScroll(PointerEventData& eventData) {
    const engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    UpdateBounds();
    const Vector2 delta = eventData.scrollDelta;
    // The wheel's y runs the other way from the content's.
    const float step = std::abs(delta.x) > std::abs(delta.y) ? delta.x : -delta.y;
    // A NaN or infinite step would end up in the content's position and spoil later measurements.
    if (!std::isfinite(step)) return;
    const Vector2 anchored = content->anchoredPosition();
    // The axis with the larger movement drives the list. With a sensitivity of 20, a wheel y of -1
    // is a step of 1 and raises the content by 20.
    Vector2 target{anchored.x, anchored.y + step * m_ScrollSensitivity};
    target = target + CalculateOffset(target - anchored);
    SetContentAnchoredPosition(target);
    UpdateBounds();
}

void ZellScrollRectV2::LateUpdate() {
    const engine::RectTransform* content = m_Content.Get();
    if (!content) return;
    UpdateBounds();
    const float dt = engine::Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // Also entered at rest when the offset is not zero, which pulls the content back after it or
    // the view has changed size.
    if (dt > 0 && !_dragging && (!IsZero(offset) || !IsZero(_velocity))) {
        const Vector2 anchored = content->anchoredPosition();
        Vector2 position = anchored;
        // IsHorizontal keeps its value after a drag ends, so a sideways drag also stops any
        // coasting left from before.
        if (!m_Inertia || IsHorizontal) {
            _velocity.y = 0;
        } else {
            // The rate is the share of speed left after one second, whatever the frame rate: at
            // 0.135, a speed of 1000 falls to 135.
            _velocity.y *= std::pow(m_DecelerationRate, dt);
            // The decay alone would only approach zero, so speeds under one unit per second end
            // the movement.
            if (std::abs(_velocity.y) < 1) _velocity.y = 0;
            position.y += _velocity.y * dt;
        }
        position = position + CalculateOffset(position - anchored);
        SetContentAnchoredPosition(position);
    }
    if (dt > 0 && _dragging && m_Inertia) {
        const Vector2 newVelocity = (content->anchoredPosition() - _prevPosition) / dt;
        // Blends towards the newest speed to smooth jitter: a frame of 0.02 s takes a fifth of the
        // difference, and one of 0.1 s or longer takes it all.
        _velocity = _velocity + (newVelocity - _velocity) * std::min(dt * 10, 1.0f);
    }
    if (!Same(_viewBounds, _prevViewBounds) || !Same(_contentBounds, _prevContentBounds) ||
        !Same(content->anchoredPosition(), _prevPosition)) {
        // Stored after the velocity step, which needs the position of the frame before.
        _prevPosition = content->anchoredPosition();
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
    }
}

}  // namespace awards
