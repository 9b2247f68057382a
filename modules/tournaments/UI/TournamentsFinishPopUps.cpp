/*
 * Drives the popups that end a tournament: simple ones with a single button, and a medals popup
 * that pages through awards. The simple ones share a base that reports, closes and later runs the
 * close action, while each subclass sets its texts before calling the base ShowLogic. The medals
 * popup builds its pages, lays them out as slides and then requests an image per medal; buttons,
 * escape and drags all end in MoveContentToSlideIndex. _currentSlideIndex, _slides and
 * _scrollTween tie these steps together, and spawned pages are kept for the next opening.
 */
#include "modules/tournaments/UI/TournamentsFinishPopUps.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "modules/localization/Extensions/MaskFormat.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/tournaments/TournamentEvent/TournamentEvent.hpp"
#include "modules/tournaments/TournamentsController.hpp"
#include "modules/tournaments/UI/TournamentsUiKit.hpp"

namespace tournaments {

namespace {
using Screen = TournamentsAnalytics::PopupType;
using Act = TournamentsAnalytics::CloseAction;

// An empty key leaves the label as it is, which lets a caller skip a label or fill it by other
// means.
void SetText(engine::Label* label, const std::string& key) {
    if (label && !key.empty()) label->SetText(TournamentsUiKit::Text(key));
}
}  // namespace

// ---- one-button popups -----------------------------------------------------------------------

void FinishPopUpBase::Open(TournamentUISettings value) {
    Settings = std::move(value);
    if (IsSettingsValid())
        TournamentsUiKit::Screen(Settings->Tournament.get(), AnalyticsPopUpType(), Settings->Placement);
}

void FinishPopUpBase::ShowLogic(ui::Action onComplete) {
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
    // Sorting needs only the settings, not a tournament, so the check here is weaker than
    // IsSettingsValid.
    if (Settings) TournamentsUiKit::ApplySorting(gameObject(), Settings->OverrideSorting, Settings->SortingOrder);
}

void FinishPopUpBase::OnSubscribe() {
    if (auto* button = _actionButton.Get()) click_ = button->onClick.Connect([this] { OnButtonPressed(); });
    if (Manager()) Manager()->SetOnEscape([this] { OnButtonPressed(); });
}

void FinishPopUpBase::OnUnsubscribe() { click_.Disconnect(); }

// Without a tournament the report is skipped, but the popup still closes. The report precedes Back
// because AfterHide empties the settings.
void FinishPopUpBase::OnButtonPressed() {
    if (IsSettingsValid()) TournamentsUiKit::Action(Settings->Tournament.get(), AnalyticsPopUpType(), Act::ok);
    TournamentsUiKit::Click();
    if (Manager()) Manager()->Back(nullptr);
}

void FinishPopUpBase::AfterHide() {
    ui::AbstractWindowViewController::AfterHide();
    // OnClose is copied out before the reset destroys the settings that own it. An empty action
    // schedules nothing.
    std::function<void()> onClose = Settings ? Settings->OnClose : nullptr;
    Settings.reset();
    if (onClose) TournamentsUiKit::RunNextFrame(std::move(onClose));
}

void FinishPopUpBase::SetTexts(const std::string& title, const std::string& description, const std::string& button) {
    SetText(_title.Get(), title);
    SetText(_description.Get(), description);
    SetText(_buttonText.Get(), button);
}

void TournamentsCalibrationFinishedPopUpVc::ShowLogic(ui::Action onComplete) {
    auto* root = TournamentsController::Instance();
    const std::string key = root ? root->Settings().CalibrationFinishKey() : std::string();
    // The description key is passed empty because that text needs its mask filled, which SetTexts
    // does not do; it is set separately below. With no controller the key stays empty and the
    // label keeps its text.
    SetTexts("tournaments_calibration_finish_title", {}, "tournaments_ok");
    if (auto* label = _description.Get(); label && !key.empty()) {
        // "{0}" takes the points the calibration games brought.
        const std::string points = Settings && Settings->Tournament
                                       ? std::to_string(Settings->Tournament->LocalTotalScore())
                                       : std::string("0");
        label->SetText(localization::FillMask(TournamentsUiKit::Text(key), points));
    }
    FinishPopUpBase::ShowLogic(std::move(onComplete));
}

void TournamentsNextTimePopUpVc::ShowLogic(ui::Action onComplete) {
    SetTexts("tournaments_next_time_title", "tournaments_next_time_description", "tournaments_ok");
    FinishPopUpBase::ShowLogic(std::move(onComplete));
}

// ---- award pages -----------------------------------------------------------------------------

void TournamentsAwardPageBaseView::SetAwardState(bool isEnabled) {
    if (auto* image = _awardImage.Get()) image->gameObject()->SetActive(isEnabled);
}

// The loader and the award are always in opposite states. SetAwardState is virtual, so on an
// avatar page this switches the avatar content instead of the image object.
void TournamentsAwardPageBaseView::SetLoaderState(bool isEnabled) {
    if (auto* loader = _loader.Get()) loader->SetActive(isEnabled);
    if (auto* stars = _starsContainer.Get()) stars->SetActive(!isEnabled);
    SetAwardState(!isEnabled);
}

std::shared_ptr<engine::Sprite> TournamentsAwardPageBaseView::ImageSprite() const {
    return _awardImage ? _awardImage->sprite() : nullptr;
}

// The hook also runs for a null sprite, so clearing the image on hide turns the avatar's frame off
// as well.
void TournamentsAwardPageBaseView::SetImageSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (auto* image = _awardImage.Get()) image->SetSprite(sprite);
    OnAvatarSet(sprite);
}

