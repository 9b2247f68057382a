#pragma once

#include <functional>
#include <optional>
#include <string>

#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

// A tournament's progress as an older host kept it.
struct TournamentsEventProgress {};

// The host's reader of that progress, by tournament id.
using GetLegacyProgress = std::function<std::optional<TournamentsEventProgress>(const std::string& uuid)>;

// Turns the host's legacy progress of a tournament into the module's record.
struct TournamentsLegacyProgressDataExtractor {
    TournamentsLegacyProgressDataExtractor() = delete;
    static std::optional<TournamentsEventProgressData> Extract(const GetLegacyProgress& legacyGetter,
                                                               const std::string& uuid) {
        if (!legacyGetter || uuid.empty()) return std::nullopt;
        return std::nullopt;
    }
};

}  // namespace tournaments
