/*
 * Sizes the popup and its rows, covers the screen around a highlighted target, and runs the show,
 * hide and spinner animations. ConfigureWidth belongs before ConfigureHeight: text contents wrap
 * at the width they are given, so their height is known only afterwards, and the second call
 * replaces the panel height set by the first. The popup animation and the spinner each keep their
 * running sequence, so that a new start or the object's end can stop it.
 */
#include "modules/rewarded/UI/Layout/RewardedLayout.hpp"

#include <algorithm>

#include "engine/tween/TweenShortcuts.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/rewarded/UI/Content/RewardedPopupContent.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"

namespace rewarded {

namespace {

// Anchored across the parent's top edge, `top` below it and `height` tall.
void PlaceBelowTop(engine::RectTransform* rect, float top, float height) {
    if (!rect) return;
    // With the anchors on both top corners, a zero x size means the parent's full width, and the
    // top pivot makes -top the distance to the upper edge.
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -top});
    rect->SetSizeDelta({0, height});
}

}  // namespace

// ---- configurator ----------------------------------------------------------------------------

void RewardedUiConfigurator::ConfigureWidth(bool isBottomPopup) {
    engine::RectTransform* root = _rootRectTransform.Get();
    engine::RectTransform* panel = _contentRectTransform.Get();
    if (!root || !panel) return;
    const float margin = isBottomPopup ? _minBoundsBottom : _minBounds;
    const float largest = isBottomPopup ? _maxWidthBottomContent : _maxWidth;
    const float inset = isBottomPopup ? _bottomInnerContentOffset : _defaultInnerContentOffset;
    const engine::Rect screen = root->rect();
    // The panel takes its largest width when that fits with a margin on both sides, else what the
    // margins leave. With a largest width of 400 and a margin of 16, a 500 wide screen gives 400
    // and a 400 wide one gives 368.
    const float width = screen.width > largest + 2 * margin ? largest : screen.width - 2 * margin;
    // On a root narrower than its two margins the difference is negative, so it is held at 0.
    panel->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(width, 0.0f));
    // A provisional height; ConfigureHeight sets the final one from the content and the buttons.
    panel->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, screen.height);
    if (engine::RectTransform* inner = _innerContentRectTransform.Get()) {
        // Stretched over the panel, so the inner area follows its height later and stays inset at
        // the left and right only.
        inner->SetAnchorMin({0, 0});
        inner->SetAnchorMax({1, 1});
        inner->SetOffsetMin({inset, 0});
        inner->SetOffsetMax({-inset, 0});
    }
}

void RewardedUiConfigurator::ConfigureHeight(RewardedPopupContentBase* content, bool hasSpecial,
                                             float preferredTitleHeight, bool isTitleEnabled, bool isBottomPopup) {
    const float title = isTitleEnabled ? std::max(preferredTitleHeight, _minTitleHeight) : 0;
    // Without a title its leading space goes too, and the content starts at the panel's top edge.
    const float top = isTitleEnabled ? _spaceBeforeTitle + title : 0;
    const float contentHeight = content ? content->GetHeight() : 0;
    // Slot 0 is reserved for the special button, so it is taken off and added back only when there
    // is one. A bottom popup counts one row less. With three slots, a centred popup has 2 rows, or
    // 3 with a special button, and a bottom popup without one has 1.
    int buttons = static_cast<int>(_buttonsRectTransforms.size()) + (hasSpecial ? 1 : 0) - 1 - (isBottomPopup ? 1 : 0);
    // An empty list would otherwise give a negative count and shorten the panel.
    buttons = std::max(buttons, 0);
    const float trailing = isBottomPopup ? _spaceAfterAllBottomContent : _spaceAfterAll;
    // Gaps lie between rows only: three buttons have two, and one or none has no gap.
    const float gaps = buttons > 1 ? static_cast<float>(buttons - 1) * _spaceBetweenButtons : 0;
    const float height = trailing + top + contentHeight + static_cast<float>(buttons) * _buttonSize + gaps;
    if (engine::RectTransform* panel = _contentRectTransform.Get())
        panel->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    if (engine::RectTransform* fit = _fitRectTransform.Get()) {
        const float margin = isBottomPopup ? _minBoundsBottom : _minBounds;
        // Without a root the room equals the height, which leaves the scale at 1.
        const float room = _rootRectTransform ? _rootRectTransform->rect().height - 2 * margin : height;
        // The popup is only ever shrunk. A height of 1000 in a room of 800 gives 0.8, while 600 in
        // 800 stays at 1. The checks against 0 keep the scale positive and the division valid.
        const float scale = height > room && height > 0 && room > 0 ? room / height : 1.0f;
        // A bottom popup keeps its bottom edge where it was; a centred one its centre.
        fit->SetPivot({0.5f, isBottomPopup ? 0.0f : 0.5f});
        fit->SetLocalScale({scale, scale, 1});
    }
    if (engine::RectTransform* titleRect = _titleRectTransform.Get())
        titleRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, title);
    if (content) PlaceBelowTop(content->Rt(), top, contentHeight);
    // Starts at 1 without a special button, so its slot is left untouched.
    for (std::size_t index = hasSpecial ? 0 : 1; index < _buttonsRectTransforms.size(); ++index) {
        // The row number: slot 1 is row 1 below a special button, but moves up to row 0 when there
        // is none.
        const float k = static_cast<float>(index) - 1 + (hasSpecial ? 1 : 0);
        PlaceBelowTop(_buttonsRectTransforms[index].Get(),
                      top + contentHeight + k * (_buttonSize + _spaceBetweenButtons), _buttonSize);
    }
}

