/*
 * Moves a horizontal carousel to positions given in content units and decides where it comes to
 * rest after a drag. Pointer events pass through here to the scroll rect; on release a slow list
 * snaps at once, while a fast one is watched through onValueChanged until it has slowed down. The
 * focus, scroll and snap methods lead to FocusOnPositionNormalized, which turns the target into a
 * scroll position from 0 to 1 and runs the tween kept in scrollSequence_. There is one such tween
 * at a time: a new scroll, a drag or disabling ends it first. Initialize supplies the sizes and
 * slot positions; without it the methods fall back to zeros and default speeds.
 */
#include "modules/zellbanners/BannersScroller/BannersScrollController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace zellbanners {
namespace {

// The walk of the closest-slot searches: from slot 0 on, it stops at the first slot farther
// than the one before and takes that one before; equal distances move on.
template <class Distance>
int ClosestSlot(int count, Distance distance, float& result) {
    float previous = distance(0);
    if (count < 2) {
        result = previous;
        return 0;
    }
    // Relies on distances that fall and then rise, as they do for slots in order. 30, 10, 10, 25
    // passes the equal pair, stops at 25 and gives slot 2 with 10; for 5, 8, 1 it would stop at 8
    // and give slot 0, not seeing the 1.
    for (int i = 1; i < count; ++i) {
        const float d = distance(i);
        if (d > previous) {
            result = previous;
            return i - 1;
        }
        previous = d;
    }
    // The distance never rose, so the last slot is the closest, as when the list stands at its
    // end.
    result = previous;
    return count - 1;
}

}  // namespace

void BannersScrollController::Awake() {
    // Set here and again in Initialize, so forwarding is on whichever of the two runs first.
    if (auto* scroll = _scrollRect.Get()) scroll->SetForwardsEvents(true);
}

void BannersScrollController::OnDestroy() {
    // The velocity handler captures this and must not outlive it. The scroll is dropped without
    // completing, since a jump to its end has no use during teardown.
    UnsubscribeFromVelocity();
    KillSequence(false);
}

void BannersScrollController::Initialize(std::shared_ptr<IBannersLayoutDataProvider> layoutDataProvider,
                                         std::shared_ptr<IBannersCountProvider> countProvider,
                                         std::shared_ptr<IBannersPositionProvider> positionProvider,
                                         std::shared_ptr<IBannerAppStateSender> appStateSender) {
    // The easing FocusOnPositionNormalized uses when the caller passes no curve.
    moveCurve_ = ui::AnimationUtils::CreateCurve(0.13f, 0.63f, 0.12f, 1.21f);
    layoutDataProvider_ = std::move(layoutDataProvider);
    countProvider_ = std::move(countProvider);
    positionProvider_ = std::move(positionProvider);
    appStateSender_ = std::move(appStateSender);
    // The drags come through us, so the view never moves on its own.
    if (auto* scroll = _scrollRect.Get()) scroll->SetForwardsEvents(true);
}

engine::RectTransform* BannersScrollController::Viewport() const {
    auto* scroll = _scrollRect.Get();
    return scroll ? scroll->viewport() : nullptr;
}

engine::RectTransform* BannersScrollController::Content() const {
    auto* scroll = _scrollRect.Get();
    return scroll ? scroll->content() : nullptr;
}

float BannersScrollController::ContentWidth() const {
    const auto* content = Content();
    return content ? content->rect().width : 0.0f;
}

