/*
 * Moves a content rectangle inside a view in answer to drags, the wheel, its own speed and calls
 * from code. Bounds are measured in the view's local space, and CalculateOffset turns them into
 * the shift that brings the content back inside. Pointer handlers write the content's position at
 * once, while LateUpdate measures the speed during a drag, spends it afterwards and reports
 * movement through onValueChanged. A drag has to start with ProcessBeginDrag, since ProcessDrag
 * does nothing until the start points are recorded.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// Turns a pull past the edge into the smaller distance shown, keeping its sign. The result levels
// off towards viewSize: with a view of 200, a pull of 100 gives (1 - 1 / 1.275) * 200, about 43.
// An empty view gives 0, which also avoids dividing by zero.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// One step of a critically damped spring, with a polynomial in place of the exponential decay.
// `velocity` is both read and written, so the caller has to pass the same value back on the next
// frame for the motion to stay smooth.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that passes the target ends on it with no speed left, so the content does not swing
    // out on the other side.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace

void ScrollRect::OnEnable() { UiSystem::EnsureInstalled(); }

RectTransform* ScrollRect::viewport() const { return viewport_ ? viewport_.Get() : rectTransform(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* view = viewport();
    if (!view) return {};
    const Rect r = view->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// Maps the content's corners through world space into the view's space and takes their extremes,
// so rotated or scaled content gets the upright box around it.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* view = viewport();
    const RectTransform* content = content_.Get();
    if (!view || !content) return {};
    const Matrix2D toView = view->localToWorldMatrix().Inverse() * content->localToWorldMatrix();
    const Rect r = content->rect();
    // Both ends start at a real corner; starting from zero would pull the origin into the box.
    Bounds b{toView.Apply({r.x, r.y}), toView.Apply({r.x, r.y})};
    for (Vector2 corner : {Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()}, Vector2{r.xMax(), r.y}}) {
        const Vector2 p = toView.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it were the view's size, around its pivot, so a
    // short list rests at its top rather than anywhere.
    const Bounds view_ = ViewBounds();
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 300 tall and content 100 tall with pivot y 1, the excess of 200 all goes
        // below: min drops by 200 and max stays. With pivot 0.5 each side gets 100.
        const float excess = Get(view_.size(), axis) - Get(b.size(), axis);
        if (excess > 0) {
            Set(b.min, axis, Get(b.min, axis) - excess * Get(pivot, axis));
            Set(b.max, axis, Get(b.max, axis) + excess * (1 - Get(pivot, axis)));
        }
    }
    return b;
}

// The shift that closes the gap left once the content has moved by `delta`, zero on axes that are
// switched off. Content is padded to at least the view's size, so only one end can show a gap. For
// a view of 0..300, content at 20..1020 gives -20 and content at -750..250 gives 50.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool enabled[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float min = Get(content.min, axis) + Get(delta, axis), max = Get(content.max, axis) + Get(delta, axis);
        // The tolerance keeps rounding errors from counting as a gap, which would set the spring
        // in LateUpdate going.
        if (min > Get(view.min, axis) + 0.001f) Set(offset, axis, Get(view.min, axis) - min);
        else if (max < Get(view.max, axis) - 0.001f) Set(offset, axis, Get(view.max, axis) - max);
    }
    return offset;
}

// Holds an axis that is switched off where it is, whatever the caller computed for it.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

std::optional<Vector2> ScrollRect::LocalCursor(const PointerEventData& data) const {
    const RectTransform* view = viewport();
    if (!view) return std::nullopt;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                    canvas ? canvas->eventCamera() : nullptr);
}

// The forwarding flag is checked in these handlers alone. The Process calls ignore it, so a
// controller can use them while forwarding is on.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (!forwardsEvents_) ProcessInitializePotentialDrag(data);
}
void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!forwardsEvents_) ProcessBeginDrag(data);
}
void ScrollRect::OnDrag(PointerEventData& data) {
    if (!forwardsEvents_) ProcessDrag(data);
}
void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (!forwardsEvents_) ProcessEndDrag(data);
}
void ScrollRect::OnScroll(PointerEventData& data) {
    if (!forwardsEvents_) ProcessScroll(data);
}

// A press stops the coasting even when no drag follows.
void ScrollRect::ProcessInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::ProcessBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    // A drag across our directions belongs to a scroll view above us (a horizontal page strip
    // around a vertical list): hand it over before we move at all.
    const Vector2 moved = data.position - data.pressPosition;
    // An exactly diagonal move counts as vertical. If nothing above handles drags, this view takes
    // the drag after all, and its switched-off axis still stays put.
    const bool mostlyHorizontal = std::abs(moved.x) > std::abs(moved.y);
    if ((mostlyHorizontal && !horizontal_) || (!mostlyHorizontal && !vertical_)) {
        if (GameObject* up = gameObject()->parent()) {
            if (GameObject* parent = ExecuteEvents::GetEventHandler<IBeginDragHandler>(up)) {
                // The event now names the parent as the drag's target. The parent gets the
                // initialize call before the begin call, the order in which a ScrollRect expects
                // them, and dragging_ stays false here.
                data.pointerDrag = parent;
                ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                    parent, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
                ExecuteEvents::Execute<IBeginDragHandler>(parent, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
                return;
            }
        }
    }
    const auto cursor = LocalCursor(data);
    if (!cursor || !content_) return;
    // Start from where the press was, so the content follows the finger from its first pixel.
    const RectTransform* view = viewport();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const auto press = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, data.pressPosition, canvas ? canvas->eventCamera() : nullptr);
    pointerStartLocal_ = press ? *press : *cursor;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::ProcessDrag(PointerEventData& data) {
    if (!dragging_ || !content_) return;
    const auto cursor = LocalCursor(data);
    if (!cursor) return;
    // Measured from the start of the drag and not from the last event, so the rubber band's
    // damping never builds up from one event to the next.
    Vector2 position = contentStartPosition_ + (*cursor - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // Adding the offset puts the content exactly at the edge. Clamped views stay there, while
    // elastic ones are let out again by the damped part of the pull.
    position = position + offset;
    if (movementType_ == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ keeps the value LateUpdate last gave it, and that is the speed the content coasts
// with.
void ScrollRect::ProcessEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::ProcessScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 delta = data.scrollDelta;
    // A wheel on a view that only scrolls one way moves it that way.
    if (vertical_ && !horizontal_ && std::abs(delta.x) > std::abs(delta.y)) delta = {0, delta.x};
    if (horizontal_ && !vertical_ && std::abs(delta.y) > std::abs(delta.x)) delta = {delta.y, 0};
    Vector2 position = content_->anchoredPosition();
    position = {position.x + delta.x * scrollSensitivity_, position.y - delta.y * scrollSensitivity_};
    // Elastic content may leave its bounds here, and LateUpdate then springs it back.
    if (movementType_ == MovementType::Clamped)
        position = position + CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Unscaled time keeps the motion independent of the game's time scale.
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        Vector2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float v = Get(velocity_, axis);
            // Out of bounds, the spring takes over the axis and the coasting speed is dropped. The
            // spring's own speed lives in springVelocity_, so velocity() does not include it.
            if (movementType_ == MovementType::Elastic && Get(offset, axis) != 0) {
                float spring = Get(springVelocity_, axis);
                const float current = Get(position, axis);
                Set(position, axis, SmoothDamp(current, current + Get(offset, axis), spring, elasticity_, dt));
                if (std::abs(Get(position, axis) - (current + Get(offset, axis))) < 0.01f) spring = 0;
                Set(springVelocity_, axis, spring);
                v = 0;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is down to 135 after one second, however many frames that
                // took. Speeds below 1 are cut to zero, since the decay alone would drag on.
                v *= std::pow(decelerationRate_, dt);
                if (std::abs(v) < 1) v = 0;
                Set(position, axis, Get(position, axis) + v * dt);
            } else {
                v = 0;
            }
            Set(velocity_, axis, v);
        }
        // This has to follow the loop, which writes velocity_ for both axes. An axis that hits the
        // edge loses its speed, so it does not keep pushing against it.
        if (movementType_ == MovementType::Clamped) {
            const Vector2 clampOffset = CalculateOffset(position - content->anchoredPosition());
            position = position + clampOffset;
            if (clampOffset.x != 0) velocity_.x = 0;
            if (clampOffset.y != 0) velocity_.y = 0;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0) {
        // Blends the measured speed in gradually, about a sixth of the way per frame at 60 frames
        // a second, so one uneven frame just before release does not decide the coasting speed.
        const Vector2 moved = (content->anchoredPosition() - previousPosition_) / dt;
        velocity_ = {mathf::Lerp(velocity_.x, moved.x, dt * 10), mathf::Lerp(velocity_.y, moved.y, dt * 10)};
    }
    // previousPosition_ is updated after the speed is measured from it, and before listeners run.
    // Comparing positions also catches moves made by the wheel or from code.
    if (content->anchoredPosition() != previousPosition_) {
        previousPosition_ = content->anchoredPosition();
        onValueChanged(normalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float hidden = content.size().x - view.size().x;
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0.001f) return content.min.x > view.min.x ? 1.0f : 0.0f;
    return (view.min.x - content.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float hidden = content.size().y - view.size().y;
    if (hidden <= 0.001f) return content.min.y > view.min.y ? 1.0f : 0.0f;
    return (view.min.y - content.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedAxis(value.x, 0);
    SetNormalizedAxis(value.y, 1);
}

// Inverts the getters: the content's lower edge goes `value` times the hidden length below the
// view's. With a view of 0..300 and content 1000 long, 700 is hidden, so value 1 puts min at -700
// and the far end at 300. Values that are not finite are ignored, as they would spoil the
// position.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content || !std::isfinite(value)) return;
    if (movementType_ == MovementType::Clamped) value = mathf::Clamp01(value);
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const float hidden = Get(bounds.size(), axis) - Get(view.size(), axis);
    const float wantedMin = Get(view.min, axis) - value * hidden;
    Vector2 position = content->anchoredPosition();
    Set(position, axis, Get(position, axis) + wantedMin - Get(bounds.min, axis));
    if (position != content->anchoredPosition()) {
        // Written directly, so code can also place an axis the user cannot scroll. Clearing the
        // velocity keeps earlier coasting from carrying the content away from the new place.
        content->SetAnchoredPosition(position);
        velocity_ = {};
    }
}

}  // namespace engine