// ---- mask ------------------------------------------------------------------------------------

void RewardedMask::UpdateBackground(bool isMaskEnabled, std::optional<engine::Rect> target) {
    if (_maskImagePart) _maskImagePart->gameObject()->SetActive(isMaskEnabled);
    auto* top = _topPart.Get();
    auto* bottom = _bottomPart.Get();
    auto* mask = _maskImagePart.Get();
    auto* full = _fullRect.Get();
    // With nothing to cut out, the top and bottom parts each cover half of the screen and the side
    // parts are hidden, so the background is closed.
    if (!isMaskEnabled || !target || !mask || !full) {
        if (top) {
            top->SetAnchorMin({0, 0.5f});
            top->SetAnchorMax({1, 1});
            top->SetOffsetMin({0, 0});
            top->SetOffsetMax({0, 0});
        }
        if (bottom) {
            bottom->SetAnchorMin({0, 0});
            bottom->SetAnchorMax({1, 0.5f});
            bottom->SetOffsetMin({0, 0});
            bottom->SetOffsetMax({0, 0});
        }
        if (_maskLeftPart) _maskLeftPart->gameObject()->SetActive(false);
        if (_maskRightPart) _maskRightPart->gameObject()->SetActive(false);
        return;
    }
    // Anchors and pivot at the centre make the anchored position read below an offset from the
    // parent's centre, which the side and height sums depend on.
    mask->SetAnchorMin({0.5f, 0.5f});
    mask->SetAnchorMax({0.5f, 0.5f});
    mask->SetPivot({0.5f, 0.5f});
    mask->SetSizeDelta({target->width, target->height});
    // The target's x and y are its lower corner, so half its size is added to reach the centre,
    // where the pivot is.
    mask->SetPosition({target->x + target->width / 2, target->y + target->height / 2, 0});
    const engine::Rect fullRect = full->rect();
    // Read back after SetPosition, which turns the target's position into the mask's anchored
    // coordinates.
    const engine::Vector2 position = mask->anchoredPosition();
    // The margin on each side if the target were centred; its offset then moves width from one
    // side to the other. With a full width of 1000, a target 200 wide and an offset of 100, the
    // left part gets 400 + 100 = 500 and the right one 300, which with the target makes 1000.
    const float halfWidth = fullRect.width / 2 - target->width / 2;
    const float halfHeight = fullRect.height / 2 - target->height / 2;
    for (auto [part, width] : {std::pair{_maskLeftPart.Get(), halfWidth + position.x},
                               std::pair{_maskRightPart.Get(), halfWidth - position.x}}) {
        if (!part) continue;
        part->gameObject()->SetActive(true);
        // A target reaching past the edge would give a negative width, so that side shrinks to 0.
        part->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(width, 0.0f));
        part->SetAnchoredPosition({0, 0});
    }
    if (top) {
        // The branch without a target stretches these two parts over half the screen, so anchors
        // and pivot are set again here before the size.
        top->SetAnchorMin({0, 1});
        top->SetAnchorMax({1, 1});
        top->SetPivot({0.5f, 1});
        top->SetAnchoredPosition({0, 0});
        // An upward offset takes from the top and adds to the bottom. With a full height of 2000,
        // a target 200 tall and an offset of 300, the top gets 900 - 300 = 600 and the bottom
        // 1200.
        top->SetSizeDelta({0, std::max(halfHeight - position.y, 0.0f)});
    }
    if (bottom) {
        bottom->SetAnchorMin({0, 0});
        bottom->SetAnchorMax({1, 0});
        bottom->SetPivot({0.5f, 0});
        bottom->SetAnchoredPosition({0, 0});
        bottom->SetSizeDelta({0, std::max(halfHeight + position.y, 0.0f)});
    }
}