void BannersScrollController::SetContentWidth(float width) {
    if (auto* content = Content()) {
        // An equal width is not written again, so repeated UpdateWidth calls leave the rect alone.
        if (content->rect().width != width)
            content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
}

float BannersScrollController::ViewportWidth() const {
    const auto* viewport = Viewport();
    return viewport ? viewport->rect().width : 0.0f;
}

// How far the content's left edge lies from the viewport's, in viewport units; negative once the
// list is scrolled. With the content's corner at world x -300, the viewport's at 100 and a scale
// of 2, it is (-300 - 100) / 2 = -200. A missing rect or a zero scale gives 0.
float BannersScrollController::ContentOffset() {
    auto* viewport = Viewport();
    auto* content = Content();
    if (!viewport || !content) return 0;
    corners_ = content->GetWorldCorners();
    // Saved now because corners_ is reused for the viewport in the next step.
    const float contentLeft = corners_[0].x;
    corners_ = viewport->GetWorldCorners();
    const float scale = viewport->lossyScale().x;
    return scale != 0 ? (contentLeft - corners_[0].x) / scale : 0.0f;
}

// Turns a zero scale into 1, because callers divide by the result.
float BannersScrollController::ContentScale() const {
    const auto* content = Content();
    const float scale = content ? content->localScale().x : 1.0f;
    return scale != 0 ? scale : 1.0f;
}

// Counts active banners; the closest-slot searches run over indexes 0 to Count() - 1.
int BannersScrollController::Count() const { return countProvider_ ? countProvider_->ActiveBannersCount() : 0; }

float BannersScrollController::Spacing() const { return layoutDataProvider_ ? layoutDataProvider_->Spacing() : 0.0f; }

float BannersScrollController::BannerWidth() const {
    return layoutDataProvider_ ? layoutDataProvider_->BannerSize().x : 0.0f;
}

// The fallbacks here and in the two methods below equal the defaults in BannersLayoutSettings, so
// a change to one belongs in the other.
float BannersScrollController::ScrollSpeed() {
    return layoutDataProvider_ ? layoutDataProvider_->Settings().ScrollSpeed() : 220.0f;
}

float BannersScrollController::SnapSpeed() {
    return layoutDataProvider_ ? layoutDataProvider_->Settings().SnapSpeed() : 165.0f;
}

float BannersScrollController::SnapVelocityThreshold() {
    return layoutDataProvider_ ? layoutDataProvider_->Settings().SnapVelocityThreshold() : 165.0f;
}

void BannersScrollController::KillSequence(bool complete) {
    engine::Tween sequence = scrollSequence_;
    // Emptied before Kill: completing may run the sequence's end callback, which calls
    // KillSequence again and must find nothing left to kill.
    scrollSequence_ = {};
    if (sequence && sequence.IsActive()) sequence.Kill(complete);
}

void BannersScrollController::SetEnabled(bool value) {
    enabled_ = value;
    if (enabled()) UpdateWidth();
    if (value) return;
    // Disabling ends whatever moves the list. The running scroll is completed, not dropped, so the
    // list does not rest halfway, and the target is forgotten so that RefreshView cannot resume
    // it.
    InterruptDragging();
    UnsubscribeFromVelocity();
    KillSequence(true);
    targetFocusDestination_.reset();
}

void BannersScrollController::UpdateWidth() {
    if (layoutDataProvider_) SetContentWidth(layoutDataProvider_->ContentSize());
}

void BannersScrollController::ResetScrollPosition() {
    // A scroll still running would overwrite the reset position at its next step.
    KillSequence(true);
    if (auto* scroll = _scrollRect.Get()) scroll->SetHorizontalNormalizedPosition(0);
}

// Content exactly as wide as the viewport counts as fitting and does not scroll.
bool BannersScrollController::NeedActiveScroll() { return Content() && Viewport() && ContentWidth() > ViewportWidth(); }

// ---- drags ---------------------------------------------------------------------------------

void BannersScrollController::OnInitializePotentialDrag(engine::PointerEventData& data) {
    if (auto* scroll = _scrollRect.Get()) scroll->ProcessInitializePotentialDrag(data);
}

void BannersScrollController::OnBeginDrag(engine::PointerEventData& data) {
    auto* scroll = _scrollRect.Get();
    if (!scroll) return;
    // Stopped where it is: completing it would make the content jump away under the pointer.
    KillSequence(false);
    dragging_ = true;
    UnsubscribeFromVelocity();
    scroll->ProcessBeginDrag(data);
}

void BannersScrollController::OnDrag(engine::PointerEventData& data) {
    auto* scroll = _scrollRect.Get();
    if (scroll && dragging_) scroll->ProcessDrag(data);
}

void BannersScrollController::OnEndDrag(engine::PointerEventData& data) {
    auto* scroll = _scrollRect.Get();
    if (!scroll || !dragging_) return;
    if (appStateSender_) appStateSender_->TrackUserAction();
    // Cleared before the checks below, since CheckIfMaySnap and FocusOnPositionNormalized both
    // refuse while a drag is on.
    dragging_ = false;
    scroll->ProcessEndDrag(data);
    if (!NeedActiveScroll()) return;
    const float position = scroll->horizontalNormalizedPosition();
    // In the elastic overshoot the view springs back by itself.
    if (position < 0 || position > 1) return;
    // With a threshold of 165, a release at 90 snaps at once; a release at 400 coasts on and snaps
    // when the speed has dropped below 165.
    if (CheckIfMaySnap()) DoSnap();
    else SubscribeToVelocity();
}

void BannersScrollController::OnScroll(engine::PointerEventData& data) {
    if (auto* scroll = _scrollRect.Get()) scroll->ProcessScroll(data);
}

// Covers a press that did not become a drag, such as a tap on a list that is still coasting
// slowly. A release that ends a drag is left to OnEndDrag.
void BannersScrollController::OnPointerUp(engine::PointerEventData&) {
    if (dragging_ || !enabled_ || !NeedActiveScroll() || !CheckIfMaySnap()) return;
    DoSnap();
    if (isSubscribedForVelocity_) UnsubscribeFromVelocity();
}

bool BannersScrollController::CheckIfMaySnap() {
    auto* scroll = _scrollRect.Get();
    // The absolute value makes the test the same for both directions; a speed equal to the
    // threshold is still too fast.
    return scroll && !dragging_ && std::abs(scroll->velocity().x) < SnapVelocityThreshold();
}

void BannersScrollController::SubscribeToVelocity() {
    auto* scroll = _scrollRect.Get();
    if (isSubscribedForVelocity_ || !scroll) return;
    // Limits the controller to one handler, whose token is the one UnsubscribeFromVelocity gives
    // back.
    isSubscribedForVelocity_ = true;
    velocityToken_ = scroll->onValueChanged.Add([this](engine::Vector2 value) { SnapByOpportunity(value); });
}

void BannersScrollController::UnsubscribeFromVelocity() {
    if (!isSubscribedForVelocity_) return;
    isSubscribedForVelocity_ = false;
    if (auto* scroll = _scrollRect.Get()) scroll->onValueChanged.Remove(velocityToken_);
}

void BannersScrollController::SnapByOpportunity(engine::Vector2) {
    if (enabled_ && !dragging_ && _scrollRect) {
        // Still too fast: the subscription stays and the next change of position checks again.
        // After a snap, or when disabled or dragging, it ends below.
        if (!CheckIfMaySnap()) return;
        DoSnap();
    }
    UnsubscribeFromVelocity();
}

// ---- focus ---------------------------------------------------------------------------------

float BannersScrollController::FocusOnPosition(float position, bool instant, const engine::AnimationCurve* curve,
                                               float speedOverride) {
    return FocusOnPositionNormalized(position, instant, curve, speedOverride);
}

// Takes a content position, counted from the content's left edge, and brings it to the middle of
// the viewport. Returns the expected duration, or 0 when the move is instant or refused. The
// refusal while disabled or dragging sits here so that callers need not repeat it.
float BannersScrollController::FocusOnPositionNormalized(float position, bool instant,
                                                         const engine::AnimationCurve* curve, float speedOverride) {
    if (!enabled_ || dragging_) return 0;
    UnsubscribeFromVelocity();
    KillSequence(false);
    // Kept in content units and not as the normalized end, which would point elsewhere after the
    // content's width changes. RefreshView uses it to aim a running scroll anew.
    targetFocusDestination_ = position;
    const float end = CalculateFocusedScrollPosition(position);
    auto* scroll = _scrollRect.Get();
    if (instant) {
        if (scroll) scroll->SetHorizontalNormalizedPosition(end);
        return 0;
    }
    const float speed = speedOverride > 0 ? speedOverride : ScrollSpeed();
    const float expected = GetExpectedScrollDuration(position, speed);
    if (!scroll) return expected;
    // The tween reads and writes through a Ref tested at each step, so the scroll rect may be
    // destroyed in the middle of a scroll.
    engine::Ref<engine::ScrollRect> view(scroll);
    auto tween = engine::Tweens::To([view] { return view ? view->horizontalNormalizedPosition() : 0.0f; },
                                    [view](float value) {
                                        if (view) view->SetHorizontalNormalizedPosition(value);
                                    },
                                    end, expected);
    tween.SetEase(curve ? *curve : moveCurve_);
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.Append(tween);
    sequence.AppendCallback([this, view] {
        // No coasting after the scroll.
        if (view) view->StopMovement();
        targetFocusDestination_.reset();
        KillSequence(false);
    });
    // The end callback captures this, so the sequence is tied to the object that carries the
    // controller; OnDestroy kills it as well.
    sequence.SetLink(gameObject());
    scrollSequence_ = sequence;
    return expected;
}

float BannersScrollController::CalculateFocusedScrollPosition(float x) {
    const float cw = ContentWidth();
    const float sx = ContentScale();
    const float w = ViewportWidth();
    auto* scroll = _scrollRect.Get();
    // When the content fits, the divisor below would be zero or negative, so the present position
    // is returned and nothing moves.
    if (cw * sx <= w) return scroll ? scroll->horizontalNormalizedPosition() : 0.0f;
    // Content 1000 wide at scale 1 in a viewport of 400 turns x = 500 into 300 / 600 = 0.5. For x
    // = 100 the result would be below 0, so the clamp keeps the list at its start.
    return std::clamp((sx * x - w / 2) / (cw * sx - w), 0.0f, 1.0f);
}

float BannersScrollController::GetExpectedScrollDuration(float to, float speedOverride) {
    const float speed = speedOverride > 0 ? speedOverride : ScrollSpeed();
    const float cw = ContentWidth();
    const float half = ViewportWidth() / 2;
    // Points too near an end cannot be centred, so the goal is limited to what the scroll can
    // reach. With content 1000, viewport 400, offset -100 and scale 1 the centre is at 300; a
    // target of 950 becomes 800, and 500 units at speed 220 take about 2.3, which a maximum of 1
    // cuts to 1.
    const float goal = to < half ? half : std::min(to, cw - half);
    const float current = (half - ContentOffset()) / ContentScale();
    const float maxDuration = layoutDataProvider_ ? layoutDataProvider_->Settings().MaxScrollDuration() : 1.0f;
    // Written as a negation so that a NaN speed ends here too, along with zero and negative ones.
    if (!(speed > 0)) return maxDuration;
    const float duration = std::abs(goal - current) / speed;
    return std::isfinite(duration) ? std::clamp(duration, 0.0f, maxDuration) : maxDuration;
}

float BannersScrollController::FocusOnBanner(int index, bool instant, const engine::AnimationCurve* curve,
                                             float speedOverride) {
    if (!positionProvider_) return 0;
    return FocusOnPosition(positionProvider_->GetCenterPosition(index), instant, curve, speedOverride);
}

BannersScrollController::Bounds BannersScrollController::GetBounds(engine::RectTransform* target) {
    auto* content = Content();
    if (!target || !content) return {};
    corners_ = target->GetWorldCorners();
    // All four corners are compared, so a rotated or mirrored target still gives its true extent
    // along the content's x axis.
    float minX = content->InverseTransformPoint(corners_[0]).x, maxX = minX;
    for (std::size_t i = 1; i < corners_.size(); ++i) {
        const float x = content->InverseTransformPoint(corners_[i]).x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    // Content positions count from the content's left edge.
    const float left = content->rect().x;
    // With a content rect starting at -500, corners at -350 and -250 give a centre of -300 + 500 =
    // 200 and a half width of 50.
    return {(minX + maxX) / 2 - left, (maxX - minX) / 2};
}

float BannersScrollController::FocusOnBanner(engine::RectTransform* target, bool instant,
                                             const engine::AnimationCurve* curve, float speedOverride) {
    if (!target) return 0;
    return FocusOnPosition(GetBounds(target).centerX, instant, curve, speedOverride);
}

float BannersScrollController::SnapLeftToPosition(float position, bool instant, const engine::AnimationCurve* curve,
                                                  float speedOverride) {
    // Half a viewport turns a wish for the left edge into one for the middle: in a viewport of
    // 400, position 300 centres 500 and so shows 300 at the left edge.
    return FocusOnPosition(position + ViewportWidth() / 2, instant, curve, speedOverride);
}

float BannersScrollController::SnapRightToPosition(float position, bool instant, const engine::AnimationCurve* curve,
                                                   float speedOverride) {
    // The mirror case: position 700 in a viewport of 400 centres 500, which puts 700 at the right
    // edge.
    return FocusOnPosition(position - ViewportWidth() / 2, instant, curve, speedOverride);
}

float BannersScrollController::SnapLeftTo(engine::RectTransform* target, bool instant,
                                          const engine::AnimationCurve* curve, float speedOverride) {
    if (!target) return 0;
    const Bounds b = GetBounds(target);
    // Leaves two spacings free beside the banner: a left edge at 300 with a spacing of 8 puts 284
    // at the viewport's edge.
    return SnapLeftToPosition(b.centerX - b.extentsX - 2 * Spacing(), instant, curve, speedOverride);
}

float BannersScrollController::SnapRightTo(engine::RectTransform* target, bool instant,
                                           const engine::AnimationCurve* curve, float speedOverride) {
    if (!target) return 0;
    const Bounds b = GetBounds(target);
    return SnapRightToPosition(b.centerX + b.extentsX + 2 * Spacing(), instant, curve, speedOverride);
}

float BannersScrollController::ShiftFor(float value, bool instant, const engine::AnimationCurve* curve,
                                        float speedOverride) {
    // The first terms are the content position now in the middle, so value is a relative move.
    // With viewport 400, offset -100 and scale 1 the middle is 300, and a value of 50 centres 350.
    return FocusOnPosition(ViewportWidth() / 2 - ContentOffset() / ContentScale() + value, instant, curve,
                           speedOverride);
}

bool BannersScrollController::IsBannerOnScreen(int index) {
    if (!positionProvider_) return false;
    const float px = ContentOffset(), sx = ContentScale(), s = Spacing();
    // Asks for more than one spacing clear on both sides, so a partly visible banner counts as off
    // screen. With viewport 400, offset -100 and spacing 8, a banner from 110 to 400 passes (2 > 0
    // and 308 < 400), while one starting at 104 fails (-4).
    return px + sx * (positionProvider_->GetRightCornerPosition(index) + s) < ViewportWidth() &&
           px + sx * (positionProvider_->GetLeftCornerPosition(index) - s) > 0;
}

bool BannersScrollController::IsBannerOnScreen(engine::RectTransform* target) {
    if (!target) return false;
    const Bounds b = GetBounds(target);
    const float px = ContentOffset();
    return b.centerX + b.extentsX + px < ViewportWidth() && b.centerX - b.extentsX + px > 0;
}

// A banner already in full view causes no movement and returns 0; otherwise the list moves just
// far enough to bring it in at one side.
float BannersScrollController::ScrollToBanner(int index, bool instant, const engine::AnimationCurve* curve,
                                              float speedOverride) {
    if (IsBannerOnScreen(index)) return 0;
    return SnapToBanner(index, instant, curve, speedOverride);
}

float BannersScrollController::ScrollToBanner(engine::RectTransform* target, bool instant,
                                              const engine::AnimationCurve* curve, float speedOverride) {
    if (IsBannerOnScreen(target)) return 0;
    return SnapToBanner(target, instant, curve, speedOverride);
}

float BannersScrollController::SnapToBanner(int index, bool instant, const engine::AnimationCurve* curve,
                                            float speedOverride) {
    if (!positionProvider_) return 0;
    const float center = ContentOffset() + ContentScale() * positionProvider_->GetCenterPosition(index);
    // A banner right of the middle is brought to the right side and any other to the left, which
    // is the shorter way to show it.
    if (center > ViewportWidth() / 2) return SnapRightTo(index, instant, curve, speedOverride);
    return SnapLeftTo(index, instant, curve, speedOverride);
}

float BannersScrollController::SnapToBanner(engine::RectTransform* target, bool instant,
                                            const engine::AnimationCurve* curve, float speedOverride) {
    if (!target) return 0;
    if (GetBounds(target).centerX > ViewportWidth() / 2) return SnapRightTo(target, instant, curve, speedOverride);
    return SnapLeftTo(target, instant, curve, speedOverride);
}

float BannersScrollController::SnapLeftTo(int index, bool instant, const engine::AnimationCurve* curve,
                                          float speedOverride) {
    if (!positionProvider_ || !layoutDataProvider_) return 0;
    const float w = ViewportWidth();
    const int n = Count();
    // The end slots go to the very ends of the content, so that its outer padding shows as well. A
    // single banner meets this first test.
    if (index == 0) return FocusOnPosition(w / 2, instant, curve, speedOverride);
    if (index == n - 1) return FocusOnPosition(ContentWidth() - w / 2, instant, curve, speedOverride);
    const float s = Spacing();
    if (_snapToEdges)
        return FocusOnPosition(positionProvider_->GetLeftCornerPosition(index) - 2 * s + w / 2, instant, curve,
                               speedOverride);
    const int r = layoutDataProvider_->ReferencedBannersCount();
    if (r % 2 == 1) return FocusOnBanner(std::clamp(index + r / 2, index, n), instant, curve, speedOverride);
    // The space left on each side when r banners and the spacings between them are centred.
    // Viewport 400, banner 150, spacing 8 and r = 2 give (8 + 400 - 316) / 2 = 46, and 46 + 150 +
    // 8 + 150 + 46 is 400.
    const float margin = (s + w - (BannerWidth() + s) * static_cast<float>(r)) / 2;
    return FocusOnPosition(w / 2 + positionProvider_->GetLeftCornerPosition(index) - margin, instant, curve,
                           speedOverride);
}

float BannersScrollController::SnapRightTo(int index, bool instant, const engine::AnimationCurve* curve,
                                           float speedOverride) {
    if (!positionProvider_ || !layoutDataProvider_) return 0;
    const float w = ViewportWidth();
    const int n = Count();
    if (index == 0) return FocusOnPosition(w / 2, instant, curve, speedOverride);
    if (index == n - 1) return FocusOnPosition(ContentWidth() - w / 2, instant, curve, speedOverride);
    const float s = Spacing();
    if (_snapToEdges)
        return FocusOnPosition(positionProvider_->GetRightCornerPosition(index) + 2 * s - w / 2, instant, curve,
                               speedOverride);
    const int r = layoutDataProvider_->ReferencedBannersCount();
    // Centring a slot further left makes this one the last of the group: r = 3 and index 4 centre
    // slot 3, showing 2, 3 and 4. Near the start the clamp holds: r = 5 and index 1 would give -1
    // and centre slot 0.
    if (r % 2 == 1) return FocusOnBanner(std::clamp(index - r / 2, 0, index), instant, curve, speedOverride);
    const float margin = (s + w - (BannerWidth() + s) * static_cast<float>(r)) / 2;
    // The viewport's right edge lands one margin past the banner's right edge, so the group of r
    // ends with this banner.
    return FocusOnPosition(margin + positionProvider_->GetRightCornerPosition(index) - w / 2, instant, curve,
                           speedOverride);
}

// ---- snapping ------------------------------------------------------------------------------

float BannersScrollController::DoSnap(bool instant, const engine::AnimationCurve* curve, float speedOverride) {
    if (!enabled_) return 0;
    // The snap speed has to be filled in here, because FocusOnPositionNormalized replaces a
    // missing speed with the scroll speed.
    const float speed = speedOverride > 0 ? speedOverride : SnapSpeed();
    return _snapToEdges ? SnapToPreferredEdges(instant, curve, speed) : SnapToCentralize(instant, curve, speed);
}

float BannersScrollController::SnapToCentralize(bool instant, const engine::AnimationCurve* curve,
                                                float speedOverride) {
    const int r = layoutDataProvider_ ? layoutDataProvider_->ReferencedBannersCount() : 1;
    // With an even count the viewport's middle falls between two banners, so a gap is centred
    // instead of a banner. Zero counts as even.
    if (r % 2 != 1) return FocusOnPosition(GetClosestSnapGap(), instant, curve, speedOverride);
    if (auto* scroll = _scrollRect.Get()) {
        const float position = scroll->horizontalNormalizedPosition();
        // Beyond either end the slot is already known, so the search for the closest one is
        // skipped.
        if (position < 0) return SnapLeftTo(0, instant, curve, speedOverride);
        if (position > 1) return SnapRightTo(Count() - 1, instant, curve, speedOverride);
    }
    float distance = 0;
    return FocusOnBanner(GetClosestSnapCenter(distance), instant, curve, speedOverride);
}

float BannersScrollController::SnapToPreferredEdges(bool instant, const engine::AnimationCurve* curve,
                                                    float speedOverride) {
    float dl = 0, dr = 0;
    const int left = GetClosestSnapLeft(dl);
    const int right = GetClosestSnapRight(dr);
    // Picks the side that needs the smaller move: distances of 12 on the left and 30 on the right
    // snap left. Equal distances snap right.
    if (dl < dr) return SnapLeftTo(left, instant, curve, speedOverride);
    return SnapRightTo(right, instant, curve, speedOverride);
}

int BannersScrollController::GetClosestSnapCenter(float& distance) {
    // The comma sets distance to 0 and then returns slot 0.
    if (!positionProvider_) return distance = 0, 0;
    const float px = ContentOffset(), sx = ContentScale(), half = ViewportWidth() / 2;
    return ClosestSlot(
        Count(), [&](int i) { return std::abs(half - (px + sx * positionProvider_->GetCenterPosition(i))); }, distance);
}

int BannersScrollController::GetClosestSnapLeft(float& distance) {
    if (!positionProvider_) return distance = 0, 0;
    const float px = ContentOffset(), sx = ContentScale();
    return ClosestSlot(
        Count(), [&](int i) { return std::abs(px + sx * positionProvider_->GetLeftCornerPosition(i)); }, distance);
}

int BannersScrollController::GetClosestSnapRight(float& distance) {
    if (!positionProvider_) return distance = 0, 0;
    const float px = ContentOffset(), sx = ContentScale(), w = ViewportWidth();
    return ClosestSlot(
        Count(), [&](int i) { return std::abs(w - (px + sx * positionProvider_->GetRightCornerPosition(i))); },
        distance);
}

float BannersScrollController::GetClosestSnapGap() {
    if (!layoutDataProvider_) return 0;
    const float px = ContentOffset(), sx = ContentScale(), half = ViewportWidth() / 2;
    const float w = BannerWidth(), s = Spacing();
    // The middle of the gap after slot 0, in viewport units; the next ones follow at equal steps.
    // Padding 16, width 150 and spacing 8 put the gaps at 170, 328 and 486 of the content. With
    // viewport 400, offset -100 and scale 1 they stand at 70, 228 and 386, and the middle, 200, is
    // closest to the second.
    const float first = px + sx * (layoutDataProvider_->DynamicPadding() + w + s / 2);
    const float step = sx * (w + s);
    float distance = 0;
    const int slot = ClosestSlot(
        Count(), [&](int i) { return std::abs(half - (first + step * static_cast<float>(i))); }, distance);
    // Turns the chosen gap back into content units, as FocusOnPosition expects: (70 + 158 + 100) /
    // 1 = 328 in the example above.
    return (first + step * static_cast<float>(slot) - px) / sx;
}

// ---- others --------------------------------------------------------------------------------

void BannersScrollController::AnimateScroll(engine::Tween sequence, bool forceStopDrag) {
    if (!enabled_) return;
    // Without the force flag a drag in progress wins and the given sequence is not taken over.
    if (forceStopDrag) InterruptDragging();
    else if (dragging_) return;
    UnsubscribeFromVelocity();
    KillSequence(false);
    // The target belonged to the scroll just killed. With none set, a RefreshView during the new
    // sequence snaps instead of heading for the old place.
    targetFocusDestination_.reset();
    // Kept like a scroll of our own, so a later drag, focus or disabling ends it too.
    scrollSequence_ = sequence;
}

void BannersScrollController::RefreshView() {
    // Goes first, because NeedActiveScroll compares the content's width with the viewport's.
    UpdateWidth();
    auto* scroll = _scrollRect.Get();
    const bool horizontal = scroll && scroll->horizontal();
    if (NeedActiveScroll()) {
        if (!horizontal || !enabled_ || dragging_) return;
        // The tween's end was worked out for the old width, so a running scroll is started again
        // towards the same content position, now with the default speed and curve. A list at rest
        // snaps to the closest slot of the new layout.
        if (scrollSequence_ && scrollSequence_.IsActive() && targetFocusDestination_)
            FocusOnPosition(*targetFocusDestination_);
        else DoSnap();
        return;
    }
    if (!horizontal || !enabled_) return;
    // All content fits now: any drag or scroll ends and the list returns to its start.
    InterruptDragging();
    targetFocusDestination_.reset();
    // Dropped without completing, so that the completing kill inside ResetScrollPosition finds
    // nothing left to finish.
    KillSequence(false);
    ResetScrollPosition();
}

}  // namespace zellbanners
