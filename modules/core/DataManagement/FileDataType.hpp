#pragma once

#include <cstdint>

namespace core {

// The root folder of a byte store.
enum class FileDataType : std::int32_t { GameSave = 0, GameContent = 1, OpsSave = 2, OpsContent = 3 };

}  // namespace core
