#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "modules/qvr/Indexed/PackageStream.hpp"
#include "modules/qvr/QVRHeaders.hpp"
#include "modules/qvr/Streaming/OptimizedQvrPackageParsers.hpp"

namespace qvr {

// Reads a category table in batches of at most 4096 bytes.
class QvrCategoryHeadersProvider {
public:
    QvrCategoryHeadersProvider(std::uint32_t categoriesCount, std::size_t categoriesHeaderSize)
        : count_(categoriesCount), size_(categoriesHeaderSize) {}

    // Null when the table cannot be read whole.
    std::optional<std::vector<QVRCategoryHeader>> ParseHeaders(PackageStream& reader) const;
    // Keyed by hash; a repeated hash keeps the first entry.
    std::optional<std::unordered_map<std::uint32_t, QVRCategoryHeader>> ParseHeadersAsHashSet(
        PackageStream& reader) const;

private:
    template <class F>
    [[nodiscard]] bool ForEach(PackageStream& reader, F&& add) const;
    std::uint32_t count_;
    std::size_t size_;
};

// The indexed readers that keep a package open and answer lookups by hash. A subclass decides
// how the tables are held. Failures never raise out of Initialize: they are logged and give false.
// One thread at a time: reads seek the shared stream.
class QvrPackageParserBase {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual ~QvrPackageParserBase() = default;

    // Opens the file at `packageName`.
    [[nodiscard]] bool Initialize(const std::filesystem::path& packageName);
    // Reads from a copy of the bytes, so the caller's array may go at once.
    [[nodiscard]] bool Initialize(std::span<const std::uint8_t> data);
    // Closes and forgets the stream.
    virtual void Dispose();

    virtual const QVRResourceHeader* GetResourceHeader(std::uint32_t assetHash) const = 0;
    virtual bool ContainsHash(std::uint32_t hashName) const = 0;

    // False with a null result when the resource is absent or cannot be read whole.
    [[nodiscard]] bool TryGetResourceBytes(std::uint32_t assetHash, std::optional<Bytes>& resource);
    std::optional<Bytes> ResourceBytes(std::string_view resName);
    std::optional<Bytes> ResourceBytes(std::uint32_t hashName);
    [[nodiscard]] bool TryGetResourceString(std::string_view assetName, TextEncoding encoding,
                                            std::optional<std::string>& resource);
    [[nodiscard]] bool TryGetResourceString(std::uint32_t assetHash, TextEncoding encoding,
                                            std::optional<std::string>& resource);

    // 4096 / size, 0 for size 0: how many entries one table read takes.
    static int GetMaxBatchSize(int size) { return size == 0 ? 0 : 4096 / size; }

    const QVRFileHeader& Header() const noexcept { return header_; }
    std::uint64_t DataOffset() const noexcept { return dataOffset_; }
    // The last failure, for the log and for tests.
    const std::string& LastError() const noexcept { return lastError_; }

protected:
    virtual void OnResourceHeaderExtracted(const QVRResourceHeader& header) = 0;
    [[nodiscard]] virtual bool HandleResources(std::uint32_t resourcesCount, PackageStream& reader, std::size_t size);
    [[nodiscard]] virtual bool HandleCategories(PackageStream& reader, std::uint64_t streamPosition,
                                                std::uint32_t categoriesCount, std::size_t categoriesHeaderSize);

    PackageStream* ResourceStream() const noexcept { return stream_.get(); }

private:
    [[nodiscard]] bool Parse();
    void Fail(std::string message);

    QVRFileHeader header_;
    std::uint64_t dataOffset_ = 0;
    Bytes owned_;
    std::unique_ptr<PackageStream> stream_;
    std::string lastError_;
};

// Resource entries in a hash set: constant-time lookups in large packages; categories skipped.
class QuickQvrPackageParser : public QvrPackageParserBase {
public:
    const QVRResourceHeader* GetResourceHeader(std::uint32_t assetHash) const override;
    bool ContainsHash(std::uint32_t hashName) const override { return resources_.contains(hashName); }

protected:
    void OnResourceHeaderExtracted(const QVRResourceHeader& header) override {
        resources_.emplace(header.hash_name, header);
    }
    [[nodiscard]] bool HandleResources(std::uint32_t resourcesCount, PackageStream& reader, std::size_t size) override;

private:
    std::unordered_map<std::uint32_t, QVRResourceHeader> resources_;
};

// Resource entries in table order, found by a scan from the start; categories skipped.
class SimpleQvrPackageParser : public QvrPackageParserBase {
public:
    const QVRResourceHeader* GetResourceHeader(std::uint32_t assetHash) const override;
    bool ContainsHash(std::uint32_t hashName) const override { return GetResourceHeader(hashName) != nullptr; }

protected:
    void OnResourceHeaderExtracted(const QVRResourceHeader& header) override { resources_.push_back(header); }
    [[nodiscard]] bool HandleResources(std::uint32_t resourcesCount, PackageStream& reader, std::size_t size) override;

private:
    std::vector<QVRResourceHeader> resources_;
};

// Only the category table; no resource is ever found.
class CategoriesOnlyQvrPackageParser : public QvrPackageParserBase {
public:
    const QVRResourceHeader* GetResourceHeader(std::uint32_t) const override { return nullptr; }
    bool ContainsHash(std::uint32_t) const override { return false; }
    int CategoryCount(std::uint32_t hashName) const;

protected:
    void OnResourceHeaderExtracted(const QVRResourceHeader&) override {}
    [[nodiscard]] bool HandleResources(std::uint32_t resourcesCount, PackageStream& reader, std::size_t size) override;
    [[nodiscard]] bool HandleCategories(PackageStream& reader, std::uint64_t streamPosition,
                                        std::uint32_t categoriesCount, std::size_t categoriesHeaderSize) override;

private:
    std::unordered_map<std::uint32_t, QVRCategoryHeader> categories_;
};

class CategorizedQuickQvrPackageParser : public QuickQvrPackageParser {
public:
    // The count of the category with this hash, or -1.
    int CategoryCount(std::uint32_t hashName) const;

protected:
    [[nodiscard]] bool HandleCategories(PackageStream& reader, std::uint64_t streamPosition,
                                        std::uint32_t categoriesCount, std::size_t categoriesHeaderSize) override;

private:
    std::unordered_map<std::uint32_t, QVRCategoryHeader> categories_;
};

class CategorizedSimpleQvrPackageParser : public SimpleQvrPackageParser {
public:
    int CategoryCount(std::uint32_t hashName) const;

protected:
    [[nodiscard]] bool HandleCategories(PackageStream& reader, std::uint64_t streamPosition,
                                        std::uint32_t categoriesCount, std::size_t categoriesHeaderSize) override;

private:
    std::vector<QVRCategoryHeader> categories_;
};

}  // namespace qvr
