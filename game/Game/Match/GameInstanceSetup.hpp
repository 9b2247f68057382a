#pragma once

#include <memory>

#include "engine/core/Random.hpp"
#include "game/Game/Balance/BalanceConfig.hpp"
#include "game/Game/Balance/BotConfig.hpp"
#include "game/Game/Constants.hpp"
#include "game/Game/EntryData/GameInstanceEntryData.hpp"
#include "game/Game/Levels/LevelData.hpp"
#include "game/Game/Match/MatchServices.hpp"
#include "game/Game/PlayerType.hpp"
#include "game/Game/Utils/Vector2Int.hpp"

namespace game {

// The parameters of one match, filled by the game scene.
struct GameInstanceSetup {
    game::LevelData LevelData;
    GameInstanceEntryData EntryData;
    // The player's total level completions; the title shows it plus 1.
    int LevelIndex = 0;
    int LetterHandSize = Constants::Game::LetterHandSize;
    Vector2Int CellsCount = Constants::Game::CellsCount;
    Vector2Int SectorSize = Constants::Game::SectorSize;
    game::BalanceConfig BalanceConfig = BalanceConfig::CreateDefault();
    game::BotConfig BotConfig = BalanceConfig::CreateDefault().BotsConfig.GetBotConfig(BotType::Medium);
    std::shared_ptr<IGameInstanceSaver> InstanceSaver;
    PlayerType FirstMovePlayer = PlayerType::User;
    bool IsShowingOnboarding = false;

    // The opponent during the guided match; for a continued match the opposite of the saved last
    // mover; otherwise either side with equal chance, from the engine's shared generator.
    static PlayerType ChooseFirstMovePlayer(const GameInstanceEntryData& entryData, bool isShowingOnboarding) {
        if (isShowingOnboarding) return PlayerType::Opponent;
        if (entryData.HasEntryData) return PlayerTypeExtensions::GetOpposite(entryData.LastMovePlayer);
        return engine::Random::Range(0, 2) == 0 ? PlayerType::User : PlayerType::Opponent;
    }
};

}  // namespace game
