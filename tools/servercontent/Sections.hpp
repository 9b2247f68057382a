#pragma once

// The features' section writers, one file each beside this one (for example QgasContent.cpp).
#include <filesystem>

#include "base/Result.hpp"

namespace servercontent {

// Each writes its feature's files below `root` (declared here, listed in Sections()).
// "awards/" and "cdn/awards/".
base::Status WriteAwards(const std::filesystem::path& root);

}  // namespace servercontent
