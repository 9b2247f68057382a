#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The game's sounds. The engine finds each by the member's name, so the sound settings asset
// names its models the same way.
enum class SoundType : std::int32_t {
    ButtonClick = 0,
    Win = 1,
    LetterSuccess = 2,
    LetterNegative = 3,
    LevelComplete = 4,
    BotPlacement = 5,
    LetterPlacement = 6,
    CheckerMove = 7,
    ButtonSwitch = 8,
    Lose = 9,
    DeckBonus = 10,
};

// Why a channel is silent. The engine keeps the names; a channel is muted while any is held.
enum class MuteReasonType : std::int32_t { NotAvailable = 0, DisabledInSettings = 1, ShowingAds = 2 };

// The member's name; an id outside the enumeration gives its number, which names no sound.
std::string_view ToString(SoundType type) noexcept;
std::string_view ToString(MuteReasonType type) noexcept;

}  // namespace game