void TournamentsAwardPageAvatarView::OnAvatarSet(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* frame = _frame.Get()) frame->SetEnabled(sprite != nullptr);
}

void TournamentsAwardPageAvatarView::SetAwardState(bool isEnabled) {
    if (auto* content = _avatarContent.Get()) content->SetActive(isEnabled);
}

// ---- medals popup ----------------------------------------------------------------------------

void TournamentsFinishedWithMedals::Open(TournamentMedalsPopUpSettings value) {
    // The callbacks are read before `value` is moved from. Settings that bring none leave the
    // callbacks from before in place.
    if (value.LoadMedal) _loadMedal = value.LoadMedal;
    if (value.UnloadMedal) _unloadMedal = value.UnloadMedal;
    _settings = std::move(value);
    if (IsValid()) TournamentsUiKit::Screen(_settings->Tournament.get(), Screen::tr_event_reward, _settings->Placement);
}

void TournamentsFinishedWithMedals::OnSubscribe() {
    if (auto* button = _mainButton.Get())
        connections_.push_back(button->onClick.Connect([this] { OnMainButtonPressed(); }));
    if (auto* drag = _dragListener.Get()) {
        connections_.push_back(drag->DragStarted.Connect([this] { OnDragStarted(); }));
        connections_.push_back(drag->DragEnded.Connect([this] { OnDragEnded(); }));
    }
    // Escape steps back one slide and does not close the popup; on the first slide it does
    // nothing, unless a drag had interrupted a slide movement.
    if (Manager()) Manager()->SetOnEscape([this] { MoveToPreviousSlide(); });
}

void TournamentsFinishedWithMedals::OnUnsubscribe() { connections_.clear(); }

