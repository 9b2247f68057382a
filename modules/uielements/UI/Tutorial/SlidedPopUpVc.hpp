/*
 * Drives a paged popup from opening to closing. Open stores the settings, and ShowLogic then
 * builds pages and dots and resets the view to the first page. The button, the back key and the
 * end of a drag all lead to NextPage or PreviousPage, which change the current index and call
 * MoveTo to update the dot, the caption and the strip. Pages stay alive between openings, keyed by
 * id, while the settings are dropped after each hide.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Resources.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/ui/Implementation/AbstractWindowViewController.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"
#include "modules/uielements/UI/Tutorial/SlidedPages.hpp"
#include "modules/uielements/UI/Utils/UiUtils.hpp"

namespace uielements {

// The base of popups that show tutorial pages side by side on a draggable strip, with a row of
// dots and one button that reads Next until the last page, where it reads OK and closes. The back
// key pages back and never closes.
template <class T>
    requires std::derived_from<T, PagesSettings>
class SlidedPopUpVc : public ui::AbstractWindowViewController, public virtual ui::IOpen<T> {
public:
    static constexpr float ScrollDuration = 0.33f;

    engine::Ref<engine::Button> _activeButton;
    engine::Ref<engine::GameObject> _activeButtonNextText;
    engine::Ref<engine::GameObject> _activeButtonOkText;
    engine::Ref<engine::RectTransform> _slidesContentLayoutRectTransform;
    engine::Ref<DragListener> _dragListener;
    engine::Ref<engine::GameObject> _pageActiveDot;
    std::vector<engine::Ref<engine::GameObject>> _notActiveDots;
    // Makes a further dot like the first one under the dots' parent, when there are more pages
    // than authored dots.
    std::function<engine::GameObject*(engine::GameObject* parent)> _notActiveDotFactory;

    // Only stores the settings and calls the hook. The pages are built later, in ShowLogic, which
    // destroys every kept page if it finds no settings.
    void Open(T value) override {
        _uiScreenSettings = std::move(value);
        OnOpen();
    }
    virtual bool IsSettingsValid() const { return _uiScreenSettings.has_value(); }
    // Precondition: settings are present, which holds from Open until AfterHide. Reading an empty
    // optional is undefined behaviour.
    const T& Settings() const { return *_uiScreenSettings; }
    virtual void ClosePopUp() {
        if (Manager()) Manager()->Back(nullptr);
    }

    int CurrentSlideIndex() const noexcept { return _currentSlideIndex; }
    int SlidesCount() const noexcept { return _slidesCount; }
    // ShowLogic rebuilds this list and may destroy pages, so do not keep its pointers across
    // openings.
    const std::vector<engine::RectTransform*>& Slides() const noexcept { return _slides; }
    const engine::Tween& ScrollAnimation() const noexcept { return _scrollAnimation; }
    // Null means either an unknown id or a page whose object is gone.
    engine::RectTransform* PageById(int id) const {
        auto found = _activePages.find(id);
        return found == _activePages.end() ? nullptr : found->second.Get();
    }

    // Drops the settings but leaves _activePages alone, so the next opening can reuse the pages.
    void AfterHide() override {
        ui::AbstractWindowViewController::AfterHide();
        _uiScreenSettings.reset();
    }

protected:
    virtual void OnOpen() {}
    // Called before every change of page and before closing by the button.
    virtual void RequestButtonSound() = 0;
    // 1-based page numbers: the target and the page it came from.
    virtual void SendOnBoardingStep(int stepNumber, int fromPage) = 0;

    void OnSubscribe() override {
        if (_activeButton) _buttonToken = _activeButton->onClick.Connect([this] { OnActiveButtonPressed(); });
        if (_dragListener) {
            _dragStartToken = _dragListener->DragStarted.Connect([this] { OnDragStarted(); });
            _dragEndToken = _dragListener->DragEnded.Connect([this] { OnDragEnded(); });
        }
        if (Manager()) Manager()->SetOnEscape([this] { OnBackButtonPressed(); });
    }

    void OnUnsubscribe() override {
        _buttonToken.Disconnect();
        _dragStartToken.Disconnect();
        _dragEndToken.Disconnect();
    }

    // The order matters: BuildPages sets _slidesCount, which BuildDots and the caption read. The
    // base call comes last so that the popup appears with its first page already in place.
    void ShowLogic(ui::Action onComplete) override {
        BuildPages();
        BuildDots();
        _currentSlideIndex = 0;
        if (_pageActiveDot) _pageActiveDot->SetSiblingIndex(0);
        ShowCaption(_slidesCount <= 1);
        if (_slidesContentLayoutRectTransform) _slidesContentLayoutRectTransform->SetAnchoredPosition({0, 0});
        ui::AbstractWindowViewController::ShowLogic(std::move(onComplete));
    }

    void OnDestroy() override {
        // Completes the tween before it goes, because its completion callback uses this object.
        if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(true);
        ui::AbstractWindowViewController::OnDestroy();
    }

    void OnActiveButtonPressed() {
        if (_currentSlideIndex + 1 < _slidesCount) {
            NextPage();
            return;
        }
        RequestButtonSound();
        ClosePopUp();
    }

    void OnBackButtonPressed() { PreviousPage(); }

    // On the last page the index stays put. If a drag had stopped a running scroll, the strip
    // rests between two pages, so it is sent back to the current one without a sound.
    void NextPage() {
        if (_currentSlideIndex + 1 != _slidesCount) {
            const int from = _currentSlideIndex++;
            RequestButtonSound();
            MoveTo(_currentSlideIndex, from);
        } else if (_isAborted) {
            MoveTo(_currentSlideIndex, _currentSlideIndex);
        }
    }

    // Mirrors NextPage at the other end: on the first page it only brings back a strip whose
    // scroll was interrupted.
    void PreviousPage() {
        if (_currentSlideIndex - 1 >= 0) {
            const int from = _currentSlideIndex--;
            RequestButtonSound();
            MoveTo(_currentSlideIndex, from);
        } else if (_isAborted) {
            MoveTo(_currentSlideIndex, _currentSlideIndex);
        }
    }

    void OnDragStarted() {
        if (_scrollAnimation && _scrollAnimation.IsActive()) {
            // Read before Kill, since a killed tween no longer plays. Kill(false) leaves the strip
            // where the finger caught it instead of jumping to the end.
            _isAborted = _scrollAnimation.IsPlaying();
            _scrollAnimation.Kill(false);
        } else {
            _isAborted = false;
        }
        _scrollAnimation = {};
        if (_slidesContentLayoutRectTransform)
            _slideContentStartPosition = _slidesContentLayoutRectTransform->anchoredPosition();
    }

    void OnDragEnded() {
        if (!_slidesContentLayoutRectTransform) return;
        // Any horizontal move turns the page; there is no threshold.
        const float d = _slidesContentLayoutRectTransform->anchoredPosition().x - _slideContentStartPosition.x;
        // Moving the strip right reveals the page before. For example, a drag from x = -300 to
        // -280 gives d = 20 and pages back, while one to -310 gives -10 and pages on. With d = 0
        // the strip is only sent back if the drag had stopped a scroll.
        if (d > 0) PreviousPage();
        else if (d < 0) NextPage();
        else if (_isAborted) MoveTo(_currentSlideIndex, _currentSlideIndex);
        _slideContentStartPosition = {0, 0};
    }

private:
    // Matches the kept pages against the settings by id. With pages 1, 2 and 3 kept and a list of
    // 2 and 4, page 2 is reused, page 4 is instantiated, and 1 and 3 are destroyed.
    void BuildPages() {
        engine::RectTransform* strip = _slidesContentLayoutRectTransform.Get();
        std::vector<int> leftOver;
        for (const auto& [id, page] : _activePages) leftOver.push_back(id);
        _slides.clear();
        if (_uiScreenSettings && _uiScreenSettings->Pages) {
            for (const auto& entry : _uiScreenSettings->Pages->Pages) {
                auto kept = std::find(leftOver.begin(), leftOver.end(), entry.Id);
                engine::RectTransform* page = nullptr;
                // The left test runs first, so operator[] is reached only for ids already in the
                // map and adds no empty entry.
                if (kept != leftOver.end() && _activePages[entry.Id]) {
                    leftOver.erase(kept);
                    page = _activePages[entry.Id].Get();
                } else {
                    if (kept != leftOver.end()) leftOver.erase(kept);
                    // A page that cannot be built is skipped, so _slides may be shorter than the
                    // list in the settings.
                    if (!strip || !engine::Resources::HasTemplate(entry.Page)) continue;
                    engine::GameObject* object = engine::Resources::Instantiate(entry.Page, strip->gameObject());
                    page = engine::RectTransform::Of(object->transform());
                    if (!page) {
                        // Removed at once, or the useless copy would still count as a child of the
                        // strip below.
                        engine::DestroyImmediate(object);
                        continue;
                    }
                    _activePages[entry.Id] = page;
                }
                _slides.push_back(page);
            }
        }
        // Walks the copied ids rather than the map, because erasing an entry would invalidate a
        // loop standing on it.
        for (int id : leftOver) {
            if (auto page = _activePages[id]) engine::DestroyImmediate(page->gameObject());
            _activePages.erase(id);
        }
        // The strip lays the pages out in the order they are shown in.
        for (std::size_t i = 0; i < _slides.size(); ++i) _slides[i]->SetSiblingIndex(i);
        // Counts the strip's children, not _slides, so the left-over pages have to be destroyed
        // before this line.
        _slidesCount = strip ? static_cast<int>(strip->gameObject()->childCount()) : 0;
    }

    // Shows one inactive dot fewer than there are pages, as the active dot stands for the current
    // one. With 4 pages and 2 inactive dots, one more is made; a later opening with 2 pages shows
    // one and hides two.
    void BuildDots() {
        engine::GameObject* row = _pageActiveDot ? _pageActiveDot->parent() : nullptr;
        if (row) row->SetActive(_slidesCount > 1);
        const int others = std::max(_slidesCount - 1, 0);
        for (int k = 0; k < others; ++k) {
            if (k >= static_cast<int>(_notActiveDots.size())) {
                engine::GameObject* copy = _notActiveDotFactory && row ? _notActiveDotFactory(row) : nullptr;
                // Without a factory, a row or a copy the popup goes on with fewer dots.
                if (!copy) break;
                _notActiveDots.push_back(copy);
            }
            if (_notActiveDots[k]) _notActiveDots[k]->SetActive(true);
        }
        for (std::size_t k = static_cast<std::size_t>(others); k < _notActiveDots.size(); ++k)
            if (_notActiveDots[k]) _notActiveDots[k]->SetActive(false);
    }

    void ShowCaption(bool ok) {
        if (_activeButtonOkText) _activeButtonOkText->SetActive(ok);
        if (_activeButtonNextText) _activeButtonNextText->SetActive(!ok);
    }

    // Brings the view in line with a page index the caller has already set. Dot, caption and step
    // report change at once, and only the strip is animated.
    void MoveTo(int target, int from) {
        if (_pageActiveDot) _pageActiveDot->SetSiblingIndex(static_cast<std::size_t>(std::max(target, 0)));
        ShowCaption(target + 1 == _slidesCount);
        // When the strip returns to the same page, both numbers are equal.
        SendOnBoardingStep(target + 1, from + 1);
        engine::RectTransform* strip = _slidesContentLayoutRectTransform.Get();
        if (!strip) return;
        float offset = 0;
        // Sums the widths of the pages before the target. With pages 300 wide, target 2 gives 600,
        // so the strip ends at x = -600. The second bound keeps the loop inside _slides, since
        // _slidesCount is counted separately.
        for (int i = 0; i < target && i < static_cast<int>(_slides.size()); ++i) offset += _slides[i]->sizeDelta().x;
        const engine::Vector2 end{-offset, 0};
        const engine::Vector2 start = strip->anchoredPosition();
        if (_scrollAnimation && _scrollAnimation.IsActive()) _scrollAnimation.Kill(false);
        // The callback holds a Ref instead of the raw pointer, so it can notice that the strip is
        // gone and do nothing.
        engine::Ref<engine::RectTransform> ref(strip);
        // Unscaled, so paging works while the game's time is stopped.
        _scrollAnimation = engine::Tweens::VirtualFloat(0, 1, ScrollDuration,
                                                        [ref, start, end](float value) {
                                                            if (!ref) return;
                                                            const float t = std::clamp(value, 0.0f, 1.0f);
                                                            ref->SetAnchoredPosition(start + (end - start) * t);
                                                        })
                               .SetEase(engine::Ease::OutQuad)
                               .SetUpdate(true)
                               .OnComplete([this] { _scrollAnimation = {}; });
    }

    // Pages by their Id, kept between openings. BuildPages adds and removes the entries.
    std::map<int, engine::Ref<engine::RectTransform>> _activePages;
    int _currentSlideIndex = 0;
    bool _isAborted = false;
    engine::Tween _scrollAnimation;
    engine::Vector2 _slideContentStartPosition{};
    std::vector<engine::RectTransform*> _slides;
    int _slidesCount = 0;
    std::optional<T> _uiScreenSettings;
    base::ScopedConnection _buttonToken, _dragStartToken, _dragEndToken;
};

}  // namespace uielements
