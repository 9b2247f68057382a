/*
 * Fills the area between the popup's title and its buttons and works out how tall it is. Setup
 * stores the item and manager and calls ConfigureUi, which puts text and sprites into the widgets
 * and then, in the contents, sizes the root from GetHeight. That order matters, because many
 * heights are measured from what the widgets currently hold. The composite does the same for a
 * list of parts and stacks them from top to bottom.
 */
#include "modules/rewarded/UI/Content/RewardedPopupContent.hpp"

#include <algorithm>

#include "modules/localization/Arabic/ArabicFixer.hpp"
#include "modules/rewarded/Manager/RewardedManager.hpp"
#include "modules/rewarded/UI/RewardedSprites.hpp"

namespace rewarded {

namespace {

// Changes the height only and keeps x, so a horizontal position set elsewhere survives.
void SetY(engine::RectTransform* rect, float y) {
    if (!rect) return;
    const engine::Vector2 position = rect->anchoredPosition();
    rect->SetAnchoredPosition({position.x, y});
}

void SetWidth(engine::RectTransform* rect, float width) {
    if (rect) rect->SetSizeDelta({width, rect->sizeDelta().y});
}

// A free function that the content classes call by its bare name; a member called Show added to
// one of them would hide it there.
void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// Applies the label's per-language font at once (its own Start would wait a frame).
void ApplyFont(localization::LocalizedLabelFont* font) {
    if (font) font->Start();
}

// The picture at its own size.
void ShowSprite(engine::Image* icon, const RewardedItem* item) {
    if (!icon) return;
    // Without an item the old picture is cleared, so a reused icon does not keep the previous
    // reward.
    icon->SetSprite(item ? RewardedSprites::Find(item->Sprite) : nullptr);
    if (icon->sprite()) icon->SetNativeSize();
}

float SpriteHeight(const engine::Image* icon) {
    // An icon without a sprite counts as 0, whatever size its rect still has. The rect is
    // measured, so ShowSprite must have run first to give it the native size.
    if (!icon || !icon->sprite()) return 0;
    const auto* rect = engine::RectTransform::Of(icon->transform());
    return rect ? rect->rect().height : 0;
}

std::string DescriptionText(const RewardedItem* item) {
    return item ? RewardedManager::GetTextLocalized(item->DescriptionLocalizationKey) : std::string();
}

}  // namespace

std::string RewardedCountText(const RewardedManager* manager) {
    // Without a manager there is no count to show, so the text is empty.
    if (!manager) return {};
    if (manager->UseCountRewardsFormatted()) return manager->CountRewardsFormatted();
    return RewardedManager::GetTextLocalized(RewardedLocalizationKeys::rewarded_rewards_count_mask,
                                             manager->CountRewards());
}

// ---- parts -----------------------------------------------------------------------------------

void RewardedPopupContentPart::Setup(const rewarded::RewardedItem* rewardedItem,
                                     rewarded::RewardedManager* rewardedManager) {
    rewardedItem_ = rewardedItem;
    rewardedManager_ = rewardedManager;
    // Comes last because ConfigureUi reads the item and manager back through the accessors.
    ConfigureUi();
}

void RewardedPopupContentPart::SetRtHeight(float height) {
    if (auto* rect = Rt()) rect->SetSizeDelta({0, height});
}

void RewardedPopupContentPartSprite::ConfigureUi() {
    const rewarded::RewardedItem* item = RewardedItem();
    const bool bottom = IsBottom();
    const bool withCounter = item && item->WithCounter;
    // A counter brings the background with it only in a centred popup. With WithCounter set and
    // ShowGraphicBackground unset, a centred popup shows it and a bottom popup does not.
    if (_countedBackground)
        _countedBackground->gameObject()->SetActive(item && (item->ShowGraphicBackground || (withCounter && !bottom)));
    // Both badges are hidden first and at most one is shown again, so a second setup with another
    // item or popup kind leaves no stale badge behind.
    Show(_counterRoot.Get(), false);
    Show(_counterRootBottomContent.Get(), false);
    engine::RectTransform* root = bottom ? _counterRootBottomContent.Get() : _counterRoot.Get();
    engine::Label* label = bottom ? _counterTextBottomContent.Get() : _counterText.Get();
    if (withCounter && root) {
        root->gameObject()->SetActive(true);
        if (label) label->SetText(RewardedCountText(RewardedManager()));
    }
    // Must precede the width calculation below, since the preferred width depends on the font.
    ApplyFont(bottom ? _counterLabelFontBottomContent.Get() : _counterLabelFont.Get());
    // The badge grows with its text but keeps a minimum. With the defaults 38 and 16, a text 30
    // wide gives 46, and one 10 wide gives 26, which is raised to 38. The bottom popup's badge
    // keeps its own width.
    if (!bottom && _counterRoot && _counterText)
        SetWidth(_counterRoot.Get(), std::max(_counterMinWidth, _counterText->preferredWidth() + _counterOffsets));
    ShowSprite(_icon.Get(), item);
    if (bottom && _icon) SetY(engine::RectTransform::Of(_icon->transform()), _iconPositionYBottomContent);
}

float RewardedPopupContentPartSprite::GetHeight() {
    const rewarded::RewardedItem* item = RewardedItem();
    // A centred part with a background or a counter takes the fixed _countedHeight, since the
    // background frames the icon. In the other cases the icon's own height counts, which is 0
    // without a sprite.
    const bool plain = !item || (!item->ShowGraphicBackground && !item->WithCounter);
    if (IsBottom() || plain) return SpriteHeight(_icon.Get());
    return _countedHeight;
}

void RewardedPopupContentPartText::ConfigureUi() {
    if (!_text) return;
    const std::string text = DescriptionText(RewardedItem());
    _text->SetText(text);
    localization::LabelTextExt::FixArabicLines(*_text, RewardedManager::IsArabic(), text);
}

float RewardedPopupContentPartText::GetHeight() {
    if (!_text) return 0;
    // Wrapped at the width the part will have: the composite spans its parent.
    const auto* rect = Rt();
    const float width = rect ? rect->rect().width : 0;
    // Measures the text now in the label, so the result is right only after ConfigureUi has set
    // it.
    return _text->GetPreferredValues(width, 0).y;
}

// ---- contents --------------------------------------------------------------------------------

void RewardedPopupContentBase::Setup(const rewarded::RewardedItem* rewardedItem,
                                     rewarded::RewardedManager* rewardedManager) {
    _rewardedItem = rewardedItem;
    _rewardedManager = rewardedManager;
    ConfigureUi();
}

void RewardedPopupContentBase::SetRtHeight(float height) {
    if (auto* rect = Rt()) rect->SetSizeDelta({0, height});
}

void RewardedPopupContentComposite::Setup(const rewarded::RewardedItem* rewardedItem,
                                          rewarded::RewardedManager* rewardedManager,
                                          std::vector<RewardedPopupContentPart*> parts) {
    _parts.clear();
    // Null entries are kept in the list; each loop over _parts skips them.
    for (RewardedPopupContentPart* part : parts) _parts.emplace_back(part);
    for (const auto& part : _parts)
        if (part) part->Setup(rewardedItem, rewardedManager);
    // Runs after the parts have their item, because it ends in ConfigureUi, which measures them.
    // That call configures each part a second time, so a part's ConfigureUi must give the same
    // result when repeated.
    RewardedPopupContentBase::Setup(rewardedItem, rewardedManager);
}

void RewardedPopupContentComposite::ConfigureUi() {
    // Parts are filled before anything is measured, as their heights come from their text and
    // sprites.
    for (const auto& part : _parts)
        if (part) part->ConfigureUi();
    SetRtHeight(GetHeight());
    float y = 0;
    bool first = true;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        RewardedPopupContentPart* part = _parts[i].Get();
        if (!part) continue;
        if (first) y += part->GetOffsetTop();
        first = false;
        if (auto* rect = part->Rt()) {
            rect->SetAnchorMin({0, 1});
            rect->SetAnchorMax({1, 1});
            rect->SetPivot({0.5f, 1});
            // Measured after the anchors are set, because a text part wraps at the width of its
            // rect.
            const float height = part->GetHeight();
            rect->SetSizeDelta({0, height});
            // y counts downwards from the top edge, while anchored positions grow upwards, hence
            // the minus sign.
            rect->SetAnchoredPosition({0, -y});
        }
        y += part->GetHeight() + (i + 1 == _parts.size() ? part->GetOffsetBottom() : Gap());
    }
}