// ---- animation -------------------------------------------------------------------------------

engine::AnimationCurve RewardedPopupAnimation::CurveA() {
    return ui::AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
}
// Used only when the bottom popup slides in.
engine::AnimationCurve RewardedPopupAnimation::CurveB() {
    return ui::AnimationUtils::CreateCurve(0.23f, 1.56f, 0.57f, 1.24f);
}

void RewardedPopupAnimation::Stop() {
    if (sequence_ && sequence_->IsActive()) sequence_->Kill();
    sequence_.reset();
}

void RewardedPopupAnimation::OnDestroy() { Stop(); }

void RewardedPopupAnimation::PlayShow(ui::Action showLogic, ui::Action onComplete) {
    // Ends a running show or hide first, or two sequences would drive the same alpha, scale and
    // position.
    Stop();
    engine::CanvasGroup* background = _background.Get();
    engine::CanvasGroup* content = _content.Get();
    engine::RectTransform* contentRt = _contentRt.Get();
    auto sequence = engine::Tweens::Sequence();
    sequence.SetLink(gameObject()).SetUpdate(true);
    if (!_isBottomPopup) {
        // Made transparent and small before showLogic runs, so that whatever it turns on does not
        // appear at full size first.
        if (background) background->SetAlpha(0);
        if (content) content->SetAlpha(0);
        if (contentRt) contentRt->SetLocalScale({StartScale_, StartScale_, 1});
        if (showLogic) showLogic();
        // Set after showLogic, so the centred anchors and position hold whatever it did to the
        // rect.
        if (contentRt) {
            contentRt->SetAnchorMin({0.5f, 0.5f});
            contentRt->SetAnchorMax({0.5f, 0.5f});
            contentRt->SetPivot({0.5f, 0.5f});
            contentRt->SetAnchoredPosition({0, 0});
        }
        if (background) sequence.Join(engine::DOFade(background, 1.0f, 0.3f).SetEase(engine::Ease::InOutCirc));
        if (content) sequence.Join(engine::DOFade(content, 1.0f, 0.4f).SetEase(engine::Ease::OutBack, 2));
        if (contentRt)
            sequence.Join(engine::DOScale(contentRt, engine::Vector3{1, 1, 1}, 0.4f).SetEase(engine::Ease::OutBack, 2));
        // With nothing to animate, a pause of the same length keeps onComplete at its usual time.
        if (!background && !content && !contentRt) sequence.AppendInterval(0.4f);
    } else {
        if (showLogic) showLogic();
        if (background) background->SetAlpha(0);
        if (content) content->SetAlpha(0);
        if (contentRt) contentRt->SetLocalScale({1, 1, 1});
        if (background) sequence.Join(engine::DOFade(background, 1.0f, 0.3f).SetEase(CurveA()));
        if (content) sequence.Join(engine::DOFade(content, 1.0f, 0.2f).SetEase(CurveA()));
        if (contentRt) {
            contentRt->SetAnchorMin({0.5f, 0});
            contentRt->SetAnchorMax({0.5f, 0});
            contentRt->SetPivot({0.5f, 0});
            // Measured after showLogic, so a height set there counts. With the pivot at the bottom
            // edge, a popup 600 tall starts at -300, half below the edge, and the zero alpha hides
            // the rest.
            const float hidden = -contentRt->rect().height / 2;
            // Lifts the resting place above the lower screen inset; without _fullRt only the fixed
            // offset applies.
            const float inset = _fullRt ? core::ScreenUtils::ScaledSafeArea(*_fullRt).y : 0;
            contentRt->SetAnchoredPosition({0, hidden});
            sequence.Join(
                engine::DOAnchorPosY(contentRt, inset + _bottomOffsetForBottomContent, 0.35f).SetEase(CurveB()));
        }
        if (!background && !content && !contentRt) sequence.AppendInterval(0.35f);
    }
    sequence.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
    // Kept so that Stop can end it when another animation starts or the object is destroyed.
    sequence_ = sequence;
}

