/*
 * Runs a paged tutorial popup and its row of dots. Open stores the pages and fixes the width, then
 * ShowLogic builds the slides side by side in one strip, so Open has to come first. Buttons, dots,
 * swipes and the back key all end in NextSlide or PreviousSlide, which change the current index
 * and let MoveContentToSlideIndex bring strip, dots and button label into line with it. The
 * paginator keeps its own count and direction and only raises an event when tapped; the popup
 * decides what moves.
 */
#include "modules/dailychallenge/UI/DailyChallengeTutorialPopup.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeContext.hpp"
#include "modules/dailychallenge/Sounds/DailyChallengeSoundController.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/ILocalizationController.hpp"

namespace dailychallenge {

namespace {

// Without a localization controller the key itself is returned, so a label shows dc_tutorial_title
// instead of staying blank. Arabic text is passed through the fixer after the lookup, because the
// fixer works on the finished string and not on the key.
std::string Text(const std::string& key) {
    auto texts = DailyChallengeContext::GetInstance<localization::ILocalizationController>();
    if (!texts) return key;
    std::string value = texts->GetValueByKey(key);
    if (texts->IsArabic()) value = localization::ArabicFixer::Fix(value, false, texts->UseHindu());
    return value;
}

void Click() {
    if (auto sound = DailyChallengeContext::GetInstance<DailyChallengeSoundController>()) sound->PlayClick();
}

}  // namespace

// ---- paginator -------------------------------------------------------------------------------

void DailyChallengePaginator::OnEnable() {
    // The direction is read when the tap happens, not when the handler is connected, so it follows
    // the latest Select. OnDisable drops the connection, which keeps repeated enabling from
    // raising the event twice per tap.
    if (auto* button = _paginatorButton.Get())
        tap_ = button->onClick.Connect([this] { OnPaginatorClick.Raise(_isForwardMove); });
}

void DailyChallengePaginator::OnDisable() { tap_.Disconnect(); }

// One page is represented by the active dot, so count pages need count - 1 inactive ones. With 4
// pages and 5 existing dots, three are shown and two hidden; surplus dots are kept for a later,
// longer tutorial.
void DailyChallengePaginator::Configure(int count) {
    _currentCount = std::max(0, count);
    _isForwardMove = true;
    if (auto* button = _paginatorButton.Get()) button->gameObject()->SetActive(_currentCount > 1);
    // New dots must become siblings of the active dot, because Select shows the page by its place
    // among them.
    engine::GameObject* parent = _activeDot ? _activeDot->transform()->parent()->gameObject() : nullptr;
    for (int i = 0; i < _currentCount - 1; ++i) {
        if (static_cast<std::size_t>(i) >= _inactiveDots.size()) {
            engine::Image* made = _dotFactory && parent ? _dotFactory(parent) : nullptr;
            // With no factory or no parent the row simply stays shorter than the page count.
            if (!made) break;
            _inactiveDots.emplace_back(made);
        }
        if (auto* dot = _inactiveDots[static_cast<std::size_t>(i)].Get()) dot->gameObject()->SetActive(true);
    }
    // The lower bound of 0 matters for an empty tutorial: -1 cast to size_t would be huge, the
    // loop would not run and old dots would stay visible.
    for (std::size_t i = static_cast<std::size_t>(std::max(0, _currentCount - 1)); i < _inactiveDots.size(); ++i)
        if (auto* dot = _inactiveDots[i].Get()) dot->gameObject()->SetActive(false);
}

void DailyChallengePaginator::SetActiveColor(engine::Color color) {
    _activeColor = color;
    if (auto* active = _activeDot.Get()) active->SetColor(color);
}

void DailyChallengePaginator::SetInactiveColor(engine::Color color) {
    _inactiveColor = color;
    for (auto& dot : _inactiveDots)
        if (auto* image = dot.Get()) image->SetColor(color);
}

// The direction flips only at the ends and is kept in between. With 3 pages, reaching index 2
// turns it backward, index 1 leaves it backward and index 0 turns it forward again. The test for
// the first page comes second, so a single page, which meets both conditions, ends up forward.
void DailyChallengePaginator::Select(int index) {
    if (index >= _currentCount - 1) _isForwardMove = false;
    if (index <= 0) _isForwardMove = true;
    if (auto* active = _activeDot.Get())
        active->rectTransform()->SetSiblingIndex(static_cast<std::size_t>(std::max(0, index)));
}

int DailyChallengePaginator::ActiveInactiveDots() const {
    int n = 0;
    for (const auto& dot : _inactiveDots) n += dot.Get() && dot->gameObject()->activeSelf();
    return n;
}

// ---- popup -----------------------------------------------------------------------------------

void DailyChallengeTutorialPopupVc::Open(DailyChallengeTutorialSettings value) {
    _settings = std::move(value);
    // The popup is as wide as the screen allows, up to its maximum.
    const engine::RectTransform* parent = engine::RectTransform::Of(transform());
    const float parentWidth = parent ? parent->rect().width : 0;
    // With the default values the maximum is 327 * 3 = 981 and the two margins take 2 * 16 * 3 =
    // 96. A parent 1000 wide gives 904, one 1200 wide gives 981. A missing parent or one without a
    // width yet falls back to the maximum.
    width_ = parentWidth > 0 ? std::min(_maxWidth * _unit, parentWidth - 2 * _minIndent * _unit) : _maxWidth * _unit;
    if (auto* popup = _popupRect.Get()) popup->SetSizeDelta({width_, popup->sizeDelta().y});
}

void DailyChallengeTutorialPopupVc::ShowLogic(ui::Action onComplete) {
    // The popup may be shown more than once, and slides left from the last time would double the
    // strip.
    ClearSlides();
    float height = 0;
    if (auto* parent = _slidesParent.Get()) {
        const float w = width_ > 0 ? width_ : _maxWidth * _unit;
        for (std::size_t i = 0; i < _settings.Pages.size(); ++i) {
            engine::GameObject* slide = engine::GameObject::Create("Slide" + std::to_string(i), parent->gameObject());
            auto* r = slide->AddComponent<engine::RectTransform>();
            // Anchored to the strip's left edge and stretched over its full height, with the pivot
            // on the left, so a slide's x is simply its index times the width: at 904, slide 2
            // starts at 1808.
            r->SetAnchorMin({0, 0});
            r->SetAnchorMax({0, 1});
            r->SetPivot({0, 0.5f});
            r->SetSizeDelta({w, 0});
            r->SetAnchoredPosition({w * static_cast<float>(i), 0});
            // Keeps the tallest slide's height, so that the popup's size fits each page without
            // changing while paging.
            if (_slideFactory) height = std::max(height, _slideFactory(r, Text(_settings.Pages[i]), w));
            slides_.emplace_back(slide);
        }
        parent->SetSizeDelta({w * static_cast<float>(_settings.Pages.size()), parent->sizeDelta().y});
    }
    _slidesCount = static_cast<int>(slides_.size());
    // Has to precede MoveContentToSlideIndex, whose Select compares the index with the count set
    // here.
    if (auto* paginator = _paginator.Get()) paginator->Configure(_slidesCount);
    // A start index of 9 with 3 slides becomes 2. The inner max keeps the upper bound from falling
    // to -1 without slides, as std::clamp requires bounds in order.
    _currentSlideIndex = std::clamp(_settings.StartIndex, 0, std::max(0, _slidesCount - 1));
    if (auto* title = _title.Get()) title->SetText(Text("dc_tutorial_title"));
    // With the defaults this is (40 + 198) * 3 = 714 plus the tallest slide.
    if (auto* popup = _popupRect.Get())
        popup->SetSizeDelta({popup->sizeDelta().x, _titleHeight * _unit + _constHeight * _unit + height});
    MoveContentToSlideIndex(_currentSlideIndex, false);
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
}

void DailyChallengeTutorialPopupVc::HideLogic(ui::Action onComplete) {
    if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    ui::AbstractWindowViewController::HideLogic(std::move(onComplete));
}

void DailyChallengeTutorialPopupVc::OnDestroy() {
    connections_.clear();
    if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    ui::AbstractWindowViewController::OnDestroy();
}

void DailyChallengeTutorialPopupVc::ClearSlides() {
    for (auto& slide : slides_)
        if (auto* object = slide.Get()) engine::DestroyImmediate(object);
    slides_.clear();
}

void DailyChallengeTutorialPopupVc::OnSubscribe() {
    if (auto* button = _button.Get())
        connections_.push_back(button->onClick.Connect([this] { OnActiveButtonPressed(); }));
    if (auto* paginator = _paginator.Get())
        connections_.push_back(
            paginator->OnPaginatorClick.Connect([this](bool forward) { OnPaginatorClick(forward); }));
    if (auto* drag = _dragListener.Get()) {
        connections_.push_back(drag->DragStarted.Connect([this] { OnDragStarted(); }));
        connections_.push_back(drag->DragEnded.Connect([this] { OnDragEnded(); }));
    }
    // The escape handler is not among the connections, so OnUnsubscribe has to reset it
    // separately; otherwise the manager would keep a callback holding this popup.
    if (Manager()) Manager()->SetOnEscape([this] { OnBackButtonPressed(); });
}

void DailyChallengeTutorialPopupVc::OnUnsubscribe() {
    connections_.clear();
    if (Manager()) Manager()->SetOnEscape(nullptr);
}

void DailyChallengeTutorialPopupVc::MoveContentToSlideIndex(int index, bool animated) {
    if (auto* paginator = _paginator.Get()) paginator->Select(index);
    const auto state = index + 1 == _slidesCount ? CommonTutorialButtonStates::Done : CommonTutorialButtonStates::Next;
    // The state starts as None, so the first call always sets the label; later calls look the text
    // up only when it changes.
    if (state != _buttonState) {
        _buttonState = state;
        if (auto* text = _buttonText.Get())
            text->SetText(Text(state == CommonTutorialButtonStates::Done ? "dc_tutorial_ok" : "dc_tutorial_continue"));
    }
    engine::RectTransform* content = _slidesParent.Get();
    if (!content) return;
    // The strip moves left as the index grows: slide 2 at a width of 904 needs x = -1808.
    const float target = -static_cast<float>(index) * (width_ > 0 ? width_ : _maxWidth * _unit);
    // Two running scrolls would both write the strip's x, so the old one is stopped even before an
    // immediate jump.
    if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    if (!animated) {
        content->SetAnchoredPosition({target, content->anchoredPosition().y});
        return;
    }
    _scrollAnimation = engine::DOAnchorPosX(content, target, MoveSeconds)
                           .SetEase(engine::Ease::OutQuad)
                           .SetUpdate(true)
                           .SetLink(gameObject());
}

void DailyChallengeTutorialPopupVc::OnActiveButtonPressed() {
    if (_currentSlideIndex + 1 < _slidesCount) {
        NextSlide();
        return;
    }
    // The sound is played here only for closing, since NextSlide plays its own.
    Click();
    if (Manager()) Manager()->Back(nullptr);
}

void DailyChallengeTutorialPopupVc::OnBackButtonPressed() { PreviousSlide(); }

void DailyChallengeTutorialPopupVc::OnPaginatorClick(bool forward) {
    if (forward) NextSlide();
    else PreviousSlide();
}

// The index changes at once, not when the scroll ends, so quick taps count from the slide being
// scrolled to. On the last slide nothing moves unless a drag interrupted a scroll, which then has
// to be completed.
void DailyChallengeTutorialPopupVc::NextSlide() {
    if (_currentSlideIndex + 1 < _slidesCount) {
        ++_currentSlideIndex;
        Click();
        MoveContentToSlideIndex(_currentSlideIndex, true);
    } else if (_isAborted) {
        MoveContentToSlideIndex(_currentSlideIndex, true);
    }
}

void DailyChallengeTutorialPopupVc::PreviousSlide() {
    if (_currentSlideIndex > 0) {
        --_currentSlideIndex;
        Click();
        MoveContentToSlideIndex(_currentSlideIndex, true);
    } else if (_isAborted) {
        MoveContentToSlideIndex(_currentSlideIndex, true);
    }
}

void DailyChallengeTutorialPopupVc::OnDragStarted() {
    // Must be read before the kill, after which the scroll no longer counts as active.
    _isAborted = _scrollAnimation && _scrollAnimation.IsActive();
    if (_isAborted) _scrollAnimation.Kill(false);
    if (auto* content = _slidesParent.Get()) _contentStartPosition = content->anchoredPosition().x;
}

void DailyChallengeTutorialPopupVc::OnDragEnded() {
    const float x = _slidesParent ? _slidesParent->anchoredPosition().x : 0;
    // The sign alone decides, with no minimum distance: from -904 to -950 gives -46 and moves on
    // one slide. No movement after an interrupted scroll sends the strip on to its slide.
    const float d = x - _contentStartPosition;
    if (d > 0) PreviousSlide();
    else if (d < 0) NextSlide();
    else if (_isAborted) MoveContentToSlideIndex(_currentSlideIndex, true);
    // Reset only after paging, because NextSlide and PreviousSlide read the abort flag.
    _contentStartPosition = 0;
    _isAborted = false;
}

}  // namespace dailychallenge
