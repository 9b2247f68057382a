#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/qvr/Indexed/PackageStream.hpp"
#include "modules/qvr/QVRHeaders.hpp"
#include "modules/qvr/QvrContentData.hpp"
#include "modules/qvr/Streaming/OptimizedQvrPackageParsers.hpp"

namespace qvr {

// The general-purpose reader: keeps both tables in table order and the package open until
// Dispose. Construct, Initialize, read, Dispose. One thread at a time.
class QVRPackageParser {
public:
    using Bytes = std::vector<std::uint8_t>;

    // False (the reason logged and kept in LastError) when the file cannot be opened or the
    // header and tables cannot be read.
    [[nodiscard]] bool Initialize(const std::filesystem::path& packageName);
    // Reads from a copy of the bytes.
    [[nodiscard]] bool Initialize(std::span<const std::uint8_t> data);
    void Dispose();

    bool ContainsHash(std::uint32_t hashName) const;
    // The count of the first category with this hash, or -1.
    int CategoryCount(std::uint32_t hashName) const;

    // False with a null result when absent, or when its stored length runs past the package or
    // its data comes out short.
    [[nodiscard]] bool TryGetResourceBytes(std::uint32_t assetHash, std::optional<Bytes>& resource);
    std::optional<Bytes> ResourceBytes(std::uint32_t hashName);
    std::optional<Bytes> ResourceBytes(std::string_view resName);
    [[nodiscard]] bool TryGetResourceString(std::uint32_t assetHash, TextEncoding encoding,
                                            std::optional<std::string>& resource);
    [[nodiscard]] bool TryGetResourceString(std::string_view assetName, TextEncoding encoding,
                                            std::optional<std::string>& resource);

    // The listing "qvr_content", else the first resource that parses as a non-empty listing.
    std::optional<QvrContentData> FindContent();

    // Writes the listed resources under `destination`. A listed path that is absolute past its
    // leading "/", climbs with "..", or holds a backslash is refused, so nothing is written
    // outside the folder. False, with the reason in LastError, when there is no listing, a path
    // is refused or a listed resource is missing (files already written stay).
    [[nodiscard]] bool UnpackByContentFile(const std::filesystem::path& destination);
    // Writes every resource as destination/<hash in decimal>; false when one cannot be read.
    [[nodiscard]] bool UnpackByHashes(const std::filesystem::path& destination);

    const QVRFileHeader& Header() const noexcept { return header_; }
    const std::vector<QVRCategoryHeader>& Categories() const noexcept { return categories_; }
    const std::vector<QVRResourceHeader>& Resources() const noexcept { return resources_; }
    std::uint64_t DataOffset() const noexcept { return dataOffset_; }
    const std::string& LastError() const noexcept { return lastError_; }

private:
    [[nodiscard]] bool Parse();
    bool Fail(std::string message);

    QVRFileHeader header_;
    std::vector<QVRCategoryHeader> categories_;
    std::vector<QVRResourceHeader> resources_;
    std::uint64_t dataOffset_ = 0;
    Bytes owned_;
    std::unique_ptr<PackageStream> stream_;
    std::string lastError_;
};

// Takes one resource out of a package while scanning its table, keeps only that resource's
// bytes and closes the package before returning.
class SingleResourceQvrPackageParser {
public:
    using Bytes = std::vector<std::uint8_t>;

    [[nodiscard]] bool Initialize(const std::filesystem::path& packageName, std::string_view resourceName);
    [[nodiscard]] bool Initialize(const std::filesystem::path& packageName, std::uint32_t resourceHash);
    // The bytes need to live only for the call.
    [[nodiscard]] bool Initialize(std::span<const std::uint8_t> data, std::string_view resourceName);
    [[nodiscard]] bool Initialize(std::span<const std::uint8_t> data, std::uint32_t resourceHash);

    // The extracted bytes, or null when nothing was found.
    const std::optional<Bytes>& TryGetResourceBytes() const noexcept { return resourceData_; }
    std::optional<std::string> TryGetResourceString(TextEncoding encoding) const;

    const QVRFileHeader& Header() const noexcept { return header_; }
    const std::string& LastError() const noexcept { return lastError_; }

private:
    [[nodiscard]] bool Parse(PackageStream& stream, std::uint32_t hash);

    QVRFileHeader header_;
    std::optional<Bytes> resourceData_;
    std::string lastError_;
};

}  // namespace qvr
