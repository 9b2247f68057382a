#pragma once

// The codecs of the game's records, instantiated from each record's schema.

#include "game/SaveData/CombinationsAnalyticsData.hpp"
#include "game/SaveData/ConsumableItemsData.hpp"
#include "game/SaveData/DifficultyBlocksSaveData.hpp"
#include "game/SaveData/GameInstanceAnalyticsData.hpp"
#include "game/SaveData/GameInstanceData.hpp"
#include "game/SaveData/GameInstancesStorageData.hpp"
#include "game/SaveData/GameProgressAnalyticsData.hpp"
#include "game/SaveData/LevelKeySaveData.hpp"
#include "game/SaveData/LevelStorageKeyData.hpp"
#include "game/SaveData/LevelsCatalogData.hpp"
#include "game/SaveData/LevelsProgressByDifficultySaveData.hpp"
#include "game/SaveData/LevelsProgressSaveData.hpp"
#include "game/SaveData/StorageLevelData.hpp"
#include "game/SaveData/TutorialProgressData.hpp"
#include "modules/serializer/GeneratedCode.hpp"

namespace game {

using CombinationsAnalyticsDataGeneratedClass = serializer::GeneratedClassV2<CombinationsAnalyticsData>;
using GameInstanceAnalyticsDataGeneratedClass = serializer::GeneratedClassV2<GameInstanceAnalyticsData>;
using LevelKeySaveDataGeneratedClass = serializer::GeneratedClassV2<LevelKeySaveData>;
using GameInstanceDataGeneratedClass = serializer::GeneratedClassV2<GameInstanceData>;
using LevelsProgressSaveDataGeneratedClass = serializer::GeneratedClassV2<LevelsProgressSaveData>;
using LevelStorageKeyDataGeneratedClass = serializer::GeneratedClassV2<LevelStorageKeyData>;

using ConsumableItemsDataGeneratedClass = serializer::GeneratedClassV2<ConsumableItemsData>;
using GameInstancesStorageDataGeneratedClass = serializer::GeneratedClassV2<GameInstancesStorageData>;
using DifficultyBlocksSaveDataGeneratedClass = serializer::GeneratedClassV2<DifficultyBlocksSaveData>;
using LevelsProgressByDifficultySaveDataGeneratedClass =
    serializer::GeneratedClassV2<LevelsProgressByDifficultySaveData>;
using GameProgressAnalyticsDataGeneratedClass = serializer::GeneratedClassV2<GameProgressAnalyticsData>;
using TutorialProgressDataGeneratedClass = serializer::GeneratedClassV2<TutorialProgressData>;
using LevelsCatalogDataGeneratedClass = serializer::GeneratedClassV2<LevelsCatalogData>;
using StorageLevelDataGeneratedClass = serializer::GeneratedClassV2<StorageLevelData>;

using ConsumableItemsDataGeneratedContainer = serializer::GeneratedContainerV2<ConsumableItemsData>;
using GameInstancesStorageDataGeneratedContainer = serializer::GeneratedContainerV2<GameInstancesStorageData>;
using DifficultyBlocksSaveDataGeneratedContainer = serializer::GeneratedContainerV2<DifficultyBlocksSaveData>;
using LevelsProgressByDifficultySaveDataGeneratedContainer =
    serializer::GeneratedContainerV2<LevelsProgressByDifficultySaveData>;
using GameProgressAnalyticsDataGeneratedContainer = serializer::GeneratedContainerV2<GameProgressAnalyticsData>;
using TutorialProgressDataGeneratedContainer = serializer::GeneratedContainerV2<TutorialProgressData>;
using LevelsCatalogDataGeneratedContainer = serializer::GeneratedContainerV2<LevelsCatalogData>;
using StorageLevelDataGeneratedContainer = serializer::GeneratedContainerV2<StorageLevelData>;

}  // namespace game
