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
#include "modules/tournaments/UI/TournamentsBanner.hpp"
#include "modules/uielements/UI/Banner/BaseBanner.hpp"

namespace game {

// The features' own banner components as the menu's carousel drives them; each comes with its
// module.

// The daily challenge's main-menu banner.
using dailychallenge::DailyChallengeAbstractBanner;

// The tournaments' main-menu banner and its view come with their module.
using tournaments::TournamentsBanner;
using tournaments::TournamentsBannerView;

// The live events' slot for one event banner and the framework's host of the event banners.
using events_core::ClientEventsBannersController;
using events_core::GetBannerHolderDelegate;
using events_core::IBannerHolder;

}  // namespace game