void RewardedPopupAnimation::PlayHide(ui::Action hideLogic, ui::Action onComplete) {
    Stop();
    engine::CanvasGroup* background = _background.Get();
    engine::CanvasGroup* content = _content.Get();
    engine::RectTransform* contentRt = _contentRt.Get();
    auto sequence = engine::Tweens::Sequence();
    sequence.SetLink(gameObject()).SetUpdate(true);
    // The completion callback runs later, so it holds these references and checks them instead of
    // keeping raw pointers to widgets that may be gone.
    engine::Ref<engine::CanvasGroup> contentRef(content);
    engine::Ref<engine::RectTransform> contentRtRef(contentRt);
    if (!_isBottomPopup) {
        if (background) sequence.Join(engine::DOFade(background, 0.0f, 0.2f).SetEase(engine::Ease::OutCubic));
        if (content) sequence.Join(engine::DOFade(content, 0.0f, 0.2f).SetEase(engine::Ease::OutCubic));
        // Shrinks to the same scale from which PlayShow starts growing.
        if (contentRt)
            sequence.Join(engine::DOScale(contentRt, engine::Vector3{StartScale_, StartScale_, 1}, 0.2f)
                              .SetEase(engine::Ease::OutCubic));
        if (!background && !content && !contentRt) sequence.AppendInterval(0.2f);
        sequence.OnComplete(
            [contentRef, contentRtRef, hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
                // The next show starts from the authored look.
                if (auto* group = contentRef.Get()) group->SetAlpha(1);
                if (auto* rect = contentRtRef.Get()) rect->SetLocalScale({1, 1, 1});
                // hideLogic runs before onComplete, so the caller is told only once the hiding
                // work is done.
                if (hideLogic) hideLogic();
                if (onComplete) onComplete();
            });
    } else {
        if (background) sequence.Join(engine::DOFade(background, 0.0f, 0.2f).SetEase(CurveA()));
        if (content) sequence.Join(engine::DOFade(content, 0.0f, 0.2f).SetEase(CurveA()));
        // Slides to the place where the show began, half the popup's height below the edge.
        if (contentRt)
            sequence.Join(engine::DOAnchorPosY(contentRt, -contentRt->rect().height / 2, 0.4f).SetEase(CurveA()));
        if (!background && !content && !contentRt) sequence.AppendInterval(0.4f);
        // Nothing is restored here, because the bottom branch of PlayShow sets alpha, scale and
        // position itself before it animates.
        sequence.OnComplete([hideLogic = std::move(hideLogic), onComplete = std::move(onComplete)] {
            if (hideLogic) hideLogic();
            if (onComplete) onComplete();
        });
    }
    sequence_ = sequence;
}

// ---- rotation --------------------------------------------------------------------------------

void RotationObject::Stop() {
    if (sequence_ && sequence_->IsActive()) sequence_->Kill();
    sequence_.reset();
}

void RotationObject::OnEnable() {
    // Stops an earlier sequence and returns to angle 0, so that enabling again neither stacks
    // rotations nor starts at a leftover angle.
    Stop();
    transform()->SetLocalRotationZ(0);
    // The lower limit keeps the duration above zero: a _cycleTime of 0 gives half turns of 0.005.
    const float half = std::max(_cycleTime, 0.01f) / 2;
    auto sequence = engine::Tweens::Sequence();
    // One full turn as two linear halves of equal length, which keeps the speed constant. A
    // _cycleTime of 1 gives 0.5 for each half.
    sequence.Append(engine::DOLocalRotate(transform(), -180, half, engine::RotateMode::FastBeyond360)
                        .SetEase(engine::Ease::Linear));
    sequence.Append(engine::DOLocalRotate(transform(), -360, half, engine::RotateMode::FastBeyond360)
                        .SetEase(engine::Ease::Linear));
    // Repeats without end. Each restart jumps from -360 to 0, which is the same orientation, so no
    // jump is seen.
    sequence.SetLoops(-1, engine::LoopType::Restart).SetUpdate(true).SetLink(gameObject());
    sequence_ = sequence;
}

// A disabled object keeps no endless sequence running; OnEnable builds a new one.
void RotationObject::OnDisable() { Stop(); }
void RotationObject::OnDestroy() { Stop(); }

}  // namespace rewarded
