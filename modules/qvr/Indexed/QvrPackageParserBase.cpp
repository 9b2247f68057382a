#include "modules/qvr/Indexed/QvrPackageParserBase.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "engine/core/Debug.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/HashValue.hpp"

namespace qvr {

namespace {

using CategoriesByHash = std::unordered_map<std::uint32_t, QVRCategoryHeader>;

// The category table keyed by hash; `categories` is left as it was when the table cannot be read.
bool ReadCategoriesByHash(PackageStream& reader, std::uint32_t categoriesCount, std::size_t categoriesHeaderSize,
                          CategoriesByHash& categories) {
    auto set = QvrCategoryHeadersProvider(categoriesCount, categoriesHeaderSize).ParseHeadersAsHashSet(reader);
    if (!set) return false;
    categories = std::move(*set);
    return true;
}

int CategoryCountByHash(const CategoriesByHash& categories, std::uint32_t hashName) {
    const auto it = categories.find(hashName);
    return it == categories.end() ? -1 : it->second.count;
}

}  // namespace

template <class F>
bool QvrCategoryHeadersProvider::ForEach(PackageStream& reader, F&& add) const {
    try {
        if (size_ == 0) return false;
        const std::size_t batch =
            static_cast<std::size_t>(QvrPackageParserBase::GetMaxBatchSize(static_cast<int>(size_)));
        std::vector<std::uint8_t> buffer(batch * size_);
        for (std::uint32_t left = count_; left > 0;) {
            const std::size_t take = std::min<std::size_t>(left, batch);
            reader.ReadExactly(buffer.data(), take * size_);
            for (std::size_t i = 0; i < take; ++i)
                add(*QVRCategoryHeader::Decode(std::span<const std::uint8_t>(buffer).subspan(i * size_, size_)));
            left -= static_cast<std::uint32_t>(take);
        }
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
        return false;
    }
}

std::optional<std::vector<QVRCategoryHeader>> QvrCategoryHeadersProvider::ParseHeaders(PackageStream& reader) const {
    std::vector<QVRCategoryHeader> list;
    list.reserve(count_);
    if (!ForEach(reader, [&](const QVRCategoryHeader& h) { list.push_back(h); })) return std::nullopt;
    return list;
}

std::optional<std::unordered_map<std::uint32_t, QVRCategoryHeader>> QvrCategoryHeadersProvider::ParseHeadersAsHashSet(
    PackageStream& reader) const {
    std::unordered_map<std::uint32_t, QVRCategoryHeader> set;
    set.reserve(count_);
    if (!ForEach(reader, [&](const QVRCategoryHeader& h) { set.emplace(h.hash_name, h); })) return std::nullopt;
    return set;
}

bool QvrPackageParserBase::Initialize(const std::filesystem::path& packageName) {
    try {
        stream_ = PackageStream::OpenFile(packageName);
    } catch (const std::exception& error) {
        Fail(error.what());
        return false;
    }
    return Parse();
}

bool QvrPackageParserBase::Initialize(std::span<const std::uint8_t> data) {
    owned_.assign(data.begin(), data.end());
    stream_ = PackageStream::OverMemory(owned_);
    return Parse();
}

void QvrPackageParserBase::Dispose() {
    stream_.reset();
    owned_ = {};
}

void QvrPackageParserBase::Fail(std::string message) {
    lastError_ = std::move(message);
    engine::Debug::LogError(lastError_);
}

bool QvrPackageParserBase::Parse() {
    if (!stream_) return false;
    try {
        PackageStream& s = *stream_;
        if (!(s.Position() + QVRFileHeader::Size < s.Length()))
            throw base::Exception("the package is too short for its header");
        std::uint8_t head[QVRFileHeader::Size];
        s.ReadExactly(head, sizeof head);
        header_ = *QVRFileHeader::Decode(head);
        if (header_.resource_definition != Constants::QvrResourceDefinition)
            throw base::Exception("provided stream is not a valid QVR file. header.resource_definition. has: " +
                                  std::to_string(header_.resource_definition) + ", valid: 2020");
        if (header_.format_verison != Constants::QvrFormatVersion)
            throw base::Exception("provided stream is not a valid QVR file. header.format_version. has: " +
                                  std::to_string(header_.format_verison) + ", valid: 1000");
        if (header_.categories_count > Constants::MaxCount || header_.resources_count > Constants::MaxCount)
            throw base::Exception("the package's table counts are out of range");

        const std::uint64_t position = s.Position();
        if (!(position + std::uint64_t{header_.categories_count} * QVRCategoryHeader::Size < s.Length()))
            throw base::Exception("the category table runs past the end of the package");
        if (!HandleCategories(s, position, header_.categories_count, QVRCategoryHeader::Size))
            throw base::Exception("the category table cannot be read");

        if (header_.resources_count == 0) throw base::Exception("the package holds no resources");
        if (!(s.Position() + std::uint64_t{header_.resources_count} * QVRResourceHeader::Size < s.Length()))
            throw base::Exception("the resource table runs past the end of the package");
        if (!HandleResources(header_.resources_count, s, QVRResourceHeader::Size))
            throw base::Exception("the resource table cannot be read");
        return true;
    } catch (const std::exception& error) {
        Fail(error.what());
        return false;
    }
}

bool QvrPackageParserBase::HandleCategories(PackageStream& reader, std::uint64_t streamPosition,
                                            std::uint32_t categoriesCount, std::size_t categoriesHeaderSize) {
    reader.Seek(streamPosition + std::uint64_t{categoriesCount} * categoriesHeaderSize);
    return true;
}

bool QvrPackageParserBase::HandleResources(std::uint32_t resourcesCount, PackageStream& reader, std::size_t size) {
    try {
        const std::size_t batch = static_cast<std::size_t>(GetMaxBatchSize(static_cast<int>(size)));
        std::vector<std::uint8_t> buffer(batch * size);
        for (std::uint32_t left = resourcesCount; left > 0;) {
            const std::size_t take = std::min<std::size_t>(left, batch);
            reader.ReadExactly(buffer.data(), take * size);
            for (std::size_t i = 0; i < take; ++i)
                OnResourceHeaderExtracted(
                    *QVRResourceHeader::Decode(std::span<const std::uint8_t>(buffer).subspan(i * size, size)));
            left -= static_cast<std::uint32_t>(take);
        }
        dataOffset_ = reader.Position();
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
        return false;
    }
}

bool QvrPackageParserBase::TryGetResourceBytes(std::uint32_t assetHash, std::optional<Bytes>& resource) {
    resource.reset();
    const QVRResourceHeader* header = GetResourceHeader(assetHash);
    if (header == nullptr || !stream_) return false;
    try {
        resource = stream_->ReadResource(dataOffset_, *header,
                                         header_.data_type == static_cast<std::uint8_t>(QVRDataType::TYPE_COMPRESSED));
        return true;
    } catch (const std::exception& error) {
        Fail(error.what());
        return false;
    }
}

std::optional<QvrPackageParserBase::Bytes> QvrPackageParserBase::ResourceBytes(std::string_view resName) {
    return ResourceBytes(HashValue::Hash(resName));
}

std::optional<QvrPackageParserBase::Bytes> QvrPackageParserBase::ResourceBytes(std::uint32_t hashName) {
    std::optional<Bytes> bytes;
    if (!TryGetResourceBytes(hashName, bytes)) return std::nullopt;
    return bytes;
}

bool QvrPackageParserBase::TryGetResourceString(std::string_view assetName, TextEncoding encoding,
                                                std::optional<std::string>& resource) {
    return TryGetResourceString(HashValue::Hash(assetName), encoding, resource);
}

bool QvrPackageParserBase::TryGetResourceString(std::uint32_t assetHash, TextEncoding encoding,
                                                std::optional<std::string>& resource) {
    resource.reset();
    std::optional<Bytes> bytes;
    if (!TryGetResourceBytes(assetHash, bytes)) return false;
    resource = detail::DecodeText(*bytes, encoding);
    return true;
}

const QVRResourceHeader* QuickQvrPackageParser::GetResourceHeader(std::uint32_t assetHash) const {
    const auto it = resources_.find(assetHash);
    return it == resources_.end() ? nullptr : &it->second;
}

bool QuickQvrPackageParser::HandleResources(std::uint32_t resourcesCount, PackageStream& reader, std::size_t size) {
    resources_.clear();
    resources_.reserve(resourcesCount);
    return QvrPackageParserBase::HandleResources(resourcesCount, reader, size);
}

const QVRResourceHeader* SimpleQvrPackageParser::GetResourceHeader(std::uint32_t assetHash) const {
    for (const auto& r : resources_)
        if (r.hash_name == assetHash) return &r;
    return nullptr;
}

bool SimpleQvrPackageParser::HandleResources(std::uint32_t resourcesCount, PackageStream& reader, std::size_t size) {
    resources_.clear();
    resources_.reserve(resourcesCount);
    return QvrPackageParserBase::HandleResources(resourcesCount, reader, size);
}

bool CategoriesOnlyQvrPackageParser::HandleResources(std::uint32_t resourcesCount, PackageStream& reader,
                                                     std::size_t size) {
    reader.Seek(reader.Position() + std::uint64_t{resourcesCount} * size);
    return true;
}

bool CategoriesOnlyQvrPackageParser::HandleCategories(PackageStream& reader, std::uint64_t,
                                                      std::uint32_t categoriesCount, std::size_t categoriesHeaderSize) {
    return ReadCategoriesByHash(reader, categoriesCount, categoriesHeaderSize, categories_);
}

int CategoriesOnlyQvrPackageParser::CategoryCount(std::uint32_t hashName) const {
    return CategoryCountByHash(categories_, hashName);
}

bool CategorizedQuickQvrPackageParser::HandleCategories(PackageStream& reader, std::uint64_t,
                                                        std::uint32_t categoriesCount,
                                                        std::size_t categoriesHeaderSize) {
    return ReadCategoriesByHash(reader, categoriesCount, categoriesHeaderSize, categories_);
}

int CategorizedQuickQvrPackageParser::CategoryCount(std::uint32_t hashName) const {
    return CategoryCountByHash(categories_, hashName);
}

bool CategorizedSimpleQvrPackageParser::HandleCategories(PackageStream& reader, std::uint64_t,
                                                         std::uint32_t categoriesCount,
                                                         std::size_t categoriesHeaderSize) {
    auto list = QvrCategoryHeadersProvider(categoriesCount, categoriesHeaderSize).ParseHeaders(reader);
    if (!list) return false;
    categories_ = std::move(*list);
    return true;
}

int CategorizedSimpleQvrPackageParser::CategoryCount(std::uint32_t hashName) const {
    for (const auto& c : categories_)
        if (c.hash_name == hashName) return c.count;
    return -1;
}

}  // namespace qvr
