/*
 * Drives a booster button whose badge amount, background and colours follow its data, its press
 * state and the theme. Initialize stores the data, subscribes to theme changes and does the first
 * layout and tint; until there is data, layout and amount changes do nothing. UpdateAmount writes
 * the new amount into the data and slides a second label over the first, while the background
 * fades along with it. Press transitions reach this code through UpdateColors, whose sequence the
 * base class inserts into its own. Kill handlers put the parts into their final look, so an
 * interrupted animation still ends in a consistent state.
 */
#include "modules/uielements/UI/Buttons/ZellBoosterButton.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/uielements/Controller/Constants.hpp"

namespace uielements {

namespace {

// A missing rect counts as height 0, so it sets no minimum for the badge width.
float Height(const engine::RectTransform* rect) { return rect ? rect->rect().height : 0; }

}  // namespace

// Delegates to the longer constructor with a standard AmountFormatter.
ZellBoosterButtonData::ZellBoosterButtonData(ButtonLayoutKind buttonLayout, bool showAdOnZero, std::int32_t amount,
                                             std::int32_t adIncreaseAmount)
    : ZellBoosterButtonData(buttonLayout, showAdOnZero, amount, adIncreaseAmount, std::make_shared<AmountFormatter>()) {
}

ZellBoosterButtonData::ZellBoosterButtonData(ButtonLayoutKind buttonLayout, bool showAdOnZero, std::int32_t amount,
                                             std::int32_t adIncreaseAmount, std::shared_ptr<IAmountFormatter> formatter)
    : ButtonLayout(buttonLayout),
      Amount(amount),
      ShowAdOnZero(showAdOnZero),
      AdIncreaseAmount(adIncreaseAmount),
      Formatter(std::move(formatter)) {}

// The data must be stored before UpdateLayout, which returns at once without it. Later calls are
// ignored together with their argument, so new data for an initialized button has to go through
// SetData.
void ZellBoosterButton::Initialize(std::shared_ptr<ZellBoosterButtonData> data) {
    if (IsInitialized) return;
    IsInitialized = true;
    data_ = std::move(data);
    InternalSubscribe();
    UpdateLayout();
    UpdateStyle(ButtonState::Normal);
    // The second badge label stays invisible until UpdateAmount fades it in.
    SetAlpha(BadgeTextAnimation.Get(), 0);
}

// Replaces the data and lays the button out again without animation; it neither subscribes nor
// tints, which remains the work of Initialize.
void ZellBoosterButton::SetData(std::shared_ptr<ZellBoosterButtonData> data) {
    data_ = std::move(data);
    UpdateLayout();
}

void ZellBoosterButton::InternalSubscribe() {
    if (IsInternalSubscribed) return;
    IsInternalSubscribed = true;
    themeToken_ = themes::ThemeManager::OnThemeChanged().Connect([this] { OnThemeChanged(); });
}

void ZellBoosterButton::InternalUnsubscribe() {
    if (!IsInternalSubscribed) return;
    IsInternalSubscribed = false;
    themeToken_.Disconnect();
}

void ZellBoosterButton::OnDestroy() {
    InternalUnsubscribe();
    engine::Button::OnDestroy();
}

void ZellBoosterButton::OnThemeChanged() {
    // The cache holds colours already resolved from the old theme, so it must be emptied before
    // UpdateStyle, or GetButtonColors would return them again.
    Colors.clear();
    UpdateStyle();
}

std::string ZellBoosterButton::GetAmountLocalizedValue(std::int32_t amountValue) {
    // A plain formatter stands in when there is no data or the data has none.
    std::shared_ptr<IAmountFormatter> formatter =
        data_ && data_->Formatter ? data_->Formatter : std::make_shared<AmountFormatter>();
    const ButtonLayout layout = data_ ? data_->ButtonLayout : ButtonLayout::Normal;
    switch (layout) {
        case ButtonLayout::Normal:
            // With ShowAdOnZero an amount of 0 gives the ad text; without it, 0 is formatted like
            // any other number.
            if (amountValue == 0 && data_ && data_->ShowAdOnZero) return Constants::Ad;
            return formatter->GetAmountLocalized(amountValue, false);
        case ButtonLayout::AdBackground:
            if (amountValue != 0) return formatter->GetAmountLocalized(amountValue, false);
            // Reached for an amount of 0: with AdIncreaseAmount 3 the badge formats 3 and passes
            // true, while an amount of 5 formats 5 and passes false. The data cannot be null here,
            // because a button without data takes the Normal layout.
            return formatter->GetAmountLocalized(data_->AdIncreaseAmount, true);
    }
    throw base::ArgumentOutOfRangeException("ButtonLayout", "the booster layout is neither Normal nor AdBackground");
}

void ZellBoosterButton::UpdateLayout() {
    if (!data_) return;
    // The text is set first because the preferred width measured below depends on it.
    if (BadgeText) BadgeText->SetText(GetAmountLocalizedValue(data_->Amount));
    // Texts and fonts are localized before they are measured.
    if (LocalizedText) LocalizedText->Start();
    if (LocalizedBadgeText) LocalizedBadgeText->Start();
    if (LocalizedBadgeTextAnimation) LocalizedBadgeTextAnimation->Start();
    if (BadgeText) {
        // With a text 18 wide, padding 3.5 and a badge 20 high, the width is max(18 + 7, 20) = 25.
        // A text 8 wide gives max(15, 20) = 20.
        const float preferred = BadgeText->preferredWidth();
        // A short badge is a circle.
        const float badgeWidth = std::max(preferred + 2 * BadgePadding, Height(BadgeRect.Get()));
        BadgeText->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, preferred);
        if (BadgeRect) BadgeRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, badgeWidth);
    }
    if (Text)
        Text->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                         Text->preferredWidth());
    UpdateButtonBackground(0, true);
}

