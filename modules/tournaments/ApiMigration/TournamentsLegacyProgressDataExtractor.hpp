/*
 * Converts one tournament's older progress, fetched through a callback of the host, into the
 * module's record. Extract starts from an empty record, copies the flags and counts, fills in
 * missing collections and sets the tournament id last. It stores nothing; that is left to the
 * caller.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

struct SimpleKeyValue {
    std::string Key;
    std::string Value;
};

// A tournament's progress as an older host kept it.
struct TournamentsEventProgress {
    // None means the host kept no list. Extract turns that into an empty collection, so the
    // difference is gone in the result.
    std::optional<std::vector<std::int32_t>> SeenPlayerRanks;
    std::optional<std::vector<std::int32_t>> SeenPlayerScores;
    bool VisitedTournamentScreen = false;
    bool VisitedLeaderboards = false;
    std::int32_t InitialGamesToCalibrate = 0;
    std::int32_t PendingScore = 0;
    bool CalibrationEventSend = false;
    bool NewTournamentEventSend = false;
    bool FinishEventSend = false;
    std::optional<std::vector<SimpleKeyValue>> CustomValues;
};

// The host's reader of that progress, by tournament id.
using GetLegacyProgress = std::function<std::optional<TournamentsEventProgress>(const std::string& uuid)>;

// Turns the host's legacy progress of a tournament into the module's record.
struct TournamentsLegacyProgressDataExtractor {
    TournamentsLegacyProgressDataExtractor() = delete;
    static std::optional<TournamentsEventProgressData> Extract(const GetLegacyProgress& legacyGetter,
                                                               const std::string& uuid) {
        // Calling an empty std::function would throw, so the getter is checked before use.
        if (!legacyGetter || uuid.empty()) return std::nullopt;
        std::optional<TournamentsEventProgress> legacy = legacyGetter(uuid);
        if (!legacy) return std::nullopt;
        TournamentsEventProgressData data = TournamentsEventProgressData::Empty();
        if (legacy->SeenPlayerRanks)
            data.SeenPlayerRanks.emplace(legacy->SeenPlayerRanks->begin(), legacy->SeenPlayerRanks->end());
        if (legacy->SeenPlayerScores)
            data.SeenPlayerScores.emplace(legacy->SeenPlayerScores->begin(), legacy->SeenPlayerScores->end());
        // Creates what is still absent, so readers of a returned record find both collections
        // present.
        if (!data.SeenPlayerRanks) data.SeenPlayerRanks.emplace();
        if (!data.SeenPlayerScores) data.SeenPlayerScores.emplace();
        data.VisitedTournamentScreen = legacy->VisitedTournamentScreen;
        data.VisitedLeaderboards = legacy->VisitedLeaderboards;
        data.InitialGamesToCalibrate = legacy->InitialGamesToCalibrate;
        data.PendingScore = legacy->PendingScore;
        data.CalibrationEventSend = legacy->CalibrationEventSend;
        data.NewTournamentEventSend = legacy->NewTournamentEventSend;
        data.FinishEventSend = legacy->FinishEventSend;
        // Uses the values the empty record may already have, or creates them, so the result has
        // them even without legacy pairs.
        auto& values = data.CustomValues ? *data.CustomValues : data.CustomValues.emplace();
        // The legacy list can hold a key twice; the later pair wins, so a=1 followed by a=2 leaves
        // 2.
        if (legacy->CustomValues)
            for (const SimpleKeyValue& pair : *legacy->CustomValues) values[pair.Key] = pair.Value;
        // The legacy struct has no id of its own, so the requested one is stored.
        data.TournamentId = uuid;
        return data;
    }
};

}  // namespace tournaments
