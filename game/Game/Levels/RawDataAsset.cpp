/*
 * Keeps the outcome of the first read, good or bad: later calls return the same bytes, or null
 * without touching the disk again.
 */
#include "game/Game/Levels/RawDataAsset.hpp"

#include "engine/core/ContentFile.hpp"

namespace game {

const std::vector<std::uint8_t>* RawDataAsset::Bytes() {
    if (_bytes) return &*_bytes;
    if (_failed || _path.empty()) return nullptr;
    auto bytes = engine::ContentFile::Read(_path, engine::ContentFile::kPackageBytes);
    if (!bytes) {
        _failed = true;
        return nullptr;
    }
    _bytes = std::move(*bytes);
    return &*_bytes;
}

}  // namespace game