// Brings the spawned pages in line with the settings' list. `kept` starts with every existing
// index and loses each one the list still covers, so what remains at the end is surplus. With
// pages 0, 1 and 2 alive and a list of two, 0 and 1 are reused and 2 is destroyed.
void TournamentsFinishedWithMedals::SpawnPages() {
    auto* content = _slideContent.Get();
    std::vector<int> kept;
    for (const auto& [index, page] : _activePages) kept.push_back(index);
    const std::vector<std::string> pages = _settings ? _settings->Pages : std::vector<std::string>{};
    for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
        auto reused = std::find(kept.begin(), kept.end(), i);
        if (reused != kept.end() && _activePages[i]) {
            kept.erase(reused);
            continue;
        }
        // The entry exists but its page is gone. Taking the index out of `kept` stops the last
        // loop from destroying the page spawned in its place.
        if (reused != kept.end()) kept.erase(reused);
        const std::string& name = pages[static_cast<std::size_t>(i)];
        if (!content || !engine::Resources::HasTemplate(name)) continue;
        engine::GameObject* object = engine::Resources::Instantiate(name, content->gameObject());
        // A page has to have a RectTransform to be laid out as a slide, so an object without one
        // is removed at once.
        if (auto* rect = engine::RectTransform::Of(object->transform())) _activePages[i] = rect;
        else engine::DestroyImmediate(object);
    }
    for (int index : kept) {
        if (auto page = _activePages[index]) engine::DestroyImmediate(page->gameObject());
        _activePages.erase(index);
    }
}

void TournamentsFinishedWithMedals::ConfigureSlides() {
    // _slides holds bare pointers into _activePages, so it is rebuilt at each show, after
    // SpawnPages has created and destroyed pages. The map is ordered by index, which gives the
    // slides their order: three pages 600 wide land at x 0, 600 and 1200.
    _slides.clear();
    float x = 0;
    for (auto& [index, page] : _activePages)
        if (auto* rect = page.Get()) {
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
            x += rect->sizeDelta().x;
            _slides.push_back(rect);
        }
    _slidesCount = static_cast<int>(_slides.size());
    engine::GameObject* row = _activeDot ? _activeDot->parent() : nullptr;
    if (row) row->SetActive(_slidesCount > 1);
    // The active dot stands for one slide, so three slides need two inactive dots. The lower bound
    // of 0 matters with no slides: -1 would become a huge size_t below, and dots from an earlier
    // opening would stay on.
    const int others = std::max(0, _slidesCount - 1);
    for (int k = 0; k < others; ++k) {
        // Dots are created only when earlier openings left too few. Without a factory or a row the
        // loop stops, so the index below stays within the vector.
        if (k >= static_cast<int>(_inactiveDots.size())) {
            engine::GameObject* copy = _dotFactory && row ? _dotFactory(row) : nullptr;
            if (!copy) break;
            _inactiveDots.emplace_back(copy);
        }
        if (auto* dot = _inactiveDots[static_cast<std::size_t>(k)].Get()) dot->SetActive(true);
    }
    // Surplus dots are switched off, not destroyed, so a later opening with more pages can use
    // them again.
    for (std::size_t k = static_cast<std::size_t>(others); k < _inactiveDots.size(); ++k)
        if (auto* dot = _inactiveDots[k].Get()) dot->SetActive(false);
    _currentSlideIndex = 0;
    if (auto* dot = _activeDot.Get()) dot->SetSiblingIndex(0);
    if (auto* content = _slideContent.Get()) content->SetAnchoredPosition({0, 0});
}

// Reads _settings without a check, so it may run only after IsValid, and after ConfigureSlides has
// filled _slides. `k` advances for each slide, even one without a view, so the keys of _pageViews
// are slide indices.
void TournamentsFinishedWithMedals::FillPages() {
    _pageViews.clear();
    int k = 0;
    for (auto* slide : _slides) {
        auto* page = slide->gameObject()->GetComponent<TournamentsAwardPageBaseView>();
        if (page && k < _settings->GetAwardsCount()) {
            _pageViews[k] = page;
            // The loader goes on before the request, so a callback that answers at once can switch
            // it off and is not overruled afterwards.
            page->SetLoaderState(true);
            page->AwardId = _settings->Medals[static_cast<std::size_t>(k)];
            if (_loadMedal) {
                engine::Ref<TournamentsAwardPageBaseView> ref(page);
                engine::Ref<TournamentsFinishedWithMedals> self(this);
                // The answer can come after the popup or the page is gone, hence the two Refs.
                // `unload` is captured by value so that the image can be handed back even then. A
                // null sprite leaves the loader showing.
                _loadMedal(page->AwardId, [ref, self, unload = _unloadMedal](std::shared_ptr<engine::Sprite> sprite) {
                    if (!sprite) return;
                    if (!ref || !self || !self->IsShown()) {
                        // An image for a popup that has hidden goes straight back.
                        if (unload) unload(sprite);
                        return;
                    }
                    ref->SetImageSprite(std::move(sprite));
                    ref->SetLoaderState(false);
                });
            }
        }
        ++k;
    }
    if (auto* scroll = _scrollArea.Get()) scroll->SetHorizontal(_pageViews.size() > 1);
}

