#pragma once

#include <cstdint>
#include <string_view>

namespace serializer {

// Every container root of the app, per module: its container id (the header's payload type)
// and its root class id. This is the one table of them; each module takes its ids from here.
// Roots that are only ever read out of a larger message have no container id of their own.
struct CatalogueEntry {
    std::string_view Module;
    std::string_view Root;
    std::uint16_t ContainerId = 0;
    std::uint8_t RootClassId = 0;
    bool HasContainerId = true;
};

inline constexpr CatalogueEntry kContainerCatalogue[] = {
    {"game", "UserProfileData", 1, 1},
    {"game", "SystemProfileData", 3, 3},
    {"game", "StorageLevelData", 4, 70},
    {"game", "ConsumableItemsData", 5, 6},
    {"game", "GameInstancesStorageData", 6, 7},
    {"game", "LevelsCatalogData", 7, 9},
    {"game", "DifficultyBlocksSaveData", 8, 11},
    {"game", "LevelsProgressByDifficultySaveData", 9, 12},
    {"game", "GameProgressAnalyticsData", 10, 14},
    {"game", "TutorialProgressData", 11, 15},

    {"rateus", "RateUsData", 1, 1},

    {"qgas", "CachedResourceMetaV2", 1, 1},
    {"qgas", "CoordResponseModelV2", 2, 2},
    {"qgas", "CoordContentResponseModelV2", 3, 3},
    {"qgas", "ResourcesResponseModelV2", 4, 4},
    {"qgas", "ResourcesRequest", 5, 6},

    {"events_core", "MasterConfig", 1, 1},
    {"events_core", "CdnResponse", 2, 1},
    {"events_core", "PackagesCachingControllerData", 10, 1},

    {"event_preparation", "EventConfigData", 1, 1},
    {"event_preparation", "EventsPersistantData", 2, 2},
    {"event_preparation", "EventPersistantData", 3, 3},
    {"event_preparation", "EventPackagesPersistantData", 5, 5},
    {"event_preparation", "EventBalance", 0, 10, false},
    {"event_preparation", "SegmentBalance", 0, 11, false},
    {"event_preparation", "PreparationEventSpecificConfig", 0, 20, false},

    {"events_map", "MapSimpleCommonData", 2, 10},
    {"events_map", "MapSimpleFinishData", 3, 11},
    {"events_map", "MapSimpleEventData", 4, 20},
    {"events_map", "MapSimpleEventBalanceData", 0, 1, false},

    {"events_postcard", "PostcardCommonData", 2, 10},
    {"events_postcard", "PostcardFinishData", 3, 11},
    {"events_postcard", "PostcardEventData", 4, 20},
    {"events_postcard", "PostcardEventBalanceData", 0, 1, false},

    {"dailychallenge", "DailyChallengeModuleDataModel", 1, 2},
    {"dailychallenge", "DailyChallengeBackendDataModel", 4, 5},
    {"dailychallenge", "DailyChallengeCacheManagerDataModel", 6, 7},
    {"dailychallenge", "DailyChallengeBackendResponseModel", 100, 101},

    {"qvcs", "QVCSCachedContentData", 1, 1},

    {"localization", "LocalizationData", 1, 1},

    {"awards", "AwardsCatalogRequestModel", 1, 1},
    {"awards", "AwardsCatalogResponseModel", 2, 3},
    {"awards", "UserAwardsResponseModel", 3, 6},
    {"awards", "UserClaimedAwardsModel", 4, 7},
    {"awards", "AwardsMigrationRequestModel", 6, 12},
    {"awards", "AwardsMigrationResponseModel", 7, 14},
    {"awards", "AwardsDataModel", 10, 1},
    {"awards", "AwardsSyncData", 11, 2},

    {"tournaments", "CommonPersistentData", 1, 1},
    {"tournaments", "CachedResourcesData", 2, 2},
    {"tournaments", "LastRequestData", 3, 3},
    {"tournaments", "UserTokenData", 4, 4},
    {"tournaments", "TournamentsResponseTournamentData", 5, 5},
    {"tournaments", "SavedGameInfoData", 6, 6},
    {"tournaments", "TournamentsSavedGameResultsData", 7, 7},
    {"tournaments", "TournamentsUiData", 8, 8},
    {"tournaments", "TournamentsResponseData", 9, 9},
    {"tournaments", "TournamentInfoData", 16, 16},
    {"tournaments", "TournamentsMigrationData", 17, 17},
    {"tournaments", "TournamentsEventProgressData", 18, 18},
    {"tournaments", "TournamentsRequestData", 22, 23},
    {"tournaments", "TournamentsQdmData", 26, 26},
};

// The entry of a module's root; naming one that is not in the table does not compile.
consteval const CatalogueEntry& Catalogued(std::string_view module, std::string_view root) {
    for (const auto& entry : kContainerCatalogue)
        if (entry.Module == module && entry.Root == root) return entry;
    throw "root not in the container catalogue";
}

}  // namespace serializer
