#include "game/Game/Levels/RawDataAsset.hpp"

#include <fstream>
#include <iterator>

namespace game {

const std::vector<std::uint8_t>* RawDataAsset::Bytes() {
    if (_bytes) return &*_bytes;
    if (_failed || _path.empty()) return nullptr;
    std::ifstream in(_path, std::ios::binary);
    if (!in) {
        _failed = true;
        return nullptr;
    }
    _bytes.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return &*_bytes;
}

}  // namespace game
