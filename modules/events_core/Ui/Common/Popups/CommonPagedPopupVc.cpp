/*
 * Runs a popup whose pages sit side by side on one horizontal strip, page i resting at x = -i *
 * Width(). OpenWith stores the settings and fixes the width, and ShowLogic then builds the pages
 * from both, so opening has to come before showing. Button, back key, paginator and drags all end
 * in Next or Previous, which change _currentSlideIndex first and then let MoveContentToSlideIndex
 * bring paginator, button and strip into line with it. The tutorial and reward classes at the end
 * only supply their own button and scaler.
 */
#include "modules/events_core/Ui/Common/Popups/CommonPagedPopupVc.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"

namespace events_core {

namespace {

// Gives the rectangle the popup's width is measured against. A component without a parent, or
// whose parent has no RectTransform, falls back to its own rectangle; the result can still be
// null, which ConfigureWidth accepts.
const engine::RectTransform* PagedParentRect(const engine::Component& component) {
    auto* parent = component.transform()->parent();
    if (const auto* rect = parent ? engine::RectTransform::Of(parent) : nullptr) return rect;
    return engine::RectTransform::Of(component.transform());
}

}  // namespace

// An id that is present but empty counts as absent, so analytics get the class's default id
// instead of a blank one.
std::string CommonPagedPopupVcBase::ScreenId() const {
    if (_settings && _settings->ScreenId && !_settings->ScreenId->empty()) return *_settings->ScreenId;
    return DefaultScreenId();
}

float CommonPagedPopupVcBase::Width() const {
    auto* scaler = WidthScaler();
    return scaler ? scaler->Width() : 0;
}

// Steps after the first read _settings, also indirectly through ScreenId(), so the record is
// stored before anything else. OnOpen runs last, when sorting, width and button labels are in
// place but the pages are not built yet.
void CommonPagedPopupVcBase::OpenWith(CommonPagedPopupSettings settings) {
    _settings = std::move(settings);
    ApplySorting(_settings->IsOverrideSorting, _settings->SortingIndex);
    if (_settings->AnalyticsEventMeta)
        EventsCoreAnalytics::Screen(*_settings->AnalyticsEventMeta, ScreenId(),
                                    _settings->OpenPlacement ? _settings->OpenPlacement : std::string("ge_screen"),
                                    _settings->Segment, _settings->Additions ? &*_settings->Additions : nullptr);
    // ShowLogic hands this width to the pages and uses it for the drag limits and page positions,
    // so it must be settled here.
    if (auto* scaler = WidthScaler()) scaler->ConfigureWidth(PagedParentRect(*this));
    SetupButton(_settings->LocalizedButtonNext, _settings->LocalizedButtonDone);
    if (_settings->OnOpen) _settings->OnOpen();
}

void CommonPagedPopupVcBase::OnSubscribe() {
    if (auto* button = MainButton()) buttonClick_ = button->onClick.Connect([this] { OnMainButtonClick(); });
    if (auto* drag = _dragListener.Get()) {
        dragStarted_ = drag->DragStarted.Connect([this] { OnDragStarted(); });
        dragEnded_ = drag->DragEnded.Connect([this] { OnDragEnded(); });
    }
    if (auto* paginator = _paginator.Get())
        paginatorClick_ = paginator->OnPaginatorClick.Connect([this](bool forward) { OnPaginatorClick(forward); });
    // The handler captures this, which is why OnUnsubscribe has to replace it with nullptr.
    if (auto* manager = Manager()) manager->SetOnEscape([this] { OnBackKey(); });
}

void CommonPagedPopupVcBase::OnUnsubscribe() {
    buttonClick_.Disconnect();
    dragStarted_.Disconnect();
    dragEnded_.Disconnect();
    paginatorClick_.Disconnect();
    if (auto* manager = Manager()) manager->SetOnEscape(nullptr);
}

void CommonPagedPopupVcBase::ShowLogic(ui::Action onComplete) {
    CommonEventCorePopupVcBase::ShowLogic(std::move(onComplete));
    if (!_settings) return;
    // Stays zero when there is no slider, and the popup is then laid out for title and constants
    // alone.
    float viewer = 0;
    if (auto* slider = _slider.Get()) {
        slider->ClearPages();
        const std::uint32_t eventId = _settings->AnalyticsEventMeta ? _settings->AnalyticsEventMeta->EventId : 0;
        slider->ShowPages(_settings->PagesTemplates, _settings->Translator, eventId, Width(),
                          _settings->SpecificPagesObjects, viewer);
    }
    // Must be set before MoveContentToSlideIndex, which compares the target with it to choose
    // between Next and Done.
    _slidesCount = static_cast<int>(_settings->PagesTemplates.size());
    if (auto* paginator = _paginator.Get()) paginator->Configure(_slidesCount);
    if (auto* drag = _dragListener.Get()) {
        drag->_maxX = 0;
        // The strip may travel from the first page's place to the last one's: 3 pages of width 327
        // give -654 to 0. With one page or none both limits are zero and the strip cannot be
        // dragged.
        drag->_minX = -Width() * static_cast<float>(std::max(_slidesCount - 1, 0));
    }
    // An out-of-range start is pulled to the nearest page: with 3 pages, 5 becomes 2 and -1
    // becomes 0. The separate empty case is needed because std::clamp requires its upper bound not
    // to be below the lower one.
    _currentSlideIndex = _slidesCount > 0 ? std::clamp(_settings->StartIndex, 0, _slidesCount - 1) : 0;
    MoveContentToSlideIndex(_currentSlideIndex, false);

    _title.Set(_settings->LocalizedTitle);
    // The title's text is set first because its preferred height depends on it; the Arabic line
    // fixing comes after the height was measured.
    LayoutHeights(_title.PreferredHeight(), viewer, _slidesCount);
    auto* localization = localization::LocalizationControllerBase::Instance();
    if (auto* label = _title.Text.Get(); label && localization && localization->IsArabic())
        localization::LabelTextExt::FixArabicLines(*label, true, label->text());
}

// Callers set _currentSlideIndex to the target beforehand, since OnPageChanged is given that
// field. The callback also fires on the first show and when the strip returns to the page it was
// on, so it does not prove a page change.
void CommonPagedPopupVcBase::MoveContentToSlideIndex(int target, bool animated) {
    if (auto* paginator = _paginator.Get()) paginator->Select(target);
    // With no pages the test is 0 >= -1, so the button shows Done at once and a click closes the
    // popup.
    SetButtonDone(target >= _slidesCount - 1);
    if (_settings && _settings->OnPageChanged) _settings->OnPageChanged(_currentSlideIndex);
    const float end = -static_cast<float>(target) * Width();
    // Two running scrolls would both write the strip's position, so the old one ends before a new
    // one starts or the strip is placed directly.
    if (_scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    _scrollAnimation = {};
    auto* content = _contentRt.Get();
    if (!content) return;
    if (!animated) {
        content->SetAnchoredPosition({end, 0});
        return;
    }
    // Scrolling starts from wherever the strip is now, perhaps between pages after a drag. From
    // -200 to page 1 at width 327 it covers the remaining 127.
    const float start = content->anchoredPosition().x;
    engine::Ref<engine::RectTransform> moved(content);
    _scrollAnimation = engine::Tweens::VirtualFloat(0.0f, 1.0f, ScrollDuration,
                                                    [moved, start, end](float progress) {
                                                        const float t = std::clamp(progress, 0.0f, 1.0f);
                                                        // The strip is looked up again on each update, so a
                                                        // rectangle that is gone is skipped.
                                                        if (auto* rect = moved.Get())
                                                            rect->SetAnchoredPosition({start + (end - start) * t, 0});
                                                    })
                           .SetEase(engine::Ease::OutQuad)
                           .SetUpdate(true)
                           .SetLink(gameObject())
                           .OnComplete([this] { _scrollAnimation = {}; });
}

// Goes one page on. On the last page nothing happens, unless a drag interrupted a scroll: then the
// strip is sent back to the current page, without a sound, so that it does not rest between two
// pages.
void CommonPagedPopupVcBase::Next() {
    if (_currentSlideIndex < _slidesCount - 1) {
        ++_currentSlideIndex;
        if (_settings && _settings->SoundClick) _settings->SoundClick();
        MoveContentToSlideIndex(_currentSlideIndex, true);
    } else if (_isAborted) {
        MoveContentToSlideIndex(_currentSlideIndex, true);
    }
}

// Mirror of Next; on the first page it only finishes an interrupted scroll.
void CommonPagedPopupVcBase::Previous() {
    if (_currentSlideIndex > 0) {
        --_currentSlideIndex;
        if (_settings && _settings->SoundClick) _settings->SoundClick();
        MoveContentToSlideIndex(_currentSlideIndex, true);
    } else if (_isAborted) {
        MoveContentToSlideIndex(_currentSlideIndex, true);
    }
}

void CommonPagedPopupVcBase::SendAction(const char* action) const {
    if (!_settings || !_settings->AnalyticsEventMeta) return;
    EventsCoreAnalytics::ScreenAction(*_settings->AnalyticsEventMeta, ScreenId(), std::string(action),
                                      _settings->Segment, _settings->Additions ? &*_settings->Additions : nullptr);
}

// The index is already the target while a scroll still runs, so a quick second click acts on the
// page being scrolled to. On the last page the click closes the popup through the manager.
void CommonPagedPopupVcBase::OnMainButtonClick() {
    if (_currentSlideIndex >= _slidesCount - 1) {
        SendAction("ok");
        if (_settings && _settings->SoundClick) _settings->SoundClick();
        if (auto* manager = Manager()) manager->Back(nullptr);
        return;
    }
    SendAction("continue");
    Next();
}

void CommonPagedPopupVcBase::OnBackKey() { Previous(); }

void CommonPagedPopupVcBase::OnPaginatorClick(bool isForwardMove) {
    if (isForwardMove) Next();
    else Previous();
}

void CommonPagedPopupVcBase::OnDragStarted() {
    // Read before the kill, because afterwards the tween no longer counts as active.
    _isAborted = _scrollAnimation.IsActive();
    if (_scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    _scrollAnimation = {};
    if (auto* content = _contentRt.Get()) _contentStartPosition = content->anchoredPosition().x;
}

// Only the direction counts, not the distance: a strip released further right goes back a page,
// further left goes on. The step is taken from the index, not from the visible place: a scroll
// from page 0 to 1 caught at -200 and released at -250 goes on to page 2, as the index was already
// 1.
void CommonPagedPopupVcBase::OnDragEnded() {
    auto* content = _contentRt.Get();
    if (content && _contentStartPosition) {
        const float now = content->anchoredPosition().x;
        if (now > *_contentStartPosition) Previous();
        else if (now < *_contentStartPosition) Next();
        else if (_isAborted) MoveContentToSlideIndex(_currentSlideIndex, true);
    }
    // Cleared only now, since Next and Previous read _isAborted. The empty start position makes an
    // end without a start do nothing.
    _contentStartPosition.reset();
    _isAborted = false;
}

void CommonPagedPopupVcBase::ClosingWork() {
    if (auto* slider = _slider.Get()) slider->ClearPages();
    if (_scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
    _scrollAnimation = {};
    if (_settings && _settings->OnClosed) _settings->OnClosed();
}

void CommonTutorialPopupVc::SetupButton(const std::string& next, const std::string& done) {
    if (auto* button = _button.Get())
        button->Setup({{CommonTutorialButtonStates::Next, next}, {CommonTutorialButtonStates::Done, done}});
}

void CommonTutorialPopupVc::SetButtonDone(bool done) {
    if (auto* button = _button.Get())
        button->Set(done ? CommonTutorialButtonStates::Done : CommonTutorialButtonStates::Next);
}

// The page count is passed on although the tutorial scaler ignores it; the reward scaler picks its
// constants by it.
void CommonTutorialPopupVc::LayoutHeights(float title, float viewer, int pages) {
    if (auto* scaler = _scaler.Get()) scaler->ConfigureHeight(title, viewer, pages);
}

void CommonRewardPopupVc::SetupButton(const std::string& next, const std::string& done) {
    if (auto* button = _button.Get())
        button->Setup({{CommonRewardButtonStates::Next, next}, {CommonRewardButtonStates::Done, done}});
}

void CommonRewardPopupVc::SetButtonDone(bool done) {
    if (auto* button = _button.Get())
        button->Set(done ? CommonRewardButtonStates::Done : CommonRewardButtonStates::Next);
}

void CommonRewardPopupVc::LayoutHeights(float title, float viewer, int pages) {
    if (auto* scaler = _scaler.Get()) scaler->ConfigureHeight(title, viewer, pages);
}

}  // namespace events_core