// Runs at show and after each slide change because the button text depends on the position: with
// three slides, index 2 gives the "ok" text and 0 and 1 give "next".
void TournamentsFinishedWithMedals::ConfigureTexts() {
    SetText(_title.Get(), "tournaments_finished_title");
    SetText(_description.Get(), "tournaments_finished_description");
    SetText(_mainButtonText.Get(),
            _currentSlideIndex + 1 == _slidesCount ? "tournaments_finished_btn_ok" : "tournaments_finished_btn_next");
}

// The order matters: ConfigureSlides needs the spawned pages, and FillPages needs the slides.
// Settings that are not valid still get the layout, but no images are requested and no texts set.
void TournamentsFinishedWithMedals::ShowLogic(ui::Action onComplete) {
    SpawnPages();
    ConfigureSlides();
    ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
    if (_settings) TournamentsUiKit::ApplySorting(gameObject(), _settings->OverrideSorting, _settings->SortingOrder);
    if (!IsValid()) return;
    FillPages();
    ConfigureTexts();
}

void TournamentsFinishedWithMedals::AfterHide() {
    // Copied before the reset below, which destroys the settings and the action with them.
    std::function<void()> onClose = _settings ? _settings->OnClose : nullptr;
    ui::AbstractWindowViewController::AfterHide();
    _settings.reset();
    // Images are handed back and cleared from their pages, but the page objects stay in
    // _activePages, where SpawnPages finds them at the next opening.
    for (auto& [index, page] : _pageViews)
        if (page && page->ImageSprite()) {
            if (_unloadMedal) _unloadMedal(page->ImageSprite());
            page->SetImageSprite(nullptr);
        }
    _pageViews.clear();
    if (onClose) TournamentsUiKit::RunNextFrame(std::move(onClose));
}

void TournamentsFinishedWithMedals::OnDestroy() {
    connections_.clear();
    // The tween's completion handler captures a bare `this`, so a running tween is ended before
    // the base class tears the popup down.
    if (_scrollTween && _scrollTween.IsActive()) _scrollTween.Kill(true);
    ui::AbstractWindowViewController::OnDestroy();
}

// The index moves as soon as a slide change starts, so presses do not wait for the animation: from
// the first of three slides, two quick presses reach the last and a third one collects.
void TournamentsFinishedWithMedals::OnMainButtonPressed() {
    if (_currentSlideIndex + 1 != _slidesCount) {
        MoveToNextSlide();
        return;
    }
    TournamentsUiKit::Click();
    if (IsValid()) TournamentsUiKit::Action(_settings->Tournament.get(), Screen::tr_event_reward, Act::collect);
    if (Manager()) Manager()->Back(nullptr);
}

void TournamentsFinishedWithMedals::MoveToNextSlide() {
    if (_currentSlideIndex + 1 < _slidesCount) {
        // The index changes before the move because MoveContentToSlideIndex refreshes the button
        // text from it; `from` keeps the old value for the report.
        const int from = _currentSlideIndex++;
        TournamentsUiKit::Click();
        MoveContentToSlideIndex(_currentSlideIndex, from);
    } else if (_isAborted) {
        // There is no further slide, but the drag stopped a running movement, so the content may
        // rest between two slides and is brought back to the current one.
        MoveContentToSlideIndex(_currentSlideIndex, _currentSlideIndex);
    }
}