// Chooses between the normal and the ad look. The ad look needs the AdBackground layout and an
// amount of 0; in the Normal layout the normal background stays even at 0. An instant call sets
// the alphas directly and returns an empty sequence, which callers must test before joining it.
engine::Sequence ZellBoosterButton::UpdateButtonBackground(float duration, bool instant) {
    bool normalShown = true;
    if (data_ && data_->ButtonLayout == ButtonLayout::AdBackground) normalShown = data_->Amount != 0;
    // All three images are made active because alpha alone decides which of them is seen; an
    // inactive one would not show during its fade.
    for (engine::Image* image : {BackgroundAd.Get(), Background.Get(), IconAd.Get()})
        if (image) image->gameObject()->SetActive(true);
    const float normalAlpha = normalShown ? 1.0f : 0.0f;
    const float adAlpha = normalShown ? 0.0f : 1.0f;
    // Shared by the instant path and the kill handler, so both end on the same alphas. The
    // reference is tested because the handler may run when the button no longer exists.
    auto apply = [ref = engine::Ref<ZellBoosterButton>(this), normalAlpha, adAlpha] {
        if (!ref) return;
        SetAlpha(ref->Background.Get(), normalAlpha);
        SetAlpha(ref->BackgroundAd.Get(), adAlpha);
        SetAlpha(ref->IconAd.Get(), adAlpha);
    };
    if (instant) {
        apply();
        return {};
    }
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    sequence.AppendInterval(0);
    if (Background)
        sequence.Insert(0, engine::DOFade(Background.Get(), normalAlpha, duration).SetEase(Constants::DefaultCurve()));
    if (BackgroundAd)
        sequence.Insert(0, engine::DOFade(BackgroundAd.Get(), adAlpha, duration).SetEase(Constants::DefaultCurve()));
    if (IconAd) sequence.Insert(0, engine::DOFade(IconAd.Get(), adAlpha, duration).SetEase(Constants::DefaultCurve()));
    sequence.OnKill(apply);
    return sequence;
}