// Adds up the same offsets, heights and gaps as the loop in ConfigureUi, so the two must change
// together. With default offsets in a centred popup, a 125 tall sprite part over a 40 tall text
// part gives 32 + 125 + 24 + 40 + 32 = 253, and the text starts at 181. An empty list gives 0.
float RewardedPopupContentComposite::GetHeight() {
    float height = 0;
    bool first = true;
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        RewardedPopupContentPart* part = _parts[i].Get();
        if (!part) continue;
        if (first) height += part->GetOffsetTop();
        first = false;
        height += part->GetHeight() + (i + 1 == _parts.size() ? part->GetOffsetBottom() : Gap());
    }
    return height;
}

void RewardedPopupContentNoAds::ConfigureUi() {
    Show(_text.Get(), _isBottomPopup);
    // Cleared first so that a bottom popup without a label does not count the text height of an
    // earlier setup.
    textHeight_ = 0;
    if (_isBottomPopup) {
        SetY(_iconContainer.Get(), -_bottomContentIconTopOffset);
        ApplyFont(_textFont.Get());
        if (_text) {
            const std::string text = RewardedManager::GetTextLocalized(RewardedLocalizationKeys::noads_title);
            _text->SetText(text);
            localization::LabelTextExt::FixArabicLines(*_text, RewardedManager::IsArabic(), text);
            auto* rect = engine::RectTransform::Of(_text->transform());
            SetY(rect, _bottomContentTextOffsets);
            const float width = rect ? rect->rect().width : 0;
            // A short text still takes _minTextHeight: with the default 20, a measured 14 becomes
            // 20. The value is kept because GetHeight adds it without measuring again.
            textHeight_ = std::max(_minTextHeight, _text->GetPreferredValues(width, 0).y);
            if (rect) rect->SetSizeDelta({rect->sizeDelta().x, textHeight_});
        }
    } else {
        SetY(_iconContainer.Get(), -_defaultIconOffsets);
    }
    SetRtHeight(GetHeight());
}

