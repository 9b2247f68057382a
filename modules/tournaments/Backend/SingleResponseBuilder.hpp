#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "modules/tournaments/Data/TournamentsRecords.hpp"

namespace tournaments {

// Accepts or refuses one answer body against the saved answer: an answer must belong to the
// tournament the player is in, and what it brings must pass its checks.
class SingleResponseBuilder {
public:
    // Bodies beyond this are not read.
    static constexpr std::size_t MaxBodyBytes = 8u << 20;

    // `saved` is the saved answer, or null when this user has none yet. None: refused or unreadable.
    static std::optional<TournamentsResponseData> BuildResponseData(std::span<const std::uint8_t> bytes,
                                                                    const TournamentsResponseData* saved);
};

}  // namespace tournaments
