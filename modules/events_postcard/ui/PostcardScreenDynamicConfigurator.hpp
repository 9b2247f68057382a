#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace events_postcard {

// The screen's vertical layout values, in layout units; the "percent" values are shares of the
// free height, the TabletL ones those of a tablet held landscape.
struct PostcardEventScreenDynamicConfiguratorSettings {
    float PhoneConstTopOffset = 100;
    float PhoneConstCardHeader = 36;
    float PhoneConstPaginator = 20;
    float PhoneConstButton = 50;
    float PhoneDynamicTopSpacePercent = 1;
    float PhoneDynamicMiddleSpaceMax = 24;
    float PhoneDynamicBottomSpacePercent = 1.5f;
    float PhoneDynamicBottomShiftPercent = 0.05f;
    float PhoneConstCardXOffset = 20;
    float TabletConstTopOffset = 44;
    float TabletConstTimer = 48;
    float TabletConstCardHeader = 36;
    float TabletConstPaginator = 20;
    float TabletConstButton = 50;
    float TabletConstTimerOffset = 24;
    float TabletConstPaginatorSpace = 40;
    float TabletDynamicTopSpacePercent = 1;
    float TabletDynamicMiddleSpacePercent = 1;
    float TabletDynamicBottomSpacePercent = 2;
    float TabletCardPercent = 0.5f;
    float TabletLConstTimerOffset = 16;
    float TabletLConstPaginatorSpace = 16;
    float TabletLDynamicTopSpacePercent = 1;
    float TabletLDynamicMiddleSpacePercent = 1;
    float TabletLDynamicBottomSpacePercent = 2;
    float TabletLCardPercent = 0.55f;
    float DefaultAvatarBadgeOffset = 16;
    float PhoneAvatarBadgeSmallPhoneOffset = 4;
};

// Places the timer, cards, paginator and button roots of the event screen from the screen's
// size, the device kind and the orientation, and gives the card side.
class PostcardScreenDynamicConfigurator : public engine::Component {
public:
    // A phone narrower than this gets the small-phone badge offset.
    static constexpr float SmallPhoneWidthBorder = 330;

    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::RectTransform> _timerRoot;
    engine::Ref<engine::RectTransform> _cardsRoot;
    engine::Ref<engine::RectTransform> _paginatorRoot;
    engine::Ref<engine::RectTransform> _buttonRoot;

    void Init(const PostcardEventScreenDynamicConfiguratorSettings& configuratorSettings);
    // The tablet layout on a tablet, else the phone layout.
    void Configure();
    void SetAvatarBadgeRoot(engine::RectTransform* root);
    float CardSize() const noexcept { return CardSize_; }
    bool IsLandscape() const noexcept { return _isLandscape; }

private:
    void ConfigurePhone();
    void ConfigureTablet();
    static void SetY(engine::RectTransform* rect, float y);

    PostcardEventScreenDynamicConfiguratorSettings _configuratorSettings;
    bool _isLandscape = false;
    engine::Ref<engine::RectTransform> _avatarBadgeRoot;
    bool _avatarBadgeRootIsSet = false;
    float CardSize_ = 0;
};

// Caps one element's width: at most `_maxSize`, and `_minOffset` clear of each side of its parent.
class PostcardEventScreenElementWidthConfigurator : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rootParent;
    engine::Ref<engine::RectTransform> _rootContent;
    bool _isNeedConfigure = true;
    float _maxSize = 0;
    float _minOffset = 0;

    void Configure();
};

}  // namespace events_postcard
