#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// The keys the game's screens look up; a member's name is its key in the language files, so
// `GetValueByKey(LocalizationKeys::common_puzzle)` asks for "common_puzzle". The numbers are kept
// as they were first given: stored settings may hold them.
enum class LocalizationKeys : std::int32_t {
    common_puzzle = 40,
    game_screen_numbers_left = 89,
    game_screen_numbers_left_1 = 90,
    game_screen_tile_bag_popup_body = 93,
    game_screen_tile_bag_popup_body_1 = 94,
    game_screen_animation_empty_hand = 115,
    about_app_version = 116,
    game_screen_tutorial = 117,
    game_screen_tutorial_tooltip_1 = 118,
    game_screen_tutorial_tooltip_2 = 119,
    game_screen_tutorial_tooltip_3 = 120,
    game_screen_tutorial_tooltip_4 = 121,
    game_screen_tutorial_tooltip_hint_1 = 122,
    game_screen_tutorial_tooltip_hint_2 = 123
};

// Every member with its name, in declaration order.
std::span<const std::pair<LocalizationKeys, std::string_view>> LocalizationKeyNames();

// The member's name (its key); empty for a number that names no member. Found by the
// localization's key lookup through argument-dependent lookup.
std::string_view LocalizationKeyName(LocalizationKeys key);
std::optional<LocalizationKeys> ParseLocalizationKey(std::string_view name);

}  // namespace game
