/*
 * Turns measured text and content heights into row positions and a popup height, in a coordinate
 * system where 0 is the popup's top and lower means more negative. Each Compute is pure
 * arithmetic, and the matching ConfigureHeight applies its result to the rectangles and ends in
 * SetPopupHeight. ConfigureWidth should run first, because it measures the room that
 * SetPopupHeight fits the popup into.
 */
#include "modules/events_core/Ui/Common/Popups/CommonPopupScalers.hpp"

#include <algorithm>

namespace events_core {

namespace {

// A row hanging from its parent's top: its top edge at `top` (negative downwards), `height` tall.
void PlaceTop(engine::RectTransform* rect, float top, float height) {
    // A missing row is skipped, yet its height still counts in the layout computed by the caller.
    if (!rect) return;
    auto position = rect->anchoredPosition();
    position.y = top;
    rect->SetAnchoredPosition(position);
    auto size = rect->sizeDelta();
    size.y = height;
    rect->SetSizeDelta(size);
}

// A viewer stretched between its parent's edges: `top` below the top edge (negative), `bottom`
// above the bottom edge.
void PlaceBetween(engine::RectTransform* rect, float top, float bottom) {
    if (!rect) return;
    // Only the vertical offsets change, so the viewer's height follows from the popup's: it is
    // whatever remains between the two edges.
    rect->SetOffsetMax({rect->offsetMax().x, top});
    rect->SetOffsetMin({rect->offsetMin().x, bottom});
}

}  // namespace

void CommonPopupWidthScaler::ConfigureWidth(const engine::RectTransform* parent) {
    if (!parent) {
        width_ = maxWidth;
        return;
    }
    // With the defaults a parent 320 wide gives 320 - 32 = 288, while from 359 upwards the popup
    // stays at 327.
    width_ = std::min(maxWidth, parent->rect().width - 2 * minIndent);
    // Kept for SetPopupHeight, which has no parent at hand.
    room_ = parent->rect().height - 2 * minIndent;
    if (auto* popup = _popup.Get()) popup->SetSizeDelta({width_, popup->sizeDelta().y});
}

void CommonPopupWidthScaler::SetPopupHeight(float height) const {
    fitScale_ = room_ > 0 && height > room_ ? room_ / height : 1.0f;
    if (auto* popup = _popup.Get()) {
        popup->SetSizeDelta({popup->sizeDelta().x, height});
        popup->SetLocalScale({fitScale_, fitScale_, 1});
    }
}

// Example with the defaults, title 30, content 100, text 40: contentTop is -(32 + 30 + 24) = -86,
// textTop -(186 + 24) = -210 and popupHeight 210 + 106 + 40 = 356. A timer of 24 puts timerTop at
// -206, textTop at -250 and makes the height 396.
CommonFinishPopupScaler::Layout CommonFinishPopupScaler::Compute(float title, float content, float text, bool withTimer,
                                                                 float timer) const {
    Layout layout{};
    layout.contentTop = -(heightBeforeTitle + title + heightBeforeContent);
    float y = heightBeforeTitle + title + heightBeforeContent + content;
    float gap = heightBeforeTextSimple;
    layout.timerTop = 0;
    if (withTimer) {
        y += heightBeforeTimer;
        layout.timerTop = -y;
        // The timer line brings its own gap to the text in place of the simple one, plus its own
        // height.
        gap = heightBeforeTextTimer + timer;
    }
    layout.textTop = -(y + gap);
    layout.popupHeight = y + gap + heightAfterText + text;
    return layout;
}

CommonFinishPopupScaler::Layout CommonFinishPopupScaler::ConfigureHeight(float title, float content, float text,
                                                                         bool withTimer, float timer) const {
    const Layout layout = Compute(title, content, text, withTimer, timer);
    PlaceTop(_title.Get(), -heightBeforeTitle, title);
    PlaceTop(_content.Get(), layout.contentTop, content);
    // Without a timer its row is left where it was, as timerTop is then only a placeholder zero.
    if (withTimer) PlaceTop(_timer.Get(), layout.timerTop, timer);
    PlaceTop(_text.Get(), layout.textTop, text);
    SetPopupHeight(layout.popupHeight);
    return layout;
}

CommonAvatarPromotionPopupScaler::Layout CommonAvatarPromotionPopupScaler::Compute(float title, float text) const {
    Layout layout{};
    // This is the avatar's middle, unlike the other offsets, which are top edges. Title 30 gives
    // -80 - 86 = -166.
    layout.avatarCentre = -heightAvatar / 2 - (heightBeforeTitle + title + heightBeforeAvatar);
    float y = heightBeforeTitle + title + heightBeforeAvatar + heightAvatar + heightBeforeTimer;
    layout.timerTop = -y;
    y += heightOfTimer + heightBeforeText;
    layout.textTop = -y;
    layout.popupHeight = y + heightAfterText + text;
    return layout;
}

CommonAvatarPromotionPopupScaler::Layout CommonAvatarPromotionPopupScaler::ConfigureHeight(float title,
                                                                                           float text) const {
    const Layout layout = Compute(title, text);
    PlaceTop(_title.Get(), -heightBeforeTitle, title);
    // Half the avatar's height is added back because PlaceTop wants the top edge: -166 + 80 = -86.
    PlaceTop(_avatar.Get(), layout.avatarCentre + heightAvatar / 2, heightAvatar);
    PlaceTop(_timer.Get(), layout.timerTop, heightOfTimer);
    PlaceTop(_text.Get(), layout.textTop, text);
    SetPopupHeight(layout.popupHeight);
    return layout;
}

// Title 30 and text 40 give avatarTop -104, textTop -(104 + 160 + 24) = -288 and popupHeight 288 +
// 150 + 40 = 478.
CommonAvatarRewardPopupScaler::Layout CommonAvatarRewardPopupScaler::Compute(float title, float text) const {
    Layout layout{};
    const float distance = heightBeforeTitle + title + heightBeforeAvatar;
    layout.avatarTop = -distance;
    const float y = distance + heightAvatar + heightBeforeText;
    layout.textTop = -y;
    layout.popupHeight = y + heightAfterText + text;
    return layout;
}

CommonAvatarRewardPopupScaler::Layout CommonAvatarRewardPopupScaler::ConfigureHeight(float title, float text) const {
    const Layout layout = Compute(title, text);
    PlaceTop(_title.Get(), -heightBeforeTitle, title);
    PlaceTop(_avatar.Get(), layout.avatarTop, heightAvatar);
    PlaceTop(_text.Get(), layout.textTop, text);
    SetPopupHeight(layout.popupHeight);
    return layout;
}

// A short or empty title still takes titleMinHeight: 20 becomes 28, so viewerTop is -60, and a
// viewer of 200 gives the height 28 + 198 + 200 = 426.
CommonTutorialPopupScaler::Layout CommonTutorialPopupScaler::Compute(float title, float viewer) const {
    Layout layout{};
    layout.titleHeight = std::max(title, titleMinHeight);
    layout.viewerTop = -(layout.titleHeight + heightBeforeTitle);
    layout.popupHeight = layout.titleHeight + constHeight + viewer;
    return layout;
}

CommonTutorialPopupScaler::Layout CommonTutorialPopupScaler::ConfigureHeight(float title, float viewer,
                                                                             int pages) const {
    (void)pages;
    const Layout layout = Compute(title, viewer);
    PlaceTop(_title.Get(), -heightBeforeTitle, layout.titleHeight);
    // With the defaults the viewer gets 198 - 32 - 134 = 32 more than its measured height.
    // constHeight, heightBeforeTitle and viewerBottom therefore have to be changed together.
    PlaceBetween(_viewer.Get(), layout.viewerTop, viewerBottom);
    SetPopupHeight(layout.popupHeight);
    return layout;
}

// Two pages or more reserve space for the paginator. Both pairs of constants leave the viewer the
// same surplus: 198 - 32 - 134 and 162 - 32 - 98 are both 32, so a change to one pair needs the
// same balance in the other.
CommonRewardPopupScaler::Layout CommonRewardPopupScaler::Compute(float title, float viewer, int pages) const {
    Layout layout{};
    const bool paginator = pages >= 2;
    layout.titleHeight = title;
    layout.viewerTop = -(heightBeforeTitle + title);
    layout.viewerBottom = paginator ? offsetWithPaginator : offsetWithoutPaginator;
    layout.popupHeight = (paginator ? constHeightWithPaginator : constHeightWithoutPaginator) + title + viewer;
    return layout;
}

CommonRewardPopupScaler::Layout CommonRewardPopupScaler::ConfigureHeight(float title, float viewer, int pages) const {
    const Layout layout = Compute(title, viewer, pages);
    PlaceTop(_title.Get(), -heightBeforeTitle, title);
    PlaceBetween(_viewer.Get(), layout.viewerTop, layout.viewerBottom);
    SetPopupHeight(layout.popupHeight);
    return layout;
}

}  // namespace events_core
