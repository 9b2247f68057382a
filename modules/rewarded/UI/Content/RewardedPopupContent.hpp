/*
 * Declares what can stand between the popup's title and its buttons. Contents and parts follow one
 * pattern: Setup stores the item and manager and calls ConfigureUi, and GetHeight tells the owner
 * how much room to give. A composite content applies that pattern to its parts and places them
 * itself. The measures are public fields with defaults, often in pairs for centred and bottom
 * popups. Item and manager are borrowed pointers, and neither family deletes them.
 */
#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/rewarded/Settings/RewardedManagerSettings.hpp"

namespace rewarded {

class RewardedManager;

// A part of the built-in content: it sizes itself and says how much room it wants around it.
class RewardedPopupContentPart : public engine::Component {
public:
    // Callers test the result for null before using it, and new code should do the same.
    engine::RectTransform* Rt() const { return engine::RectTransform::Of(transform()); }
    const rewarded::RewardedItem* RewardedItem() const { return rewardedItem_; }
    rewarded::RewardedManager* RewardedManager() const { return rewardedManager_; }

    virtual void Setup(const rewarded::RewardedItem* rewardedItem, rewarded::RewardedManager* rewardedManager);
    virtual void ConfigureUi() = 0;
    virtual float GetHeight() = 0;
    // The composite uses the top offset of the first part and the bottom offset of the last one
    // only; between parts its own Gap applies.
    virtual float GetOffsetTop() { return 0; }
    virtual float GetOffsetBottom() { return 0; }
    virtual void SetRtHeight(float height);

protected:
    // False while no item is set, so the centred measures apply until Setup has run.
    bool IsBottom() const { return rewardedItem_ && rewardedItem_->IsBottomPopup; }

private:
    const rewarded::RewardedItem* rewardedItem_ = nullptr;
    rewarded::RewardedManager* rewardedManager_ = nullptr;
};

// The item's picture, on its counted background, with the reward count in a badge.
class RewardedPopupContentPartSprite : public RewardedPopupContentPart {
public:
    engine::Ref<engine::Image> _icon;
    float _iconPositionYBottomContent = -4.4f;
    float _offset = 32;
    float _offsetsBottomContent = 8;
    engine::Ref<engine::RectTransform> _counterRoot;
    // A second badge for bottom popups; ConfigureUi picks one of the two by IsBottom().
    engine::Ref<engine::RectTransform> _counterRootBottomContent;
    engine::Ref<engine::Image> _countedBackground;
    engine::Ref<engine::Label> _counterText;
    engine::Ref<engine::Label> _counterTextBottomContent;
    engine::Ref<localization::LocalizedLabelFont> _counterLabelFont;
    engine::Ref<localization::LocalizedLabelFont> _counterLabelFontBottomContent;
    float _counterMinWidth = 38;
    float _counterOffsets = 16;
    // Replaces the measured icon height in a centred popup when the item has a counter or a
    // graphic background.
    float _countedHeight = 125;

    void ConfigureUi() override;
    float GetHeight() override;
    float GetOffsetTop() override { return IsBottom() ? _offsetsBottomContent : _offset; }
    float GetOffsetBottom() override { return IsBottom() ? _offsetsBottomContent : _offset; }
};

// The item's description.
class RewardedPopupContentPartText : public RewardedPopupContentPart {
public:
    engine::Ref<engine::Label> _text;
    float _offsetTop = 24;
    float _offsetBottom = 32;
    // Used both above and below the text in a bottom popup, where a centred one has separate top
    // and bottom values.
    float _offsetsBottomContent = 16;

    void ConfigureUi() override;
    float GetHeight() override;
    float GetOffsetTop() override { return IsBottom() ? _offsetsBottomContent : _offsetTop; }
    float GetOffsetBottom() override { return IsBottom() ? _offsetsBottomContent : _offsetBottom; }
};

// What stands between the popup's title and its buttons.
class RewardedPopupContentBase : public engine::Component {
public:
    engine::RectTransform* Rt() const { return engine::RectTransform::Of(transform()); }