// With the defaults a centred popup gives 70 + 2 * 32 = 134. A bottom popup whose text has the
// minimum height gives 70 + 38 + 20 + 2 * 24 = 176. The bottom case relies on ConfigureUi having
// stored textHeight_.
float RewardedPopupContentNoAds::GetHeight() {
    if (!_isBottomPopup) return _iconHeight + 2 * _defaultIconOffsets;
    return _iconHeight + _bottomContentIconTopOffset + textHeight_ + 2 * _bottomContentTextOffsets;
}

void RewardedPopupContentSprite::ConfigureUi() {
    ShowSprite(_icon.Get(), _rewardedItem);
    SetRtHeight(GetHeight());
}

void RewardedPopupContentSpriteCounted::ConfigureUi() {
    if (_counterText)
        _counterText->SetText(
            RewardedManager::GetTextLocalized(RewardedLocalizationKeys::rewarded_rewards_count_mask,
                                              _rewardedManager ? _rewardedManager->CountRewards() : 0));
    // The font goes on before the badge is measured, or the width would fit the old font.
    ApplyFont(_localizedLabelFont.Get());
    if (_counterRoot && _counterText)
        SetWidth(_counterRoot.Get(), std::max(_minWidth, _counterText->preferredWidth() + _offsets));
    // The base fills the icon and sets the root's height, which the badge does not affect.
    RewardedPopupContentSprite::ConfigureUi();
}

void RewardedPopupContentText::ConfigureUi() {
    if (_text) {
        const std::string text = DescriptionText(_rewardedItem);
        _text->SetText(text);
        localization::LabelTextExt::FixArabicLines(*_text, RewardedManager::IsArabic(), text);
    }
    // Follows the text change, since GetHeight measures the label's current text.
    SetRtHeight(GetHeight());
}

float RewardedPopupContentText::GetHeight() {
    if (!_text) return _offsetTop + _offsetBottom;
    const auto* rect = Rt();
    return _text->GetPreferredValues(rect ? rect->rect().width : 0, 0).y + _offsetTop + _offsetBottom;
}

}  // namespace rewarded
