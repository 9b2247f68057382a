/*
 * Maps sound ids and mute reasons to the names the engine is given, with an empty view for a value
 * that has none.
 */
#include "game/ModulesImplementation/Sound/SoundType.hpp"

namespace game {

std::string_view ToString(SoundType type) noexcept {
    // No default case, so compilers that check enum switches can point out a new member without a
    // name.
    switch (type) {
        case SoundType::ButtonClick: return "ButtonClick";
        case SoundType::Win: return "Win";
        case SoundType::LetterSuccess: return "LetterSuccess";
        case SoundType::LetterNegative: return "LetterNegative";
        case SoundType::LevelComplete: return "LevelComplete";
        case SoundType::BotPlacement: return "BotPlacement";
        case SoundType::LetterPlacement: return "LetterPlacement";
        case SoundType::CheckerMove: return "CheckerMove";
        case SoundType::ButtonSwitch: return "ButtonSwitch";
        case SoundType::Lose: return "Lose";
        case SoundType::DeckBonus: return "DeckBonus";
    }
    // Reached only by a number cast to the enum; SoundManager::PlaySound then plays nothing.
    return {};
}

std::string_view ToString(MuteReasonType type) noexcept {
    switch (type) {
        case MuteReasonType::NotAvailable: return "NotAvailable";
        case MuteReasonType::DisabledInSettings: return "DisabledInSettings";
        case MuteReasonType::ShowingAds: return "ShowingAds";
    }
    return {};
}

}  // namespace game