// Resolves the theme keys of a state once and caches the result until the theme changes. The first
// matching description wins. A state without one gets fully transparent colours that are not
// cached, so the result is never null and UpdateStyle can dereference it.
std::shared_ptr<ZellBoosterButtonColors> ZellBoosterButton::GetButtonColors(ButtonState buttonState) {
    if (auto cached = Colors.find(buttonState); cached != Colors.end()) return cached->second;
    auto description = std::find_if(ColorsDescriptions.begin(), ColorsDescriptions.end(),
                                    [buttonState](const auto& entry) { return entry._buttonState == buttonState; });
    if (description == ColorsDescriptions.end()) return std::make_shared<ZellBoosterButtonColors>();
    auto colors = std::make_shared<ZellBoosterButtonColors>(
        ThemeColor(description->AccentColor), ThemeColor(description->BackgroundColor), ThemeColor(description->Text),
        ThemeColor(description->TextBadge));
    Colors.emplace(buttonState, colors);
    return colors;
}

void ZellBoosterButton::UpdateStyle(const ZellBoosterButtonColors& colors) {
    if (Icon) Icon->SetColor(colors.AccentColor);
    if (BadgeBackground) BadgeBackground->SetColor(colors.AccentColor);
    if (Text) Text->SetColor(colors.Text);
    if (BadgeText) BadgeText->SetColor(colors.TextBadge);
    // For these parts alpha says whether they are shown, as set by UpdateAmount and
    // UpdateButtonBackground, so a tint must change their colour without touching it.
    SetKeepingAlpha(BadgeTextAnimation.Get(), colors.TextBadge);
    SetKeepingAlpha(BackgroundAd.Get(), colors.BackgroundColor);
    SetKeepingAlpha(IconAd.Get(), colors.AccentColor);
    SetKeepingAlpha(Background.Get(), colors.BackgroundColor);
}

void ZellBoosterButton::UpdateStyle(ButtonState buttonState) { UpdateStyle(*GetButtonColors(buttonState)); }

void ZellBoosterButton::UpdateStyle() { UpdateStyle(pressState_); }

// An instant call ends after the tint and returns an empty sequence. Otherwise the returned
// sequence holds tweens for the background and the caption, and its kill handler applies the full
// colour set once more. The handler holds the colours by shared pointer, so clearing the cache on
// a theme change does not invalidate them.
engine::Sequence ZellBoosterButton::UpdateColors(ButtonState buttonState, float duration, bool instant) {
    std::shared_ptr<ZellBoosterButtonColors> colors = GetButtonColors(buttonState);
    UpdateStyle(*colors);
    if (instant) return {};
    engine::Sequence sequence = engine::Tweens::Sequence();
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    sequence.AppendInterval(0);
    if (Background)
        sequence.Insert(
            0, engine::DOColor(Background.Get(), colors->BackgroundColor, duration).SetEase(Constants::DefaultCurve()));
    if (Text)
        sequence.Insert(0, engine::DOColor(Text.Get(), colors->Text, duration).SetEase(Constants::DefaultCurve()));
    sequence.OnKill([ref = engine::Ref<ZellBoosterButton>(this), colors] {
        if (ref) ref->UpdateStyle(*colors);
    });
    return sequence;
}

