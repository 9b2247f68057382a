#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/qvr/QVRHeaders.hpp"

namespace qvr {

// The header and the two tables of a resource package, read from the package's bytes: the part
// every package reader shares. Resource data is located, not read, here.
class QvrPackageLayout {
public:
    // False, with the format's own texts in `error`, on a wrong magic or version and when the
    // tables run past the end of the bytes (nothing is allocated for counts the bytes cannot
    // hold). Never raises.
    [[nodiscard]] static bool TryRead(std::span<const std::uint8_t> package, QvrPackageLayout& layout,
                                      std::string& error);

    const QVRFileHeader& Header() const noexcept { return header_; }
    const std::vector<QVRCategoryHeader>& Categories() const noexcept { return categories_; }
    const std::vector<QVRResourceHeader>& Resources() const noexcept { return resources_; }
    bool IsCompressed() const noexcept;

    // Where the data area starts: right after the resource table.
    std::uint64_t DataOffset() const noexcept { return dataOffset_; }

    // The first entry in table order with this hash, or null.
    const QVRResourceHeader* FindResource(std::uint32_t hash) const noexcept;
    const QVRResourceHeader* FindResource(std::string_view name) const;
    // The resource count of the first category with this hash.
    std::optional<std::uint16_t> CategoryCount(std::uint32_t hash) const noexcept;

private:
    QVRFileHeader header_;
    std::vector<QVRCategoryHeader> categories_;
    std::vector<QVRResourceHeader> resources_;
    std::uint64_t dataOffset_ = 0;
};

}  // namespace qvr
