#pragma once

namespace game {

// The tournaments' card as the carousel takes it: the carousel's banner view with the module's
// banner, which makes its content from the tournament bundle's view ("tournaments_banner").
struct TournamentsBannerTemplates {
    static constexpr const char* Banner = "tournaments_banner";
    static void Register();
};

}  // namespace game
