#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/events_core/Ui/Common/Components/CommonEventsSpinner.hpp"
#include "modules/events_core/Ui/Common/Components/CommonLabelTextFontPair.hpp"
#include "modules/events_core/Ui/Common/Components/CommonMultiTranslateButtonBase.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonAwardSprites.hpp"
#include "modules/events_core/Ui/Common/Popups/CommonPopupSettings.hpp"

namespace events_core {

// One page of a paged popup.
class CommonSliderPageBase : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rt;
    std::uint32_t EventId = 0;
    bool IsDestroyed = false;

    virtual void SetEventId(std::uint32_t eventId) { EventId = eventId; }
    virtual float ShowAndGetHeight() = 0;
    // With the page's own object of the settings (an award id, a counter text).
    virtual float ShowAndGetHeight(const std::any& specificData) {
        (void)specificData;
        return ShowAndGetHeight();
    }
    virtual const std::string& LocalizationKey() const;
    virtual void SetText(const std::string& text, bool fixLinesOrder) { (void)text, (void)fixLinesOrder; }

protected:
    void OnDestroy() override { IsDestroyed = true; }
};

// A page with a description text.
class CommonTextSliderPage : public CommonSliderPageBase {
public:
    std::string _localizationKey;
    CommonLabelTextFontPair _description;
    float _additionalHeight = 0;

    using CommonSliderPageBase::ShowAndGetHeight;
    float ShowAndGetHeight() override;
    const std::string& LocalizationKey() const override { return _localizationKey; }
    void SetText(const std::string& text, bool fixLinesOrder) override;
};

class CommonTutorialSliderPage : public CommonTextSliderPage {};
class CommonRewardSliderPage : public CommonTextSliderPage {};

// A reward page with an award's thumbnail: a spinner while it loads, the no-wifi mark when it
// cannot.
class CommonRewardSliderPageAward : public CommonRewardSliderPage {
public:
    engine::Ref<engine::Image> _awardImage;
    engine::Ref<CommonEventsSpinner> _spinner;
    engine::Vector2 _awardSize{96, 96};
    std::shared_ptr<engine::Sprite> _noWifiSprite;
    engine::Vector2 _noWifiSize{48, 48};
    std::shared_ptr<engine::Sprite> _spinnerSprite;
    engine::Vector2 _spinnerSize{40, 40};
    std::string _colorKeySpinner = "um_ev_core_popup_loader";
    std::string _colorKeyNoWifi = "um_ev_core_popup_no_wifi";
    bool _isShowAward = false;
    bool _isShowPlaceholder = false;
    bool _isShowSkeleton = false;

    using CommonRewardSliderPage::ShowAndGetHeight;
    float ShowAndGetHeight(const std::any& specificData) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Sprite> shownSprite_;
    std::shared_ptr<IEventsAwardSprites> sprites_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A reward page with a counter badge as wide as its text.
class CommonRewardSliderPageCounted : public CommonRewardSliderPage {
public:
    engine::Ref<engine::RectTransform> _counterRoot;
    engine::Ref<engine::Label> _counterText;
    engine::Ref<localization::LocalizedLabelFont> _localizedLabelFont;
    float _minWidth = 38;
    float _offsets = 16;

    using CommonRewardSliderPage::ShowAndGetHeight;
    float ShowAndGetHeight(const std::any& specificData) override;
};

// The strip of pages.
class CommonSliderBase : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _slidesParent;
    std::vector<engine::Ref<CommonSliderPageBase>> Pages;
    float PageWidth = 0;
    float Height = 0;
    int Count = 0;

    int PagesCount() const noexcept { return Count; }
    void PrepareViewer(int count, float pageWidth);
    // Builds every page from the templates with its text and answers the tallest height.
    void ShowPages(const std::vector<ui::WindowTemplate>& pages, const SlideTranslator& translation,
                   std::uint32_t eventId, float pageWidth, const std::vector<std::any>& specificObjects,
                   float& requiredHeight);
    void ClearPages();

protected:
    virtual void ClearPageAction(CommonSliderPageBase* page);
};

class CommonTutorialSlider : public CommonSliderBase {};
class CommonRewardSlider : public CommonSliderBase {};

// The page dots: one active dot walking among the inactive ones, and one button over all of
// them that steps forwards to the last page and then backwards to the first.
class CommonPaginator : public engine::Component {
public:
    base::Event<bool> OnPaginatorClick;

    engine::Ref<engine::Button> _paginatorButton;
    engine::Ref<engine::GameObject> _dotsRoot;
    engine::Ref<engine::Image> _activeDot;
    // The first is the template of the others.
    std::vector<engine::Ref<engine::Image>> _inactiveDots;
    engine::Color _activeColor{1, 1, 1, 1};
    engine::Color _inactiveColor{1, 1, 1, 115.0f / 255.0f};

    void Configure(int count);
    void Select(int index);
    const engine::Color& ActiveColor() const { return _activeColor; }
    void SetActiveColor(engine::Color color);
    const engine::Color& InactiveColor() const { return _inactiveColor; }
    void SetInactiveColor(engine::Color color);
    bool IsForwardMove() const noexcept { return _isForwardMove; }
    int ShownInactiveDots() const;
    // The active dot's place among the dots.
    int ActiveIndex() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _currentCount = 0;
    bool _isForwardMove = true;
    base::ScopedConnection click_;
};

// Notes where a drag of the page strip starts and ends, and moves the strip with the finger.
class CommonDragListener : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    base::Event<> DragStarted;
    base::Event<> DragEnded;
    engine::Ref<engine::RectTransform> _content;
    // The strip moves only between its first and last page.
    float _minX = 0;
    float _maxX = 0;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
};

enum class CommonTutorialButtonStates : std::int32_t { None = 0, Next = 1, Done = 2 };
enum class CommonRewardButtonStates : std::int32_t { None = 0, Next = 1, Done = 2 };

class CommonTutorialPopupButton : public CommonMultiTranslateButtonBase<CommonTutorialButtonStates> {};
class CommonRewardPopupButton : public CommonMultiTranslateButtonBase<CommonRewardButtonStates> {};

}  // namespace events_core