void TournamentsFinishedWithMedals::MoveToPreviousSlide() {
    if (_currentSlideIndex - 1 >= 0) {
        const int from = _currentSlideIndex--;
        TournamentsUiKit::Click();
        MoveContentToSlideIndex(_currentSlideIndex, from);
    } else if (_isAborted) {
        MoveContentToSlideIndex(_currentSlideIndex, _currentSlideIndex);
    }
}

void TournamentsFinishedWithMedals::OnDragStarted() {
    if (_scrollTween) {
        // Records whether the drag cut off a running movement. That has to be read before the
        // kill, as the tween is no longer active afterwards.
        _isAborted = _scrollTween.IsActive() && _scrollTween.IsPlaying();
        if (_scrollTween.IsActive()) _scrollTween.Kill(false);
        _scrollTween = {};
    } else {
        _isAborted = false;
    }
    // Read after the tween has been stopped, so OnDragEnded measures only what the drag itself
    // moved.
    if (auto* content = _slideContent.Get()) _dragStart = content->anchoredPosition();
}

void TournamentsFinishedWithMedals::OnDragEnded() {
    auto* content = _slideContent.Get();
    if (!content) return;
    const float x = content->anchoredPosition().x;
    // Later slides lie at more negative x, so content pulled left means next: from -600 to -650
    // goes forward. There is no minimum distance. A drag that ends where it began moves nothing,
    // unless it had interrupted a movement.
    if (x > _dragStart.x) MoveToPreviousSlide();
    else if (x < _dragStart.x) MoveToNextSlide();
    else if (_isAborted) MoveContentToSlideIndex(_currentSlideIndex, _currentSlideIndex);
    _dragStart = {0, 0};
}

void TournamentsFinishedWithMedals::MoveContentToSlideIndex(int target, int from) {
    // Placing the active dot at the target's sibling index pushes the inactive dots around it, so
    // the row shows the position without recolouring any dot.
    if (auto* dot = _activeDot.Get()) dot->SetSiblingIndex(static_cast<std::size_t>(std::max(0, target)));
    // Returning to the same slide is not reported. The step is the slide being left, counted from
    // 1: going from index 0 to 1 reports step 1 as a continue.
    if (target != from && IsValid())
        TournamentsAnalytics::TournamentScreenActionWithStep(_settings->Tournament->Name(), Screen::tr_event_reward,
                                                             from < target ? Act::continue_ : Act::back, from + 1);
    if (auto* content = _slideContent.Get()) {
        // The offset adds up the widths of the slides before the target, matching the layout in
        // ConfigureSlides. With slides 600 wide, target 2 gives 1200 and the content ends at x
        // -1200.
        float offset = 0;
        for (int i = 0; i < target && i < static_cast<int>(_slides.size()); ++i)
            offset += _slides[static_cast<std::size_t>(i)]->sizeDelta().x;
        const engine::Vector2 start = content->anchoredPosition(), end{-offset, 0};
        // The previous tween is killed first, so two of them never write the same position. The
        // new one starts from wherever the content is now, which avoids a jump after an
        // interruption.
        if (_scrollTween && _scrollTween.IsActive()) _scrollTween.Kill(false);
        engine::Ref<engine::RectTransform> ref(content);
        _scrollTween = engine::Tweens::VirtualFloat(
                           0, 1, SlideSeconds,
                           [ref, start, end](float v) {
                               if (ref) ref->SetAnchoredPosition(start + (end - start) * std::clamp(v, 0.0f, 1.0f));
                           })
                           .SetEase(engine::Ease::OutQuad)
                           .SetUpdate(true)
                           .SetLink(gameObject())
                           .OnComplete([this] { _scrollTween = {}; });
    }
    // Also needed when the content is missing, since the index has already changed and the button
    // text must follow it.
    ConfigureTexts();
}

}  // namespace tournaments
