#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/tournaments/Avatars/ITournamentsAvatarSubscriber.hpp"
#include "modules/tournaments/Data/LeaderboardData.hpp"
#include "modules/tournaments/UI/TournamentsGifts.hpp"
#include "modules/tournaments/UI/TournamentsLeaderboardsScreen.hpp"

namespace tournaments {

class TournamentsAvatarController;

// Sprites loaded only while a view shows, each entry's enabled or disabled one by a state.
class LazyImageSetterControllerStated {
public:
    struct Entry {
        std::function<std::shared_ptr<engine::Sprite>()> enabled;
        std::function<std::shared_ptr<engine::Sprite>()> disabled;
        engine::Ref<engine::Image> image;
        std::shared_ptr<engine::Sprite> enabledSprite;
        std::shared_ptr<engine::Sprite> disabledSprite;
    };

    void Show(bool isEnabled);
    // Clears every image and lets both sprites of each entry go.
    void Hide();

    std::vector<Entry> entries;
};

// One podium place: name, score, avatar, a gift box when the place wins the board's avatar.
class LeaderboardPrizesElement : public engine::Component {
public:
    static constexpr float AvatarsPrizesElementHeightFirstPlace = 117;
    static constexpr float AvatarsPrizesElementHeightAnotherPlace = 106;
    static constexpr float AvatarsPrizesDiffWhenDisabled = 4;

    static float Height(bool areAvatarsEnabled, bool isFirstPlace) {
        return (isFirstPlace ? AvatarsPrizesElementHeightFirstPlace : AvatarsPrizesElementHeightAnotherPlace) -
               (areAvatarsEnabled ? 0 : AvatarsPrizesDiffWhenDisabled);
    }

    void Init(bool useSpecialIcon, std::shared_ptr<engine::Sprite> defaultAvatar);
    void ConfigureView(bool areAvatarsEnabled, bool isFirstPlace, float unit);
    // Fills the place from a row; the avatar comes through the avatar controller when there is one.
    void Fill(const std::string& name, std::int32_t score, bool isPlayer, bool showGift,
              TournamentsAvatarController* avatars, const std::string& userName, std::uint32_t avatarId);
    // No row for this place: nothing of an earlier player stays.
    void Clear();
    void SetColors(bool empty);
    void OnShow() { SetColors(avatarEmpty_); }
    void OnHide();
    bool IsEmpty() const noexcept { return !hasRow_; }
    const AvatarSubscriber& Subscriber() const noexcept { return subscriber_; }

    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::GameObject> _giftBox;
    engine::Ref<engine::Image> _avatarImage;
    engine::Ref<engine::Image> _avatarBackground;
    engine::Ref<engine::Label> _nameLabel;
    engine::Ref<engine::Label> _scoreLabel;
    engine::Ref<engine::GameObject> _specialIcon;
    engine::Ref<engine::GameObject> _playerBorder;
    engine::Ref<engine::RectTransform> _flare;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<TournamentsAvatarSubscriberToken> token_ = std::make_shared<TournamentsAvatarSubscriberToken>();
    AvatarSubscriber subscriber_ = token_;
    std::shared_ptr<engine::Sprite> defaultAvatar_;
    bool avatarEmpty_ = true;
    bool isPlayer_ = false;
    bool hasRow_ = false;
};

// The podium's width and height above the boards.
class LeaderboardsPrizesLayoutConfigurator : public engine::Component {
public:
    static constexpr float AvatarsPrizesMargins = 8;
    // Bottom offset of the podium, in layout units.
    static float PositionY(bool isTablet, bool isLandscape, bool areAvatarsEnabled) {
        const float y = !isTablet ? 12.0f : (isLandscape ? 16.0f : 24.0f);
        return y + (areAvatarsEnabled ? 0 : 4);
    }
    void ConfigureView(bool areAvatarsEnabled, bool isTablet, bool isLandscape);

    engine::Ref<engine::RectTransform> _container;
    engine::Ref<engine::RectTransform> _root;
    float preferredSize = 359;
    float _unit = 1;
};

// The top three of the shown board.
class TournamentsLeaderboardsPrizesContainer : public engine::Component {
public:
    static constexpr int Count = 3;

