#pragma once

// The features' section writers, one file each beside this one (for example QgasContent.cpp).
#include <filesystem>

#include "base/Result.hpp"

namespace servercontent {

// Each writes its feature's files below `root` (declared here, listed in Sections()).

// The daily challenge's month packs, "cdn/dailychallenge/<year * 100 + month>.qvr", for the years below.
inline constexpr int kDailyChallengeFirstYear = 2024;
inline constexpr int kDailyChallengeLastYear = 2030;
base::Status WriteDailyChallenge(const std::filesystem::path& root);

}  // namespace servercontent
