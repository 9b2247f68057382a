/*
 * Splits the screen's height between fixed parts and flexible gaps, then writes the results to the
 * wired rectangles. Each layout first finds the card side, subtracts all fixed heights, and
 * divides what remains into shares of one unit `u`. Init and the root rectangle must come before
 * Configure, and CardSize is 0 until a layout has run.
 */
#include "modules/events_postcard/ui/PostcardScreenDynamicConfigurator.hpp"

#include <algorithm>
#include <cmath>

#include "modules/core/Screen/ScreenUtils.hpp"

namespace events_postcard {

void PostcardScreenDynamicConfigurator::Init(
    const PostcardEventScreenDynamicConfiguratorSettings& configuratorSettings) {
    _configuratorSettings = configuratorSettings;
}

void PostcardScreenDynamicConfigurator::SetAvatarBadgeRoot(engine::RectTransform* root) {
    _avatarBadgeRoot = root;
    _avatarBadgeRootIsSet = root != nullptr;
}

void PostcardScreenDynamicConfigurator::Configure() {
    if (!_root) return;
    if (core::ScreenUtils::IsTablet()) ConfigureTablet();
    else ConfigurePhone();
}

void PostcardScreenDynamicConfigurator::SetY(engine::RectTransform* rect, float y) {
    // Only y changes; the horizontal position stays as the template set it.
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void PostcardScreenDynamicConfigurator::ConfigurePhone() {
    const auto& s = _configuratorSettings;
    const engine::Rect size = _root->rect();
    const float H = size.height, W = size.width;
    // A width of 360 with the default offset of 20 gives a card side of 320.
    CardSize_ = W - 2 * s.PhoneConstCardXOffset;
    if (_cardsRoot) _cardsRoot->SetSizeDelta({0, CardSize_});
    // Halves go to the even neighbour, as the layout has always rounded them.
    const float shift = std::nearbyint(H * s.PhoneDynamicBottomShiftPercent);
    // With the defaults, 360 by 640 gives a shift of 32 and fixed parts of 526, so 82 is free.
    float free =
        H - shift -
        (s.PhoneConstTopOffset + s.PhoneConstCardHeader + s.PhoneConstPaginator + s.PhoneConstButton + CardSize_);
    // The gap between cards and paginator takes up to 24 first, here leaving 58. A free height
    // under that cap, even a negative one, ends as 0, so the other gaps close instead of turning
    // negative.
    free -= std::min(free, s.PhoneDynamicMiddleSpaceMax);
    const float shares = s.PhoneDynamicTopSpacePercent + s.PhoneDynamicBottomSpacePercent;
    // 58 over 2.5 shares makes `u` 23.2: cards at -159.2, paginator at 116.8, button at 32. Shares
    // adding up to 0 would divide by zero, hence the test.
    const float u = shares != 0 ? free / shares : 0;
    SetY(_cardsRoot.Get(), -(s.PhoneConstTopOffset + s.PhoneDynamicTopSpacePercent * u + s.PhoneConstCardHeader));
    SetY(_paginatorRoot.Get(), shift + s.PhoneDynamicBottomSpacePercent * u + s.PhoneConstButton);
    SetY(_buttonRoot.Get(), shift);
    if (_avatarBadgeRootIsSet && _avatarBadgeRoot)
        SetY(_avatarBadgeRoot.Get(), W >= SmallPhoneWidthBorder
                                         ? -(s.TabletConstTopOffset + s.DefaultAvatarBadgeOffset)
                                         : -(s.TabletConstTopOffset + s.PhoneAvatarBadgeSmallPhoneOffset));
}

void PostcardScreenDynamicConfigurator::ConfigureTablet() {
    const auto& s = _configuratorSettings;
    // Set only in the tablet layout, so IsLandscape stays false on a phone.
    _isLandscape = core::ScreenUtils::IsLandscape();
    const float H = _root->rect().height;
    CardSize_ = H * (_isLandscape ? s.TabletLCardPercent : s.TabletCardPercent);
    if (_cardsRoot) _cardsRoot->SetSizeDelta({0, CardSize_});
    const float a = _isLandscape ? s.TabletLConstTimerOffset : s.TabletConstTimerOffset;
    const float b = _isLandscape ? s.TabletLConstPaginatorSpace : s.TabletConstPaginatorSpace;
    const float c = _isLandscape ? s.TabletLDynamicTopSpacePercent : s.TabletDynamicTopSpacePercent;
    const float d = _isLandscape ? s.TabletLDynamicMiddleSpacePercent : s.TabletDynamicMiddleSpacePercent;
    const float e = _isLandscape ? s.TabletLDynamicBottomSpacePercent : s.TabletDynamicBottomSpacePercent;
    const float top = a + s.TabletConstTopOffset;
    SetY(_timerRoot.Get(), -top);
    // Upright at a height of 1024 with the defaults, the card side is 512 and `top` 68, which
    // leaves 250 free. Four shares make `u` 62.5: cards at -214.5, paginator at 237.5, button at
    // 125.
    const float free = H - (s.TabletConstButton + s.TabletConstPaginator + top + s.TabletConstTimer +
                            s.TabletConstCardHeader + CardSize_ + b);
    const float shares = c + d + e;
    const float u = shares != 0 ? free / shares : 0;
    SetY(_cardsRoot.Get(), -(top + s.TabletConstTimer + c * u + s.TabletConstCardHeader));
    // The `d` share lies between button and paginator; the gap from paginator to cards is the
    // fixed `b`.
    SetY(_paginatorRoot.Get(), d * u + e * u + s.TabletConstButton);
    SetY(_buttonRoot.Get(), e * u);
    if (_avatarBadgeRootIsSet && _avatarBadgeRoot)
        SetY(_avatarBadgeRoot.Get(), -(s.TabletConstTopOffset + s.DefaultAvatarBadgeOffset));
}

void PostcardEventScreenElementWidthConfigurator::Configure() {
    if (!_isNeedConfigure || !_rootParent || !_rootContent) return;
    // A maximum of 280 and an offset of 40 give 280 in a parent of 360, but 240 in one of 320. A
    // parent narrower than both offsets gives 0, not a negative width.
    const float width = std::min(_maxSize, _rootParent->rect().width - 2 * _minOffset);
    _rootContent->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, std::max(width, 0.0f));
}

}  // namespace events_postcard
