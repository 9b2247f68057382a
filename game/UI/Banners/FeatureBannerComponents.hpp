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
#include "modules/dailychallenge/UI/DailyChallengeBanner.hpp"
#include "modules/events_core/Ui/Banner/ClientEventsBannersController.hpp"
#include "modules/events_core/Ui/Banner/IBannerHolder.hpp"
#include "modules/uielements/UI/Banner/BaseBanner.hpp"

namespace game {

// The features' own banner components as the menu's carousel drives them. The daily challenge's
// card comes with its module; the tournaments' banner is a stand-in until its module has one.

// The daily challenge's main-menu banner.
using dailychallenge::DailyChallengeAbstractBanner;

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
