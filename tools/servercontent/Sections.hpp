#pragma once

// The features' section writers, one file each beside this one (for example QgasContent.cpp).
#include <filesystem>

#include "base/Result.hpp"

namespace servercontent {

// Each writes its feature's files below `root` (declared here, listed in Sections()).

// "liveops/" and "cdn/liveops/".
base::Status WriteLiveops(const std::filesystem::path& root);

}  // namespace servercontent
