#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/uielements/UI/Banner/BaseBanner.hpp"

namespace game {

// The features' own banner components as the menu's carousel drives them. The daily-challenge
// and tournaments banners come with their modules; until then templates carry doubles of them.

// The daily challenge's main-menu banner.
class DailyChallengeBannerController : public engine::Component {
public:
    // Once: takes the daily challenge's services.
    virtual void OnInitialize() = 0;
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    // Activates or deactivates the banner's content.
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class TournamentsBannerView : public virtual base::Object {};

// The tournaments' main-menu banner; it shows and hides through the animation it is initialized
// with.
class TournamentsBanner : public uielements::BaseBanner<TournamentsBannerView> {
public:
    bool IsBannerAllowed() const noexcept { return isBannerAllowed_; }
    // Recomputes the banner's state.
    void SetIsBannerAllowed(bool value) {
        isBannerAllowed_ = value;
        UpdateBannerState();
    }

private:
    bool isBannerAllowed_ = false;
};

// The live events' slot for one event banner, supplied by the app.
class IBannerHolder : public virtual base::Object {
public:
    // Where the event's banner is instantiated.
    virtual engine::RectTransform* ContentParent() const = 0;
    virtual bool IsFocus() const = 0;
    virtual void DoAnimationShow(bool isFirstShow, std::function<void()> onDone) = 0;
    virtual void DoAnimationHide(std::function<void()> onDone) = 0;
    virtual void DoDestroy() = 0;

    base::Event<bool> OnFocusChanged;
};

using GetBannerHolderDelegate =
    std::function<std::shared_ptr<IBannerHolder>(int eventType, const std::string& eventId, std::uint32_t startDate)>;

// The live events' banners in the carousel's content. The events framework brings the real one;
// this one keeps the event banners it is given and shows them through the app's holders.
class ClientEventsBannersController : public engine::Component {
public:
    void Initialize(GetBannerHolderDelegate bannerHolderProvider);
    bool IsInitialized() const noexcept { return static_cast<bool>(delegate_); }

    // Once until `OnHide`: shows every event banner, asking for a holder for each new one.
    void OnShow();
    void OnHide();
    // Only while shown.
    void OnSubscribe();
    void OnUnsubscribe();

    bool IsShown() const noexcept { return isShown_; }
    bool IsSubscribed() const noexcept { return isSubscribed_; }

    // The framework's notice of a running event's banner; shown at once while the banners are.
    void AddEventBanner(int eventType, std::string eventId, std::uint32_t startDate);
    // The framework's notice that an event ended: its holder is destroyed.
    void RemoveEventBanner(const std::string& eventId);

private:
    struct EventBanner {
        int eventType = 0;
        std::string eventId;
        std::uint32_t startDate = 0;
        std::shared_ptr<IBannerHolder> holder;
        bool shownBefore = false;
    };
    void ShowBanner(EventBanner& banner);

    GetBannerHolderDelegate delegate_;
    std::vector<EventBanner> banners_;
    bool isShown_ = false;
    bool isSubscribed_ = false;
};

}  // namespace game
