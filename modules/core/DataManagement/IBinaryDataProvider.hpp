#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/Object.hpp"

namespace core {

// A byte store keyed by file name inside one folder.
class IBinaryDataProvider : public virtual base::Object {
public:
    using Bytes = std::vector<std::uint8_t>;

    // False with no data when the file is missing or unreadable.
    [[nodiscard]] virtual bool GetData(std::string_view key, std::optional<Bytes>& data) = 0;
    [[nodiscard]] virtual bool SaveData(std::string_view key, std::span<const std::uint8_t> data) = 0;
    [[nodiscard]] virtual bool RemoveData(std::string_view key) = 0;
    virtual std::filesystem::path GetSaveKey(std::string_view key) const = 0;
};

// A byte transform.
class ICompressDataProvider : public virtual base::Object {
public:
    using Bytes = std::vector<std::uint8_t>;
    virtual std::optional<Bytes> Compress(std::span<const std::uint8_t> data) const = 0;
    // A failure (corrupt data) raises.
    virtual std::optional<Bytes> Decompress(std::span<const std::uint8_t> data) const = 0;
};

}  // namespace core
