#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/ui/ZellUI/WindowContracts.hpp"

namespace rewarded {

class RewardedPopupContentBase;

// Sizes the popup's panel to the screen and its content, and places the title, the content and
// the button slots. All sizes are canvas units.
class RewardedUiConfigurator : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rootRectTransform;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    engine::Ref<engine::RectTransform> _innerContentRectTransform;
    float _minBounds = 16;
    float _minBoundsBottom = 5;
    float _maxWidth = 327;
    float _maxWidthBottomContent = 365;
    float _defaultInnerContentOffset = 24;
    float _bottomInnerContentOffset = 35;
    float _spaceBeforeTitle = 32;
    float _minTitleHeight = 28;
    engine::Ref<engine::RectTransform> _titleRectTransform;
    float _spaceBetweenButtons = 10;
    float _buttonSize = 50;
    // From top to bottom: the special button's, the ad button's, the cancel button's.
    std::vector<engine::Ref<engine::RectTransform>> _buttonsRectTransforms;
    float _spaceAfterAll = 16;
    float _spaceAfterAllBottomContent = 30;
    // Optional: a full-screen parent of the panel that shrinks it to the screen's height when
    // the panel would be taller than the screen less its margins (a turned tablet), so that no
    // button is cut off.
    engine::Ref<engine::RectTransform> _fitRectTransform;

    void ConfigureWidth(bool isBottomPopup);
    void ConfigureHeight(RewardedPopupContentBase* content, bool hasSpecial, float preferredTitleHeight,
                         bool isTitleEnabled, bool isBottomPopup);
};

// The dimmed background: it can leave one target rectangle (world units) uncovered.
class RewardedMask : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _topPart;
    engine::Ref<engine::RectTransform> _bottomPart;
    engine::Ref<engine::RectTransform> _maskImagePart;
    engine::Ref<engine::RectTransform> _maskLeftPart;
    engine::Ref<engine::RectTransform> _maskRightPart;
    engine::Ref<engine::RectTransform> _fullRect;

    void UpdateBackground(bool isMaskEnabled, std::optional<engine::Rect> target);
};

// The popup's show and hide: a pop-in when centred, a slide from below when docked at the bottom.
// Tweens run on unscaled time.
class RewardedPopupAnimation : public engine::Component,
                               public virtual ui::IShowAnimation,
                               public virtual ui::IHideAnimation {
public:
    static constexpr float StartScale_ = 0.785f;

    engine::Ref<engine::CanvasGroup> _background;
    engine::Ref<engine::CanvasGroup> _content;
    engine::Ref<engine::RectTransform> _contentRt;
    engine::Ref<engine::RectTransform> _fullRt;
    float _bottomOffsetForBottomContent = 4;
    bool _isBottomPopup = false;

    void SetIsBottom(bool isBottomPopup) { _isBottomPopup = isBottomPopup; }
    void PlayShow(ui::Action showLogic, ui::Action onComplete) override;
    void PlayHide(ui::Action hideLogic, ui::Action onComplete) override;
    // The two curves of the bottom popup.
    static engine::AnimationCurve CurveA();
    static engine::AnimationCurve CurveB();

protected:
    void OnDestroy() override;

private:
    void Stop();
    std::optional<engine::Sequence> sequence_;
};

// Turns its object endlessly about z, one turn per cycle, on unscaled time, while enabled.
class RotationObject : public engine::Component {
public:
    float _cycleTime = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Stop();
    std::optional<engine::Sequence> sequence_;
};

}  // namespace rewarded
