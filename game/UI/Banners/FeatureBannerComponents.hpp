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
#include "modules/events_core/Ui/Banner/ClientEventsBannersController.hpp"
#include "modules/events_core/Ui/Banner/IBannerHolder.hpp"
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

// The live events' slot for one event banner and the framework's host of the event banners.
using events_core::ClientEventsBannersController;
using events_core::GetBannerHolderDelegate;
using events_core::IBannerHolder;

}  // namespace game
