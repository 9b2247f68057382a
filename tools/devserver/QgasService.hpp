#pragma once

#include <string>

namespace devserver {

// The asset/config service's answers, in the client's own containers.
namespace qgas_service {

inline constexpr const char* kCoordPath = "/qgas/api/v2/coord";

// A successful coordinator answer naming one CDN host.
std::string CoordAnswer(const std::string& cdnBase);

}  // namespace qgas_service

}  // namespace devserver
