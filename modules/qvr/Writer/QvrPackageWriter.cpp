/*
 * Serializes a package into one byte vector: a 13-byte header, 6-byte category records, 12-byte
 * resource records, then the data. Write walks the resources once, adding table records to one
 * buffer and payloads to another, so a record's offset is the payload buffer's size at that
 * moment. The two buffers are joined at the end. Input that cannot be packed comes back as a
 * failed Result, whereas a zlib failure throws.
 */
#include "modules/qvr/Writer/QvrPackageWriter.hpp"

#include <limits>
#include <unordered_set>

#include <zlib.h>

#include "base/Exceptions.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/HashValue.hpp"

namespace qvr {

namespace {

// Low byte first whatever the host's byte order, so 2020 is stored as E4 07.
void Put16(QvrPackageWriter::Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(QvrPackageWriter::Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
constexpr std::uint64_t Max32 = std::numeric_limits<std::uint32_t>::max();

}  // namespace

QvrPackageWriter::Bytes QvrPackageWriter::Gzip(std::span<const std::uint8_t> data) {
    z_stream z{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of
    // its own.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw base::InvalidOperationException("gzip encoder could not start");
    // Sized for the worst case, so a single deflate call with Z_FINISH can take the whole input.
    Bytes out(deflateBound(&z, static_cast<uLong>(data.size())) + 32);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    // Runs before the result is checked, so the encoder's memory is released on the throwing path
    // too.
    deflateEnd(&z);
    if (result != Z_STREAM_END) throw base::InvalidOperationException("gzip encoder did not finish");
    return out;
}

base::Result<QvrPackageWriter::Bytes> QvrPackageWriter::Write(std::span<const Resource> resources, bool compress,
                                                              std::span<const Category> categories) {
    if (resources.size() > Max32 || categories.size() > Max32) return base::Fail("too many entries for a package");
    Bytes out;
    Put16(out, Constants::QvrResourceDefinition);
    Put16(out, Constants::QvrFormatVersion);
    out.push_back(static_cast<std::uint8_t>(compress ? QVRDataType::TYPE_COMPRESSED : QVRDataType::TYPE_UNCOMPRESSED));
    Put32(out, static_cast<std::uint32_t>(categories.size()));
    Put32(out, static_cast<std::uint32_t>(resources.size()));
    for (const Category& category : categories) {
        Put32(out, HashValue::Hash(category.name));
        Put16(out, category.count);
    }
    Bytes data;
    std::unordered_set<std::uint32_t> seen;
    for (const Resource& resource : resources) {
        const std::uint32_t hash = HashValue::Hash(resource.name);
        // The table stores the hash and not the name, so two different names that collide are
        // refused just like a repeated name.
        if (!seen.insert(hash).second) return base::Fail("two resources share the hash of " + resource.name);
        if (data.size() > Max32) return base::Fail("the package is too large for its offsets");
        if (resource.bytes.size() > Max32) return base::Fail("resource " + resource.name + " is too large");
        Put32(out, hash);
        // Counted from the start of the data, not of the package: two raw resources of 5 and 6
        // bytes get offsets 0 and 5.
        Put32(out, static_cast<std::uint32_t>(data.size()));
        // The unpacked length, even when compressing. Offsets advance by the packed size, which is
        // not recorded in the table.
        Put32(out, static_cast<std::uint32_t>(resource.bytes.size()));
        if (compress) {
            const Bytes packed = Gzip(resource.bytes);
            data.insert(data.end(), packed.begin(), packed.end());
        } else {
            data.insert(data.end(), resource.bytes.begin(), resource.bytes.end());
        }
    }
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace qvr
