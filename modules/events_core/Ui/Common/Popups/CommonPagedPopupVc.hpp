/*
 * Declares the paging logic as an abstract base and two concrete popups that differ in settings
 * type, button, scaler and default id. A concrete Open forwards to OpenWith, and the base reaches
 * back into the subclass through the pure virtual hooks for everything that depends on the button
 * or scaler type. The base owns the paging state, so subclasses hold only references to their own
 * parts.
 */
#pragma once

#include <optional>
#include <string>

#include "base/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonEventCorePopupVcBase.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPopupScalers.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonSliderPages.hpp"

namespace events_core {

// The logic the tutorial and reward popups share: pages built at show, a paginator, one
// Next/Done button, drags and the back key stepping between pages. The back key never closes it.
class CommonPagedPopupVcBase : public CommonEventCorePopupVcBase {
public:
    using WindowBases = base::TypeList<CommonEventCorePopupVcBase>;
    static constexpr float ScrollDuration = 0.33f;

    CommonLabelTextFontPair _title;
    // The strip that carries the pages; scrolling changes its anchored x and sets y to 0.
    engine::Ref<engine::RectTransform> _contentRt;
    engine::Ref<CommonSliderBase> _slider;
    // Receives its horizontal limits at each show, from the width and the number of pages.
    engine::Ref<CommonDragListener> _dragListener;
    engine::Ref<CommonPaginator> _paginator;

    std::string ScreenId() const override;
    const std::optional<CommonPagedPopupSettings>& Settings() const noexcept { return _settings; }
    // Zero-based, and already the target page while the strip is still scrolling to it.
    int CurrentSlideIndex() const noexcept { return _currentSlideIndex; }
    int SlidesCount() const noexcept { return _slidesCount; }
    bool IsScrolling() const { return _scrollAnimation.IsActive(); }
    // The page strip's place the current page scrolls to.
    float Width() const;

    void OnMainButtonClick();
    void OnBackKey();
    void OnPaginatorClick(bool isForwardMove);
    void Next();
    void Previous();
    void OnDragStarted();
    void OnDragEnded();

protected:
    // Takes the record by value and keeps it after closing, since ClosingWork still needs OnClosed
    // from it.
    void OpenWith(CommonPagedPopupSettings settings);
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void ShowLogic(ui::Action onComplete) override;
    void ClosingWork() override;

    virtual const char* DefaultScreenId() const = 0;
    // May be null; the popup then opens without a click handler.
    virtual engine::Button* MainButton() const = 0;
    // Called at opening with both labels, before SetButtonDone selects one of them.
    virtual void SetupButton(const std::string& next, const std::string& done) = 0;
    virtual void SetButtonDone(bool done) = 0;
    // Null is allowed: Width() is then 0, which puts all pages at the same place.
    virtual CommonPopupWidthScaler* WidthScaler() const = 0;
    // Gets the title's preferred height, the viewer's height and the page count, once per show.
    virtual void LayoutHeights(float title, float viewer, int pages) = 0;

private:
    void MoveContentToSlideIndex(int target, bool animated);
    void SendAction(const char* action) const;

    std::optional<CommonPagedPopupSettings> _settings;
    int _slidesCount = 0;
    int _currentSlideIndex = 0;
    // True from the start of a drag that interrupted a scroll until that drag ends; it lets Next
    // and Previous re-centre the strip at either end.
    bool _isAborted = false;
    engine::Tween _scrollAnimation;
    // The strip's x when the drag began; empty outside a drag.
    std::optional<float> _contentStartPosition;
    // Each of these handlers captures this, so the connections must not outlive the popup.
    base::ScopedConnection buttonClick_, dragStarted_, dragEnded_, paginatorClick_;
};

// Shows the tutorial variant, whose scaler keeps the same space below the viewer for any page
// count.
class CommonTutorialPopupVc : public CommonPagedPopupVcBase, public virtual ui::IOpen<CommonTutorialPopupSettings> {
public:
    using WindowBases = base::TypeList<CommonPagedPopupVcBase>;
    static constexpr const char* Id = "events_tutorial_common";

    engine::Ref<CommonTutorialPopupButton> _button;
    engine::Ref<CommonTutorialPopupScaler> _scaler;

    void Open(CommonTutorialPopupSettings settings) override { OpenWith(std::move(settings)); }

protected:
    const char* DefaultScreenId() const override { return Id; }
    // The reference is tested first, so a layout without the button component yields null instead
    // of a call through it.
    engine::Button* MainButton() const override { return _button ? _button->Button() : nullptr; }
    void SetupButton(const std::string& next, const std::string& done) override;
    void SetButtonDone(bool done) override;
    CommonPopupWidthScaler* WidthScaler() const override { return _scaler.Get(); }
    void LayoutHeights(float title, float viewer, int pages) override;
};

// Shows the reward variant, which needs less height when a single page leaves the paginator out of
// the layout.
class CommonRewardPopupVc : public CommonPagedPopupVcBase, public virtual ui::IOpen<CommonRewardPopupSettings> {
public:
    using WindowBases = base::TypeList<CommonPagedPopupVcBase>;
    static constexpr const char* Id = "events_reward_common";

    engine::Ref<CommonRewardPopupButton> _button;
    engine::Ref<CommonRewardPopupScaler> _scaler;

    void Open(CommonRewardPopupSettings settings) override { OpenWith(std::move(settings)); }

protected:
    const char* DefaultScreenId() const override { return Id; }
    engine::Button* MainButton() const override { return _button ? _button->Button() : nullptr; }
    void SetupButton(const std::string& next, const std::string& done) override;
    void SetButtonDone(bool done) override;
    CommonPopupWidthScaler* WidthScaler() const override { return _scaler.Get(); }
    void LayoutHeights(float title, float viewer, int pages) override;
};

}  // namespace events_core