    virtual void Setup(const rewarded::RewardedItem* rewardedItem, rewarded::RewardedManager* rewardedManager);
    virtual void ConfigureUi() = 0;
    virtual float GetHeight() = 0;
    // Sets the root's height and a zero width delta, which means full parent width when the rect
    // is stretched across its parent.
    virtual void SetRtHeight(float height);

protected:
    bool IsBottom() const { return _rewardedItem && _rewardedItem->IsBottomPopup; }

    const rewarded::RewardedItem* _rewardedItem = nullptr;
    rewarded::RewardedManager* _rewardedManager = nullptr;
};

// A vertical stack of parts: the offer popup's built-in content.
class RewardedPopupContentComposite : public RewardedPopupContentBase {
public:
    float _innerOffset = 24;
    float _innerOffsetBottomContent = 16;
    std::vector<engine::Ref<RewardedPopupContentPart>> _parts;

    using RewardedPopupContentBase::Setup;
    // The using line above keeps the two-argument Setup visible, which this overload would
    // otherwise hide. Only this one hands the item and manager to the parts; the two-argument form
    // configures the parts already in the list with what they hold.
    virtual void Setup(const rewarded::RewardedItem* rewardedItem, rewarded::RewardedManager* rewardedManager,
                       std::vector<RewardedPopupContentPart*> parts);
    void ConfigureUi() override;
    float GetHeight() override;

private:
    float Gap() const { return IsBottom() ? _innerOffsetBottomContent : _innerOffset; }
};

// The no-ad popup's content: an icon, and in a bottom popup its title under it.
class RewardedPopupContentNoAds : public RewardedPopupContentBase {
public:
    engine::Ref<engine::Label> _text;
    engine::Ref<localization::LocalizedLabelFont> _textFont;
    engine::Ref<engine::RectTransform> _iconContainer;
    float _iconHeight = 70;
    float _minTextHeight = 20;
    float _defaultIconOffsets = 32;
    float _bottomContentIconTopOffset = 38;
    float _bottomContentTextOffsets = 24;
    // This flag, not the item's IsBottomPopup, decides the layout here, so the content can be laid
    // out without an item.
    bool _isBottomPopup = false;

    // Only stores the flag; call it before Setup or ConfigureUi for it to show in the layout.
    void SetIsBottom(bool isBottomPopup) { _isBottomPopup = isBottomPopup; }
    void ConfigureUi() override;
    float GetHeight() override;

private:
    // Written by ConfigureUi and read by GetHeight; stays 0 in a centred popup, where no title is
    // shown.
    float textHeight_ = 0;
};

// Ready-made contents for an item's custom content.
class RewardedPopupContentSprite : public RewardedPopupContentBase {
public:
    engine::Ref<engine::Image> _icon;
    // A fixed height whatever the picture's native size, so a larger sprite does not push the
    // buttons down.
    float _height = 189;

    void ConfigureUi() override;
    float GetHeight() override { return _height; }
};

class RewardedPopupContentSpriteCounted : public RewardedPopupContentSprite {
public:
    engine::Ref<engine::RectTransform> _counterRoot;
    engine::Ref<engine::Label> _counterText;
    engine::Ref<localization::LocalizedLabelFont> _localizedLabelFont;
    // Lower limit for the badge's width, so a one-digit count does not shrink it to a sliver.
    float _minWidth = 38;
    float _offsets = 16;

    void ConfigureUi() override;
};

class RewardedPopupContentText : public RewardedPopupContentBase {
public:
    engine::Ref<engine::Label> _text;
    // Both offsets are 0 by default, which makes the height that of the text alone.
    float _offsetTop = 0;
    float _offsetBottom = 0;

    void ConfigureUi() override;
    float GetHeight() override;
};

// The count a badge shows: the caller's formatted text, else the count mask filled.
std::string RewardedCountText(const RewardedManager* manager);

}  // namespace rewarded
