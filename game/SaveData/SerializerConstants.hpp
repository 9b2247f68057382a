/*
 * Gives each record type its class id and, for root records, a container id, which the
 * SerializerSchema and SerializerContainer members of the records then use. A root record takes
 * both from the same catalogue entry, so the two cannot drift apart. Nested records have no
 * container and get a literal class id here.
 */
#pragma once

#include <cstdint>

#include "modules/serializer/SerializerCatalogue.hpp"

namespace game::Constants {

// Class ids of the game's records. The profile records of the application shell share this id
// space (1 and 3); no record has id 2.
namespace SerializerClass {
// A constexpr constant needs its value at compile time, so the catalogue lookup costs nothing at
// startup and does not depend on initialization order.
inline constexpr std::uint8_t UserProfileData = serializer::Catalogued("game", "UserProfileData").RootClassId;
inline constexpr std::uint8_t SystemProfileData = serializer::Catalogued("game", "SystemProfileData").RootClassId;
// A literal, because this record is stored as a value inside GameInstancesStorageData. A new
// literal has to differ from the catalogue's root class ids as well as from the other literals,
// since they share one id space.
inline constexpr std::uint8_t GameInstanceData = 4;
inline constexpr std::uint8_t GameInstanceAnalyticsData = 5;
inline constexpr std::uint8_t ConsumableItemsData = serializer::Catalogued("game", "ConsumableItemsData").RootClassId;
inline constexpr std::uint8_t GameInstancesStorageData =
    serializer::Catalogued("game", "GameInstancesStorageData").RootClassId;
inline constexpr std::uint8_t LevelStorageKeyData = 8;
inline constexpr std::uint8_t LevelsCatalogData = serializer::Catalogued("game", "LevelsCatalogData").RootClassId;
// Used by LevelKeySaveData. LevelStorageKeyData, id 8, is a different record with a similar name.
inline constexpr std::uint8_t LevelSaveKeyData = 10;
inline constexpr std::uint8_t DifficultyBlocksSaveData =
    serializer::Catalogued("game", "DifficultyBlocksSaveData").RootClassId;
inline constexpr std::uint8_t LevelsProgressByDifficultySaveData =
    serializer::Catalogued("game", "LevelsProgressByDifficultySaveData").RootClassId;
inline constexpr std::uint8_t LevelsProgressSaveData = 13;
// The constant and its catalogue entry have different names; both belong to the struct
// GameProgressAnalyticsData.
inline constexpr std::uint8_t UserProgressAnalyticsData =
    serializer::Catalogued("game", "GameProgressAnalyticsData").RootClassId;
inline constexpr std::uint8_t TutorialProgressData = serializer::Catalogued("game", "TutorialProgressData").RootClassId;
inline constexpr std::uint8_t CombinationsAnalyticsData = 16;
inline constexpr std::uint8_t StorageLevelData = serializer::Catalogued("game", "StorageLevelData").RootClassId;
}  // namespace SerializerClass

// Container ids: the payload type in each container's header.
namespace SerializerContainer {
// Container ids are 16 bits wide and class ids 8. The same name exists in both namespaces, so the
// qualifier decides which id a record gets.
inline constexpr std::uint16_t UserProfileData = serializer::Catalogued("game", "UserProfileData").ContainerId;
inline constexpr std::uint16_t SystemProfileData = serializer::Catalogued("game", "SystemProfileData").ContainerId;
inline constexpr std::uint16_t StorageLevelData = serializer::Catalogued("game", "StorageLevelData").ContainerId;
inline constexpr std::uint16_t ConsumableItemsData = serializer::Catalogued("game", "ConsumableItemsData").ContainerId;
inline constexpr std::uint16_t GameInstancesStorageData =
    serializer::Catalogued("game", "GameInstancesStorageData").ContainerId;
inline constexpr std::uint16_t LevelsCatalogData = serializer::Catalogued("game", "LevelsCatalogData").ContainerId;
inline constexpr std::uint16_t DifficultyBlocksSaveData =
    serializer::Catalogued("game", "DifficultyBlocksSaveData").ContainerId;
inline constexpr std::uint16_t LevelsProgressByDifficultySaveData =
    serializer::Catalogued("game", "LevelsProgressByDifficultySaveData").ContainerId;
inline constexpr std::uint16_t UserProgressAnalyticsData =
    serializer::Catalogued("game", "GameProgressAnalyticsData").ContainerId;
inline constexpr std::uint16_t TutorialProgressData =
    serializer::Catalogued("game", "TutorialProgressData").ContainerId;
}  // namespace SerializerContainer

}  // namespace game::Constants
