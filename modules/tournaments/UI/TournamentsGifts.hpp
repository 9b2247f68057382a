#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/tournaments/Avatars/ITournamentsAvatarSubscriber.hpp"

namespace tournaments {

class TournamentsAvatarController;
class TournamentsAwardsController;
class LeaderboardPlayerEntryGiftPopover;

// How a medal's thumbnail is fetched and handed back: through the awards sub-controller in the
// app, by hand in tests. A load that fails never answers.
struct GiftMedalImages {
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    std::function<void(std::uint32_t medalId, std::function<void(SpritePtr)> onLoaded)> load;
    std::function<void(const SpritePtr&)> unload;

    static GiftMedalImages From(TournamentsAwardsController* awards);
};

// The popover's avatar: the loader stays on until the sprite is there.
class LeaderboardPlayerEntryGiftPopoverAvatar : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _imageParent;
    engine::Ref<engine::GameObject> _loader;

    void Init(TournamentsAvatarController* avatars) { avatars_ = avatars; }
    void Load(std::uint32_t avatarId);
    // Lets the sprite go (back to the store when nothing else shows it).
    void Clear();
    bool HasSprite() const noexcept { return sprite_ != nullptr; }
    const AvatarSubscriber& Subscriber() const noexcept { return subscriber_; }

protected:
    void OnDestroy() override;

private:
    void SetLoader(bool on);

    TournamentsAvatarController* avatars_ = nullptr;
    std::shared_ptr<TournamentsAvatarSubscriberToken> token_ = std::make_shared<TournamentsAvatarSubscriberToken>();
    AvatarSubscriber subscriber_ = token_;
    std::uint32_t avatarId_ = 0;
    SpritePtr sprite_;
};

// The popover's medal thumbnail, with its loader until it arrives.
class LeaderboardPlayerEntryGiftPopoverMedal : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::GameObject> _imageParent;
    engine::Ref<engine::GameObject> _loader;

    void Init(GiftMedalImages images) { images_ = std::move(images); }
    void Load(std::uint32_t medalId);
    void Clear();
    bool HasSprite() const noexcept { return sprite_ != nullptr; }

protected:
    void OnDestroy() override;

private:
    void SetLoader(bool on);

    GiftMedalImages images_;
    std::uint32_t medalId_ = 0;
    // A thumbnail answering for an earlier request goes straight back.
    std::uint64_t request_ = 0;
    SpritePtr sprite_;
};

// Covers the screen behind an open popover. A press closes the popover and is passed on to the
// controls under the finger, so one tap both closes it and presses what the player aimed at;
// the modal window's close button is left out (the tap would close the whole board).
class LeaderboardPlayerEntryGiftPopoverCloseButton : public engine::Component,
                                                     public engine::IPointerDownHandler,
                                                     public engine::IPointerUpHandler {
public:
    std::function<void()> onClick;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData&) override {}

private:
    std::vector<engine::RaycastResult> results_;
};

// The gift box on a row whose place wins the board's avatar. A tap opens the popover; a failed
// avatar load is asked again every 5 seconds until one arrives.
class LeaderboardPlayerEntryGift : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    static constexpr float AvatarsLeaderboardGiftLoaderRetryDelay = 5;
    static constexpr float RankChangeGiftBoxScaleUnFade = 1;
    static constexpr float RankChangeGiftBoxScaleFade = 0.8f;
    static constexpr float FlyGiftAnimationScaleStart = 0.5f;
    static constexpr float StateDuration = 0.3f;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _avatarImage;
    engine::Ref<engine::GameObject> _avatarImageContainer;
    engine::Ref<engine::GameObject> _loader;
    engine::Ref<LeaderboardPlayerEntryGiftPopover> _popover;

    // `hidePopovers` closes the popovers of every row of the open board before this one opens.
    void Initialize(bool overrideSorting, int sortingOrder, TournamentsAvatarController* avatars,
                    GiftMedalImages medals, std::function<void()> hidePopovers);
    void SetState(bool state);
    void SetMedalId(std::uint32_t id) { medalId_ = id; }
    void SetAvatarId(std::uint32_t id);
    void SetAlpha(float alpha);
    void AppendGiftStateAnimation(bool newState, bool fromZeroFade, engine::Sequence& sequence,
                                  std::function<void()> afterSetActive);
    void AppendGiftScaleAnimation(engine::Sequence& sequence);
    void OnScrollChanged() { HidePopover(); }
    void HidePopover();
    void OnHide();
    bool HasAvatarSprite() const noexcept { return hasAvatarSprite_; }
    SpritePtr GetAvatarSprite() const;
    bool IsActive() const;
    engine::RectTransform* RectTransform() const { return _rect.Get(); }
    std::uint32_t AvatarId() const noexcept { return avatarId_; }
    std::uint32_t MedalId() const noexcept { return medalId_; }
    bool IsRetrying() const { return retry_.IsRunning(); }
    const AvatarSubscriber& Subscriber() const noexcept { return subscriber_; }

protected:
    void OnDestroy() override;

private:
    void ShowPopover();
    void Load(bool withFailure);
    void SetLoader(bool on);
    engine::Routine RetryRoutine();

    TournamentsAvatarController* avatars_ = nullptr;
    std::function<void()> hidePopovers_;
    std::shared_ptr<TournamentsAvatarSubscriberToken> token_ = std::make_shared<TournamentsAvatarSubscriberToken>();
    AvatarSubscriber subscriber_ = token_;
    std::uint32_t medalId_ = 0;
    std::uint32_t avatarId_ = 0;
    bool hasAvatarSprite_ = false;
    SpritePtr sprite_;
    engine::RoutineHandle retry_;
    base::ScopedConnection click_;
};

// One flying gift: the won avatar on its way from the promotion popup's picture to a row.
class TournamentsFlyGiftAnimationItem : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _giftImage;
    engine::Ref<engine::GameObject> _shadow;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Canvas> _canvas;

    void SetSortingOrder(int sortingOrder);
    void SetShadowState(bool state);
    void SetSprite(std::shared_ptr<engine::Sprite> giftSprite);
    engine::RectTransform* Rt() const { return _rectTransform.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
};

// Where a flight lands and what it brings: the row's gift (whose centre it flies to and which
// appears as the item arrives).
struct FlyGiftTarget {
    engine::Ref<LeaderboardPlayerEntryGift> gift;
};

class TournamentsFlyGiftAnimation : public engine::Component {
public:
    static constexpr float FlyGiftAnimationPreDelay = 0.3f;
    static constexpr float FlyGiftAnimationTargetSize = 97;
    static constexpr float FlyGiftAnimationSizeDuration = 0.3f;
    static constexpr float FlyGiftAnimationMinDuration = 0.3f;
    static constexpr float FlyGiftAnimationDurationDiff = 0.1f;
    static constexpr float FlyGiftAnimationTargetScaleMultiplier = 0.2f;
    static constexpr float FlyGiftAnimationFadeDuration = 0.1f;

    // The builder name of the items; each starts where the builder places it under this object.
    std::string _itemTemplate;

    // `entries` top row first. The lowest row's item starts first and travels longest; all land
    // together, 0.6 s + 0.1 s per further row after the start.
    engine::Sequence CreateFlyAnimation(const std::vector<FlyGiftTarget>& entries, int sortingOrder);
    // The items of the running flight (for tests and pictures).
    const std::vector<engine::Ref<TournamentsFlyGiftAnimationItem>>& Items() const noexcept { return items_; }

private:
    std::vector<engine::Ref<TournamentsFlyGiftAnimationItem>> items_;
};

}  // namespace tournaments
