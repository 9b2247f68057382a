/*
 * Reads indexed packages in two ways: one parser keeps the stream and both tables for repeated
 * lookups, the other scans the resource table for a single hash and keeps just the bytes it finds.
 * Both expect the header, the category table, the resource table and then the data area, whose
 * start is the base for resource offsets. Names are hashed before the search, so the tables are
 * matched by hash alone. Exceptions from the stream end here as a false result, with the message
 * logged and kept in lastError_. Byte lookups need the open stream, so Initialize comes before
 * them and Dispose ends them.
 */
#include "modules/qvr/Indexed/QVRPackageParser.hpp"

#include <algorithm>

#include "base/Exceptions.hpp"
#include "base/File.hpp"
#include "engine/core/Debug.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/HashValue.hpp"

namespace qvr {

namespace {

// The division rounds down, so a batch holds whole entries and its stack buffer stays within 4096
// bytes.
constexpr std::size_t ResourceBatch = 4096 / QVRResourceHeader::Size;

// The one flag covers the whole package. Any value other than 2, even an unknown one, means the
// resources are read raw.
bool IsCompressed(const QVRFileHeader& header) {
    return header.data_type == static_cast<std::uint8_t>(QVRDataType::TYPE_COMPRESSED);
}

// Leaves the stream just behind the header, where the category table begins; both parsers continue
// from there. The strict comparison asks for at least one byte after the header.
void ReadHeader(PackageStream& s, QVRFileHeader& header) {
    if (!(s.Position() + QVRFileHeader::Size < s.Length()))
        throw base::Exception("the package is too short for its header");
    std::uint8_t head[QVRFileHeader::Size];
    s.ReadExactly(head, sizeof head);
    header = *QVRFileHeader::Decode(head);
    if (header.resource_definition != Constants::QvrResourceDefinition)
        throw base::Exception("provided stream is not a valid QVR file. header.resource_definition. has: " +
                              std::to_string(header.resource_definition) + ", valid: 2020");
    if (header.format_verison != Constants::QvrFormatVersion)
        throw base::Exception("provided stream is not a valid QVR file. header.format_version. has: " +
                              std::to_string(header.format_verison) + ", valid: 1000");
    // A negative signed count shows up here as a value above 0x7FFFFFFF: -1 reads as 0xFFFFFFFF
    // and is refused before any table size is worked out from it.
    if (header.categories_count > Constants::MaxCount || header.resources_count > Constants::MaxCount)
        throw base::Exception("the package's table counts are out of range");
}

// The listed path below `destination`, or null when it would leave it. The listing's paths
// begin with "/", which stands for the destination itself.
std::optional<std::filesystem::path> Below(const std::filesystem::path& destination, const std::string& listed) {
    // A backslash separates folders on Windows, and a NUL would cut the path short in system
    // calls, so a path with either is refused whole.
    if (listed.empty() || listed.find('\\') != std::string::npos || listed.find('\0') != std::string::npos)
        return std::nullopt;
    std::string_view rest = listed;
    // Just one leading slash is dropped: "/img/a.png" becomes "img/a.png", while "//a.png" still
    // begins with a slash and "/" leaves nothing, so both are refused.
    if (rest.front() == '/') rest.remove_prefix(1);
    if (rest.empty() || rest.front() == '/') return std::nullopt;
    const std::filesystem::path relative(rest);
    // Joining an absolute path with operator/ would discard the destination altogether, so such a
    // path must not reach the return below.
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Whole path steps are compared, so "a..b" passes, while "a/../b" is refused although it would
    // end up inside the destination.
    for (const auto& step : relative)
        if (step == ".." || step == ".") return std::nullopt;
    return destination / relative;
}

// Unpacked files land in the cache, where a FIFO in a file's place must not hold the unpacking.
bool WriteFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) {
    return base::File::WriteAtomically(target, bytes).has_value();
}

}  // namespace

// Returns false in every case, so that a caller can record the error and leave in one statement.
bool QVRPackageParser::Fail(std::string message) {
    lastError_ = std::move(message);
    engine::Debug::LogError(lastError_);
    return false;
}

