#pragma once

namespace game {

// The daily challenge's card as the carousel takes it: the carousel's banner view around the
// module's card, phone and tablet ("DailyChallengeBanner", "DailyChallengeBanner-tablet").
struct DcBannerTemplates {
    // The carousel lays its banners out by this order, lowest first.
    static constexpr int OrderPriority = 1;
    static void Register();
};

}  // namespace game
