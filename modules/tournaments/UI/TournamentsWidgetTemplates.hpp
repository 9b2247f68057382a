#pragma once

namespace tournaments {

class TournamentsWidgetController;
class TournamentsBannerView;

// The result-screen card and the menu card's views, drawn in code. Each builds the phone or the
// tablet layout for the device it runs on.
struct TournamentsWidgetTemplates {
    static constexpr const char* Widget = "tournaments_widget";
    static constexpr const char* BannerView = "tournaments_banner_view";
    static constexpr const char* RoundBannerView = "tournaments_round_banner_view";
    static constexpr const char* Podium = "tournaments_prizes_podium";
    static constexpr const char* GiftPopover = "tournaments_gift_popover";
    static constexpr const char* Gift = "tournaments_player_entry_gift";
    static constexpr const char* FlyGiftItem = "tournaments_fly_gift_item";

    static void RegisterBuilders();
};

}  // namespace tournaments