bool QVRPackageParser::Initialize(const std::filesystem::path& packageName) {
    try {
        stream_ = PackageStream::OpenFile(packageName);
    } catch (const std::exception& error) { return Fail(error.what()); }
    return Parse();
}

bool QVRPackageParser::Initialize(std::span<const std::uint8_t> data) {
    // The stream only borrows its bytes, so the parser keeps its own copy and the caller may free
    // the array after this call. owned_ must not be resized or reassigned while that stream is in
    // use.
    owned_.assign(data.begin(), data.end());
    stream_ = PackageStream::OverMemory(owned_);
    return Parse();
}

void QVRPackageParser::Dispose() {
    // The stream goes first because it may be reading from owned_. The decoded tables stay, so
    // ContainsHash and CategoryCount still answer afterwards, while byte lookups return false.
    stream_.reset();
    owned_ = {};
}

bool QVRPackageParser::Parse() {
    if (!stream_) return false;
    try {
        PackageStream& s = *stream_;
        ReadHeader(s, header_);
        // One entry must fit whatever the count; the whole table must fit before it is allocated.
        if (!(s.Position() + QVRCategoryHeader::Size < s.Length()) ||
            s.Position() + std::uint64_t{header_.categories_count} * QVRCategoryHeader::Size > s.Length())
            throw base::Exception("the category table runs past the end of the package");
        categories_.clear();
        categories_.reserve(header_.categories_count);
        for (std::uint32_t i = 0; i < header_.categories_count; ++i) {
            std::uint8_t entry[QVRCategoryHeader::Size];
            s.ReadExactly(entry, sizeof entry);
            categories_.push_back(*QVRCategoryHeader::Decode(entry));
        }
        // The same test as for the categories, now from the end of their table. Even a resource
        // count of 0 needs room for one entry and a further byte.
        if (!(s.Position() + QVRResourceHeader::Size < s.Length()) ||
            s.Position() + std::uint64_t{header_.resources_count} * QVRResourceHeader::Size > s.Length())
            throw base::Exception("the resource table runs past the end of the package");
        resources_.clear();
        resources_.reserve(header_.resources_count);
        for (std::uint32_t i = 0; i < header_.resources_count; ++i) {
            std::uint8_t entry[QVRResourceHeader::Size];
            s.ReadExactly(entry, sizeof entry);
            resources_.push_back(*QVRResourceHeader::Decode(entry));
        }
        // The stream now stands just behind the last resource entry, which is the point that the
        // entries' offsets count from.
        dataOffset_ = s.Position();
        return true;
    } catch (const std::exception& error) { return Fail(error.what()); }
}

bool QVRPackageParser::ContainsHash(std::uint32_t hashName) const {
    return std::any_of(resources_.begin(), resources_.end(), [&](const auto& r) { return r.hash_name == hashName; });
}

// Gives -1 for a category that is not in the table, which keeps it apart from a listed one whose
// count is 0.
int QVRPackageParser::CategoryCount(std::uint32_t hashName) const {
    for (const auto& c : categories_)
        if (c.hash_name == hashName) return c.count;
    return -1;
}

bool QVRPackageParser::TryGetResourceBytes(std::uint32_t assetHash, std::optional<Bytes>& resource) {
    // Clearing the output first means that a false result never leaves an earlier resource in the
    // caller's variable.
    resource.reset();
    if (!stream_) return false;
    // The table is searched in file order, so the first of several entries with the same hash is
    // taken. A hash that is not found returns false without an error message, whereas a failed
    // read goes through Fail. A resource of length 0 succeeds with empty bytes.
    const auto it =
        std::find_if(resources_.begin(), resources_.end(), [&](const auto& r) { return r.hash_name == assetHash; });
    if (it == resources_.end()) return false;
    try {
        resource = stream_->ReadResource(dataOffset_, *it, IsCompressed(header_));
        return true;
    } catch (const std::exception& error) { return Fail(error.what()); }
}

std::optional<QVRPackageParser::Bytes> QVRPackageParser::ResourceBytes(std::uint32_t hashName) {
    std::optional<Bytes> bytes;
    if (!TryGetResourceBytes(hashName, bytes)) return std::nullopt;
    return bytes;
}