    void Init(TournamentsAvatarController* avatars, bool useSpecialIcon);
    void ConfigureView(bool isTablet, bool isLandscape);
    void SetLeaderboard(const LeaderboardData& board);
    // Fades the three out, refills them and brings them back bronze first, with the player's flare.
    engine::Sequence CreatePrizesAnimation(const LeaderboardData& board, bool needFlareAnimation);
    void OnShow();
    void OnHide();
    LeaderboardPrizesElement* Element(int place) const;

    engine::Ref<LeaderboardPrizesElement> _gold;
    engine::Ref<LeaderboardPrizesElement> _silver;
    engine::Ref<LeaderboardPrizesElement> _bronze;
    engine::Ref<LeaderboardsPrizesLayoutConfigurator> _layout;
    LazyImageSetterControllerStated _statedImages;

private:
    bool HasAvatars() const;

    TournamentsAvatarController* avatars_ = nullptr;
};

// The leaderboards screen's split when the podium stands above the boards.
class LeaderboardsLayoutConfiguratorAvatars : public LeaderboardsLayoutConfigurator {
public:
    static constexpr float AvatarsTopSegmentedControlDiff = 48;
    static constexpr float AvatarsTopHeightDiffWhenDisabled = 8;

    // The top part's height in layout units.
    static float TopHeight(bool isTablet, bool isLandscape, bool hasSegmentedControls, bool areAvatarsEnabled) {
        float top = !isTablet ? 310.0f : (isLandscape ? 347.0f : 355.0f);
        if (!hasSegmentedControls) top -= AvatarsTopSegmentedControlDiff;
        if (!areAvatarsEnabled) top -= AvatarsTopHeightDiffWhenDisabled;
        return top;
    }
    void ConfigureView(bool hasSegmentedControls, bool areAvatarsEnabled, bool isTablet, bool isLandscape) override;

    engine::Ref<engine::RectTransform> _top;
    engine::Ref<engine::RectTransform> _bottom;
};

// The small card over a row's gift: the avatar and, when the place wins one, its medal.
class LeaderboardPlayerEntryGiftPopover : public engine::Component {
public:
    static constexpr float ShowDuration = 0.3f;
    static constexpr float AvatarsLeaderboardPopoverShowDuration = 5.0f;
    static constexpr float AvatarsLeaderboardPopoverAnimationDistance = 8;

    float paddingAvatar = 12;
    float paddingMedal = 15;
    float arrowPositionXWithMedal = 34.45f;
    float arrowPositionXWithoutMedal = 0;
    float popupPositionXWithMedal = -33.8f;
    float popupPositionXWithoutMedal = 0;
    float popupPositionY = 64.1f;

    // The canvas's sorting and the parts' sources.
    void Init(bool overrideSorting, int sortingOrder, TournamentsAvatarController* avatars, GiftMedalImages medals);
    // Opens over the gift with the avatar and, for a medal id other than 0, the medal; a tap
    // anywhere closes it again.
    void Show(std::uint32_t medalId, std::uint32_t avatarId = 0);
    void Hide(bool animated);
    void Layout();
    // The row is hidden: the avatar goes back.
    void ClearAvatar();
    bool HasMedal() const noexcept { return hasMedal_; }

    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _avatar;
    engine::Ref<engine::RectTransform> _medal;
    engine::Ref<engine::RectTransform> _arrow;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<LeaderboardPlayerEntryGiftPopoverAvatar> _avatarPart;
    engine::Ref<LeaderboardPlayerEntryGiftPopoverMedal> _medalPart;
    engine::Ref<LeaderboardPlayerEntryGiftPopoverCloseButton> _closeButton;

protected:
    void OnDestroy() override;

private:
    void SetCloseAction(std::function<void()> action);
    float X() const { return hasMedal_ ? popupPositionXWithMedal : popupPositionXWithoutMedal; }
    bool hasMedal_ = false;
    engine::Sequence sequence_;
};

// Marks the modal leaderboards window's close button: a tap that closes a popover leaves it be.
class TournamentsLeaderboardsModalWindowCloseButtonTag : public engine::Component {};

}  // namespace tournaments