engine::Sequence ZellBoosterButton::UpdateAmount(std::int32_t newAmount, bool moveUp) {
    Initialize(data_);
    // A running change must end first: its kill handler rewrites the text, positions and sizes,
    // and would otherwise overwrite those prepared below.
    KillUpdateBadgeAnimations();
    if (!data_) return {};
    const std::string text = GetAmountLocalizedValue(newAmount);
    // The amount is stored before UpdateButtonBackground runs further down, because that method
    // reads it to choose the background.
    data_->Amount = newAmount;
    engine::Label* incoming = BadgeTextAnimation.Get();
    engine::Label* outgoing = BadgeText.Get();
    engine::RectTransform* badge = BadgeRect.Get();
    if (!incoming || !outgoing || !badge) {
        // A template without the moving badge parts just shows the new amount.
        if (outgoing) outgoing->SetText(text);
        return {};
    }
    incoming->SetText(text);
    // Both labels get the wider of the two widths, so neither is too narrow while they cross:
    // texts 12 and 18 wide both end up 18 wide.
    const engine::Vector2 textSize{std::max(incoming->preferredWidth(), outgoing->preferredWidth()),
                                   outgoing->rectTransform()->rect().height};
    const float badgeHeight = badge->rect().height;
    const engine::Vector2 badgeSize{std::max(textSize.x + 2 * BadgePadding, badgeHeight), badgeHeight};
    // Half of both heights together is the offset at which the label just clears the badge, given
    // centred parts. With a badge 30 high and a label 20 high, h is 25; moving up starts the new
    // label at -25 and sends the old one to 25.
    const float h = (badgeHeight + incoming->rectTransform()->rect().height) / 2;
    const float start = moveUp ? -h : h;
    incoming->rectTransform()->SetAnchoredPosition({0, start});
    SetAlpha(outgoing, 1);
    SetAlpha(incoming, 0);

    const auto& curve = Constants::DefaultCurve();
    const float sizeTime = Animation.BadgeSizeChangeDuration;
    const float moveTime = Animation.PressUpDuration;
    auto sizeTo = [&](engine::RectTransform* rect, engine::Vector2 size) {
        // Sizes through the current anchors, as the badge and its texts may stretch.
        return engine::Tweens::To(
                   [rect] {
                       return engine::Vector2{rect->rect().width, rect->rect().height};
                   },
                   [rect](engine::Vector2 value) {
                       rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, value.x);
                       rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, value.y);
                   },
                   size, sizeTime)
            .SetEase(curve);
    };
    // Everything is inserted at time 0, so resizing, sliding and fading run side by side, with the
    // resizing on its own duration.
    SequenceUpdateBadge = engine::Tweens::Sequence();
    engine::Sequence& sequence = SequenceUpdateBadge;
    sequence.SetId(gameObject()).SetLink(gameObject()).SetEase(engine::Ease::Linear);
    sequence.Insert(0, sizeTo(badge, badgeSize));
    sequence.Insert(0, sizeTo(incoming->rectTransform(), textSize));
    sequence.Insert(0, sizeTo(outgoing->rectTransform(), textSize));
    sequence.Insert(0, engine::DOAnchorPosY(incoming->rectTransform(), 0, moveTime).SetEase(curve));
    sequence.Insert(0, engine::DOAnchorPosY(outgoing->rectTransform(), -start, moveTime).SetEase(curve));
    sequence.Insert(0, engine::DOFade(incoming, 1.0f, moveTime).SetEase(curve));
    sequence.Insert(0, engine::DOFade(outgoing, 0.0f, moveTime).SetEase(curve));
    if (engine::Sequence background = UpdateButtonBackground(moveTime, false)) sequence.Join(background);
    // At the end the two labels swap back: the resting label takes the new text at the centre and
    // the moving one returns, hidden, to its starting offset. BadgeText therefore remains the
    // visible label between changes, which the next call relies on.
    sequence.OnKill([ref = engine::Ref<ZellBoosterButton>(this), text, start, badgeSize, textSize] {
        if (!ref) return;
        engine::Label* shown = ref->BadgeText.Get();
        engine::Label* moving = ref->BadgeTextAnimation.Get();
        shown->SetText(text);
        shown->rectTransform()->SetAnchoredPosition({0, 0});
        SetAlpha(shown, 1);
        moving->rectTransform()->SetAnchoredPosition({0, start});
        SetAlpha(moving, 0);
        ref->BadgeRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, badgeSize.x);
        shown->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, textSize.x);
        moving->rectTransform()->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, textSize.x);
    });
    return sequence;
}

// The handle is cleared after the kill, so a second call does nothing.
void ZellBoosterButton::KillUpdateBadgeAnimations() {
    if (SequenceUpdateBadge) SequenceUpdateBadge.Kill(true);
    SequenceUpdateBadge = {};
}

}  // namespace uielements