std::optional<QVRPackageParser::Bytes> QVRPackageParser::ResourceBytes(std::string_view resName) {
    return ResourceBytes(HashValue::Hash(resName));
}

bool QVRPackageParser::TryGetResourceString(std::uint32_t assetHash, TextEncoding encoding,
                                            std::optional<std::string>& resource) {
    resource.reset();
    std::optional<Bytes> bytes;
    if (!TryGetResourceBytes(assetHash, bytes)) return false;
    resource = detail::DecodeText(*bytes, encoding);
    return true;
}

bool QVRPackageParser::TryGetResourceString(std::string_view assetName, TextEncoding encoding,
                                            std::optional<std::string>& resource) {
    return TryGetResourceString(HashValue::Hash(assetName), encoding, resource);
}

// Looks for the listing under its usual name first. If that resource reads but does not parse, the
// search ends with an error instead of guessing at another one. If it is absent or cannot be read,
// the resources are tried in table order.
std::optional<QvrContentData> QVRPackageParser::FindContent() {
    std::optional<std::string> text;
    if (TryGetResourceString(Constants::QvrContentName, TextEncoding::Utf8, text)) {
        auto listing = QvrContentData::FromJson(*text);
        if (listing) return *listing;
        Fail(listing.error().message);
        return std::nullopt;
    }
    // This may read and decode every resource in the package. Reads that fail on the way are
    // logged and set lastError_, even when a later entry supplies the listing.
    for (const auto& entry : resources_) {
        std::optional<std::string> candidate;
        if (!TryGetResourceString(entry.hash_name, TextEncoding::Utf8, candidate)) continue;
        auto listing = QvrContentData::FromJson(*candidate);
        // A listing without entries is not accepted here, since unrelated JSON might parse into an
        // empty one.
        if (listing && !listing->resources.empty()) return *listing;
    }
    return std::nullopt;
}

// Finds each resource by the hash of its listed name but writes it to its listed path. Files are
// written one by one, so a failure partway leaves the earlier ones on disk.
bool QVRPackageParser::UnpackByContentFile(const std::filesystem::path& destination) {
    try {
        std::filesystem::create_directories(destination);
        const std::optional<QvrContentData> listing = FindContent();
        if (!listing) return Fail("the package carries no content listing");
        for (const auto& listed : listing->resources) {
            const auto target = Below(destination, listed.path);
            if (!target) return Fail("listed path leaves the destination: " + listed.path);
            std::optional<Bytes> bytes;
            // When the resource exists but cannot be read, the detailed message is logged first
            // and then replaced in lastError_ by this general one.
            if (!TryGetResourceBytes(HashValue::Hash(listed.name), bytes))
                return Fail("listed resource is missing: " + listed.name);
            if (target->has_parent_path()) std::filesystem::create_directories(target->parent_path());
            if (!WriteFile(*target, *bytes)) return Fail("cannot write " + target->string());
        }
        return true;
    } catch (const std::exception& error) { return Fail(error.what()); }
}

// Needs no listing: each file is named by its hash in decimal, so hash 0x10 is written as "16".
// The original names cannot be recovered from the result.
bool QVRPackageParser::UnpackByHashes(const std::filesystem::path& destination) {
    try {
        std::filesystem::create_directories(destination);
        for (const auto& entry : resources_) {
            std::optional<Bytes> bytes;
            if (!TryGetResourceBytes(entry.hash_name, bytes))
                return Fail("resource cannot be read: " + std::to_string(entry.hash_name));
            const auto target = destination / std::to_string(entry.hash_name);
            if (!WriteFile(target, *bytes)) return Fail("cannot write " + target.string());
        }
        return true;
    } catch (const std::exception& error) { return Fail(error.what()); }
}

bool SingleResourceQvrPackageParser::Initialize(const std::filesystem::path& packageName,
                                                std::string_view resourceName) {
    return Initialize(packageName, HashValue::Hash(resourceName));
}

