/*
 * Checks a package's bytes and turns them into an in-memory header and two tables, which the
 * lookups then search. Reading has two stages: the header and the extent of the tables are checked
 * first, and the output is filled after that. The lookups are linear scans over the filled tables,
 * so they find nothing until a read has succeeded, and lookup by name goes through the hash.
 */
#include "modules/qvr/QvrPackageLayout.hpp"

#include <string>

#include "modules/qvr/Constants.hpp"
#include "modules/qvr/HashValue.hpp"

namespace qvr {

// On failure `layout` keeps its previous content, because the checks all return before the first
// write to it.
bool QvrPackageLayout::TryRead(std::span<const std::uint8_t> package, QvrPackageLayout& layout, std::string& error) {
    auto fail = [&](std::string message) {
        error = std::move(message);
        return false;
    };
    const auto header = QVRFileHeader::Decode(package);
    if (!header)
        return fail("provided stream is not a valid QVR file. header is truncated. has: " +
                    std::to_string(package.size()) + " bytes, needs: " + std::to_string(QVRFileHeader::Size));
    if (header->resource_definition != Constants::QvrResourceDefinition)
        return fail("provided stream is not a valid QVR file. header.resource_definition. has: " +
                    std::to_string(header->resource_definition) +
                    ", valid: " + std::to_string(Constants::QvrResourceDefinition));
    if (header->format_verison != Constants::QvrFormatVersion)
        return fail("provided stream is not a valid QVR file. header.format_version. has: " +
                    std::to_string(header->format_verison) + ", valid: " + std::to_string(Constants::QvrFormatVersion));

    // The counts are widened to 64 bits before multiplying, so large 32-bit counts cannot wrap to
    // a small total and pass the bounds check.
    const std::uint64_t tables = std::uint64_t{header->categories_count} * QVRCategoryHeader::Size +
                                 std::uint64_t{header->resources_count} * QVRResourceHeader::Size;
    const std::uint64_t dataOffset = QVRFileHeader::Size + tables;
    if (dataOffset > package.size())
        return fail("provided stream is not a valid QVR file. tables of " + std::to_string(header->categories_count) +
                    " categories and " + std::to_string(header->resources_count) + " resources run past its end (" +
                    std::to_string(package.size()) + " bytes)");

    error.clear();
    layout = QvrPackageLayout{};
    layout.header_ = *header;
    layout.dataOffset_ = dataOffset;
    std::size_t at = QVRFileHeader::Size;
    layout.categories_.reserve(header->categories_count);
    // The bounds check above covers both tables, which is why the decoded entries are dereferenced
    // without a test. `at` carries on into the resource loop, so the categories must be read
    // first.
    for (std::uint32_t i = 0; i < header->categories_count; ++i, at += QVRCategoryHeader::Size)
        layout.categories_.push_back(*QVRCategoryHeader::Decode(package.subspan(at)));
    layout.resources_.reserve(header->resources_count);
    for (std::uint32_t i = 0; i < header->resources_count; ++i, at += QVRResourceHeader::Size)
        layout.resources_.push_back(*QVRResourceHeader::Decode(package.subspan(at)));
    return true;
}

bool QvrPackageLayout::IsCompressed() const noexcept {
    return header_.data_type == static_cast<std::uint8_t>(QVRDataType::TYPE_COMPRESSED);
}

const QVRResourceHeader* QvrPackageLayout::FindResource(std::uint32_t hash) const noexcept {
    for (const auto& r : resources_)
        if (r.hash_name == hash) return &r;
    return nullptr;
}

const QVRResourceHeader* QvrPackageLayout::FindResource(std::string_view name) const {
    // Two names with the same hash find the same entry.
    return FindResource(HashValue::Hash(name));
}

std::optional<std::uint16_t> QvrPackageLayout::CategoryCount(std::uint32_t hash) const noexcept {
    for (const auto& c : categories_)
        if (c.hash_name == hash) return c.count;
    return std::nullopt;
}

}  // namespace qvr
