#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace events_core {

// The width rule every common popup shares: as wide as the parent allows with an indent on
// each side, at most maxWidth.
class CommonPopupWidthScaler : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _popup;
    float minIndent = 16;
    float maxWidth = 327;

    float Width() const noexcept { return width_; }
    // Without a parent the width is maxWidth and the popup keeps its size.
    void ConfigureWidth(const engine::RectTransform* parent);
    // The popup's scale at rest: below 1 when its height and the indents are more than the
    // parent has (a turned device), so the whole popup is drawn smaller.
    float FitScale() const noexcept { return fitScale_; }

protected:
    void SetPopupHeight(float height) const;

private:
    float width_ = 327;
    float room_ = 0;
    mutable float fitScale_ = 1;
};

// Lays out the finish popup: title, the event's content, the optional timer line and the text.
class CommonFinishPopupScaler : public CommonPopupWidthScaler {
public:
    engine::Ref<engine::RectTransform> _title;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::RectTransform> _text;
    engine::Ref<engine::RectTransform> _timer;
    float heightBeforeTitle = 32;
    float heightBeforeContent = 24;
    float heightBeforeTimer = 20;
    float heightBeforeTextTimer = 20;
    float heightBeforeTextSimple = 24;
    float heightAfterText = 106;

    struct Layout {
        float contentTop, timerTop, textTop, popupHeight;
    };
    // The offsets (negative: below the popup's top) and the popup's height for measured heights.
    Layout Compute(float title, float content, float text, bool withTimer, float timer) const;
    Layout ConfigureHeight(float title, float content, float text, bool withTimer, float timer) const;
};

class CommonAvatarPromotionPopupScaler : public CommonPopupWidthScaler {
public:
    engine::Ref<engine::RectTransform> _title;
    engine::Ref<engine::RectTransform> _avatar;
    engine::Ref<engine::RectTransform> _timer;
    engine::Ref<engine::RectTransform> _text;
    float heightBeforeTitle = 32;
    float heightBeforeAvatar = 24;
    float heightAvatar = 160;
    float heightBeforeTimer = 24;
    float heightOfTimer = 30;
    float heightBeforeText = 24;
    float heightAfterText = 106;

    struct Layout {
        float avatarCentre, timerTop, textTop, popupHeight;
    };
    Layout Compute(float title, float text) const;
    Layout ConfigureHeight(float title, float text) const;
};

class CommonAvatarRewardPopupScaler : public CommonPopupWidthScaler {
public:
    engine::Ref<engine::RectTransform> _title;
    engine::Ref<engine::RectTransform> _avatar;
    engine::Ref<engine::RectTransform> _text;
    float heightBeforeTitle = 32;
    float heightBeforeAvatar = 42;
    float heightBeforeText = 24;
    float heightAvatar = 160;
    float heightAfterText = 150;

    struct Layout {
        float avatarTop, textTop, popupHeight;
    };
    Layout Compute(float title, float text) const;
    Layout ConfigureHeight(float title, float text) const;
};

// The paged popups' layouts.
class CommonTutorialPopupScaler : public CommonPopupWidthScaler {
public:
    engine::Ref<engine::RectTransform> _title;
    engine::Ref<engine::RectTransform> _viewer;
    float constHeight = 198;
    float heightBeforeTitle = 32;
    float titleMinHeight = 28;
    // The viewer's distance from the popup's bottom edge (the button and the dots below it).
    float viewerBottom = 134;

    struct Layout {
        float titleHeight, viewerTop, popupHeight;
    };
    Layout Compute(float title, float viewer) const;
    Layout ConfigureHeight(float title, float viewer, int pages) const;
};

class CommonRewardPopupScaler : public CommonPopupWidthScaler {
public:
    engine::Ref<engine::RectTransform> _title;
    engine::Ref<engine::RectTransform> _viewer;
    float heightBeforeTitle = 32;
    float constHeightWithPaginator = 198;
    float constHeightWithoutPaginator = 162;
    float offsetWithPaginator = 134;
    float offsetWithoutPaginator = 98;

    struct Layout {
        float titleHeight, viewerTop, viewerBottom, popupHeight;
    };
    Layout Compute(float title, float viewer, int pages) const;
    Layout ConfigureHeight(float title, float viewer, int pages) const;
};

}  // namespace events_core