// The stream lives only for this call, so the file is closed on return and nothing but the
// extracted bytes stays.
bool SingleResourceQvrPackageParser::Initialize(const std::filesystem::path& packageName, std::uint32_t resourceHash) {
    std::unique_ptr<PackageStream> stream;
    try {
        stream = PackageStream::OpenFile(packageName);
    } catch (const std::exception& error) {
        lastError_ = error.what();
        engine::Debug::LogError(lastError_);
        return false;
    }
    return Parse(*stream, resourceHash);
}

bool SingleResourceQvrPackageParser::Initialize(std::span<const std::uint8_t> data, std::string_view resourceName) {
    return Initialize(data, HashValue::Hash(resourceName));
}

bool SingleResourceQvrPackageParser::Initialize(std::span<const std::uint8_t> data, std::uint32_t resourceHash) {
    // The data is borrowed just for the length of this call, so no copy is made, unlike in
    // QVRPackageParser.
    const auto stream = PackageStream::OverMemory(data);
    return Parse(*stream, resourceHash);
}

// Returns true once the table has been scanned without an error, even when no entry has the hash.
// The caller learns that from the empty resourceData_, for which TryGetResourceString gives none.
bool SingleResourceQvrPackageParser::Parse(PackageStream& s, std::uint32_t hash) {
    resourceData_.reset();
    try {
        ReadHeader(s, header_);
        const std::uint64_t categoriesEnd =
            s.Position() + std::uint64_t{header_.categories_count} * QVRCategoryHeader::Size;
        if (!(categoriesEnd < s.Length())) throw base::Exception("the category table runs past the end of the package");
        // The category entries are jumped over unread, since this parser needs just their total
        // size.
        s.Seek(categoriesEnd);
        if (header_.resources_count == 0) throw base::Exception("the package holds no resources");
        // The start of the data is worked out from the count, because a matching resource is read
        // before the scan has passed the whole table.
        const std::uint64_t dataOffset =
            categoriesEnd + std::uint64_t{header_.resources_count} * QVRResourceHeader::Size;
        if (!(dataOffset < s.Length())) throw base::Exception("the resource table runs past the end of the package");

        std::uint8_t buffer[ResourceBatch * QVRResourceHeader::Size];
        for (std::uint32_t left = header_.resources_count; left > 0;) {
            const std::size_t take = std::min<std::size_t>(left, ResourceBatch);
            s.ReadExactly(buffer, take * QVRResourceHeader::Size);
            left -= static_cast<std::uint32_t>(take);
            bool matched = false;
            // The batch is scanned to its end even after a match, so of two entries with the same
            // hash in one batch the later one's bytes are kept.
            for (std::size_t i = 0; i < take; ++i) {
                const std::uint8_t* at = buffer + i * QVRResourceHeader::Size;
                // Just the hash is assembled, lowest byte first, so entries that do not match are
                // never fully decoded: bytes 78 56 34 12 in hex give 0x12345678.
                const std::uint32_t entryHash =
                    static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
                    (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
                if (entryHash != hash) continue;
                const QVRResourceHeader header =
                    *QVRResourceHeader::Decode(std::span<const std::uint8_t>(at, QVRResourceHeader::Size));
                Bytes bytes = s.ReadResource(dataOffset, header, IsCompressed(header_));
                // A zero-length resource is not a resource this reader can hand out.
                if (bytes.empty()) throw base::Exception("resource " + std::to_string(hash) + " is empty");
                resourceData_ = std::move(bytes);
                matched = true;
            }
            // ReadResource has moved the stream into the data area, so another batch read from
            // here would take data for table entries. Entries in later batches are therefore not
            // looked at after a match.
            if (matched) break;
        }
        return true;
    } catch (const std::exception& error) {
        // An earlier entry of the same name may have been taken before a later one failed: a
        // failed read hands out nothing.
        resourceData_.reset();
        lastError_ = error.what();
        engine::Debug::LogError(lastError_);
        return false;
    }
}

std::optional<std::string> SingleResourceQvrPackageParser::TryGetResourceString(TextEncoding encoding) const {
    if (!resourceData_) return std::nullopt;
    return detail::DecodeText(*resourceData_, encoding);
}

}  // namespace qvr
