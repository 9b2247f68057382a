/*
 * Pulls the bytes of one or several resources out of a package given as a path, a memory block or
 * a stream. The public overloads reduce their input to a stream and one or more hashes, then hand
 * over to a single or a multiple pass. A pass checks the header, skips the categories, scans the
 * resource table in chunks and extracts the data, inflating it when the header says it is
 * compressed. The steps share the stream's position, so their order matters, and positions are
 * absolute within the stream. Failures inside a pass travel as a private exception type and become
 * a fail message where the pass ends.
 */
#include "modules/qvr/Streaming/OptimizedQvrPackageParsers.hpp"

#include <algorithm>
#include <array>
#include <spanstream>

#include <zlib.h>

#include "base/File.hpp"
#include "base/Utf.hpp"
#include "modules/qvr/Constants.hpp"
#include "modules/qvr/HashValue.hpp"
#include "modules/qvr/Indexed/PackageStream.hpp"

namespace qvr {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Layout = QvrStreamingLayout;

// A failure the pass reports as reason Exception with this error.
struct PassFailure {
    // Shared ownership lets the same error object move on into the fail message after the throw
    // has been handled.
    std::shared_ptr<const base::Exception> error;
    std::int32_t index = -1;
};
struct NotFound {};

// Reports content that contradicts the package format. The index is the position in the request
// list, and -1 means the failure belongs to no particular request.
[[noreturn]] void FailInvalid(std::string message, std::int32_t index = -1) {
    throw PassFailure{std::make_shared<InvalidDataException>(std::move(message)), index};
}
// Reports failures of reading, positioning or decoding, under the base exception type, so callers
// can tell them from invalid package data.
[[noreturn]] void FailGeneral(std::string message, std::int32_t index = -1) {
    throw PassFailure{std::make_shared<base::Exception>(std::move(message)), index};
}

// Reads little-endian whatever the host's byte order: the bytes 34 12 give 0x1234.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift, so a high top byte never passes through a
// signed int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Returns how many bytes arrived, which may be fewer than asked; judging a short read is left to
// the caller.
std::size_t ReadSome(std::istream& s, std::uint8_t* into, std::size_t count) {
    s.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    const auto got = static_cast<std::size_t>(s.gcount());
    // The bad state has to be tested before the clear below, which would erase it.
    if (s.bad()) FailGeneral("I/O error while reading the package");
    // A short read sets the end and fail flags. Without this clear, later reads on the stream
    // would fail at once.
    s.clear();
    return got;
}

// The clear comes first because seekg does nothing on a stream whose fail flag is still set.
void SeekTo(std::istream& s, std::uint64_t position) {
    s.clear();
    s.seekg(static_cast<std::streamoff>(position), std::ios::beg);
    if (!s) FailGeneral("the package stream cannot be positioned");
}

// Keeps just the fields later steps use; the category count is needed only while skipping that
// table.
struct Header {
    std::uint8_t dataType = 0;
    std::uint32_t resourcesCount = 0;
};

struct Entry {
    std::uint32_t hash = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// Steps 1-3 of a pass: reads and checks the header, skips the categories; the stream is left at
// the resource table.
Header ReadHeaderAndSkipCategories(std::istream& s, std::uint64_t length) {
    // `length` is the end position of the whole stream, not what remains. A stream of 20 bytes
    // entered at position 10 passes this check and is caught by the short read below.
    if (length < Layout::HeaderSize) FailInvalid("provided stream is too small to contain a valid header");
    std::array<std::uint8_t, Layout::HeaderSize> raw{};
    const std::size_t got = ReadSome(s, raw.data(), raw.size());
    if (got != raw.size())
        FailGeneral("read bytes count not equals to required for header. read: " + std::to_string(got) +
                    ", req: " + std::to_string(raw.size()));
    // The 13 header bytes are: definition at 0-1, version at 2-3, data type at 4, category count
    // at 5-8 and resource count at 9-12, with no padding.
    const std::uint16_t definition = U16(&raw[0]);
    const std::uint16_t version = U16(&raw[2]);
    if (definition != Constants::QvrResourceDefinition)
        FailInvalid("provided stream is not a valid QVR file. header.resource_definition. has: " +
                    std::to_string(definition) + ", valid: " + std::to_string(Constants::QvrResourceDefinition));
    if (version != Constants::QvrFormatVersion)
        FailInvalid("provided stream is not a valid QVR file. header.format_version. has: " + std::to_string(version) +
                    ", valid: " + std::to_string(Constants::QvrFormatVersion));
    Header header{raw[4], U32(&raw[9])};
    const std::uint32_t categories = U32(&raw[5]);
    // Taken after the header was read, so a package that starts part way into the stream still
    // works. Starting at 0 with 2 categories, the position is 13 and the resource table starts at
    // 13 + 2 * 6 = 25.
    const std::uint64_t position = static_cast<std::uint64_t>(s.tellg());
    const std::uint64_t tableStart = position + std::uint64_t{categories} * Layout::CategoryHeaderSize;
    if (length < tableStart) FailInvalid("provided stream is too small to contain declared categories count");
    SeekTo(s, tableStart);
    return header;
}

// Finds `hash` in the table that starts at `tableStart`; the scan covers the declared entries
// only.
std::optional<Entry> FindEntry(std::istream& s, std::uint64_t length, std::uint64_t tableStart, const Header& header,
                               std::uint32_t hash, const std::string& tooSmall, std::int32_t index) {
    // The whole declared table must fit before the scan starts, even if the wanted entry comes
    // early. A table at 25 with 3 resources ends at 61.
    const std::uint64_t tableEnd = tableStart + std::uint64_t{header.resourcesCount} * Layout::ResourceHeaderSize;
    if (length < tableEnd) FailInvalid(tooSmall, index);
    // The stream must already stand at `tableStart`, since the scan reads on from the current
    // position without seeking.
    std::array<std::uint8_t, Layout::MaxBufferSize> chunk{};
    std::uint64_t remaining = header.resourcesCount;
    while (remaining > 0) {
        // A chunk holds 1020 / 12 = 85 entries, so a table of 200 is read as 85, 85 and 30. Whole
        // entries per read mean no entry is split between chunks.
        const std::size_t entries =
            static_cast<std::size_t>(std::min<std::uint64_t>(remaining, chunk.size() / Layout::ResourceHeaderSize));
        const std::size_t got = ReadSome(s, chunk.data(), entries * Layout::ResourceHeaderSize);
        // Rounds down, so an entry cut off by a short read is not looked at.
        const std::size_t whole = got / Layout::ResourceHeaderSize;
        for (std::size_t i = 0; i < whole; ++i) {
            const std::uint8_t* entry = chunk.data() + i * Layout::ResourceHeaderSize;
            // The first match in table order wins and ends the scan. Offset and length follow the
            // hash at bytes 4 and 8 of the entry.
            if (U32(entry) == hash) return Entry{hash, U32(entry + 4), U32(entry + 8)};
        }
        // The stream ended earlier than its length promised. The search gives up here, and the
        // resource counts as not found.
        if (whole < entries) break;
        remaining -= entries;
    }
    return std::nullopt;
}

// Inflates one gzip stream starting at the stream's position until `wanted` bytes came out or
// the gzip stream ended. A malformed stream raises.
Bytes Inflate(std::istream& s, std::uint32_t wanted) {
    Bytes out;
    // Grown as data arrives, so a hostile length cannot claim memory up front.
    out.reserve(std::min<std::size_t>(wanted, std::size_t{1} << 20));
    z_stream z{};
    // 15 is zlib's largest window, and adding 16 makes it accept a gzip wrapper only, not a zlib
    // one.
    if (inflateInit2(&z, 15 + 16) != Z_OK) FailGeneral("gzip decoder could not start");
    std::array<std::uint8_t, 16 * 1024> input{};
    std::array<std::uint8_t, 64 * 1024> output{};
    int result = Z_OK;
    // With `wanted` at 0 the loop never runs and the result is empty, without looking at the data.
    while (out.size() < wanted && result != Z_STREAM_END) {
        if (z.avail_in == 0) {
            const std::size_t got = ReadSome(s, input.data(), input.size());
            // Running out of input is not an error here. The short result is returned, and the
            // passes notice it when they compare sizes.
            if (got == 0) break;
            z.next_in = input.data();
            z.avail_in = static_cast<uInt>(got);
        }
        // Caps each round so the output never exceeds `wanted`. For 100000 bytes the first round
        // may produce at most 65536, and if it does, the next at most 34464.
        const std::size_t room = std::min<std::size_t>(output.size(), wanted - out.size());
        z.next_out = output.data();
        z.avail_out = static_cast<uInt>(room);
        result = inflate(&z, Z_NO_FLUSH);
        // Z_BUF_ERROR only says that no progress was possible this time, so the loop goes on and
        // refills the input if it is used up.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            const std::string reason = z.msg ? z.msg : "invalid data";
            inflateEnd(&z);
            FailGeneral("gzip format error: " + reason);
        }
        // `avail_out` has dropped by what was written, so the difference is the count of fresh
        // bytes.
        out.insert(out.end(), output.data(), output.data() + (room - z.avail_out));
    }
    inflateEnd(&z);
    return out;
}

// `where` ends every failure's text (which request it concerns, for the multiple reader).
Bytes Extract(std::istream& s, std::uint64_t length, std::uint64_t dataStart, const Header& header, const Entry& entry,
              const std::string& where, std::int32_t index) {
    // Entry offsets count from the end of the resource table. With the data area at 61, an offset
    // of 100 means stream position 161.
    const std::uint64_t position = dataStart + entry.offset;
    // A position equal to the length is refused too, so `length - position` below is at least 1
    // and cannot wrap.
    if (position >= length) FailInvalid("provided stream is too small to contain declared resource" + where, index);
    SeekTo(s, position);
    if (header.dataType == static_cast<std::uint8_t>(QVRDataType::TYPE_COMPRESSED)) {
        // The indexed readers' bound: a small package must not inflate to gigabytes.
        if (entry.length > 0)
            if (auto failure = PackageStream::CompressedLengthFailure(entry.hash, entry.length, length - position))
                FailGeneral(*failure + where, index);
        // In a compressed package the entry's length is the inflated size, so it bounds the output
        // and not the input.
        return Inflate(s, entry.length);
    }
    // Never more than the stream holds, whatever the entry claims.
    const std::uint64_t available = std::min<std::uint64_t>(entry.length, length - position);
    Bytes out(static_cast<std::size_t>(available));
    // Shrinks the buffer to what really arrived, so the caller's size comparison exposes a
    // truncated resource.
    out.resize(ReadSome(s, out.data(), out.size()));
    return out;
}

// Measures by seeking to the end and back, so the stream must be seekable. The result is the
// absolute end position, and the reading position is restored for the header read that follows.
std::uint64_t StreamLength(std::istream& s) {
    const auto here = s.tellg();
    s.seekg(0, std::ios::end);
    const auto end = s.tellg();
    s.seekg(here);
    // One test covers all four calls: a failed tellg yields -1, and a failed seek leaves the fail
    // flag set.
    if (here < 0 || end < 0 || !s) FailGeneral("the package stream cannot be positioned");
    return static_cast<std::uint64_t>(end);
}

// Turns the outcome of one whole read into a bool and a fail message. `bytes` is filled only after
// the size check, so a partial resource never reaches the caller.
bool SinglePass(std::istream* stream, std::uint32_t hash, std::optional<Bytes>& bytes, QvrFailMessage& fail) {
    bytes.reset();
    if (!stream) {
        fail = QvrFailMessage(QvrFailReason::PackageStreamIsNull, nullptr);
        return false;
    }
    try {
        std::istream& s = *stream;
        const std::uint64_t length = StreamLength(s);
        const Header header = ReadHeaderAndSkipCategories(s, length);
        // Must be taken now, while the stream stands at the table; the scan below moves it.
        const std::uint64_t tableStart = static_cast<std::uint64_t>(s.tellg());
        const auto entry = FindEntry(s, length, tableStart, header, hash,
                                     "provided stream is too small to contain declared resources count", -1);
        // A missing resource is an ordinary outcome with its own reason, so it is returned
        // directly and not thrown.
        if (!entry) {
            fail = QvrFailMessage(QvrFailReason::ResourceNotFound, nullptr);
            return false;
        }
        const std::uint64_t dataStart = tableStart + std::uint64_t{header.resourcesCount} * Layout::ResourceHeaderSize;
        Bytes out = Extract(s, length, dataStart, header, *entry, "", -1);
        if (out.size() != entry->length)
            FailGeneral("read bytes count not equals to required for resource. read: " + std::to_string(out.size()) +
                        ", req: " + std::to_string(entry->length));
        bytes = std::move(out);
        fail = QvrFailMessage::None();
        return true;
    } catch (const PassFailure& failure) {
        fail = QvrFailMessage(QvrFailReason::Exception, failure.index, failure.error);
    } catch (const std::exception& error) {
        // Standard exceptions, such as a failed allocation, are wrapped so that only their text is
        // kept.
        fail = QvrFailMessage(QvrFailReason::Exception, std::make_shared<base::Exception>(error.what()));
    }
    return false;
}

// Reads the header once, then scans and extracts per request. Results gather in a local list and
// are handed over at the end, so a failure on a later request discards the earlier ones.
bool MultiplePass(std::istream* stream, std::span<const std::uint32_t> hashes,
                  std::optional<std::vector<Bytes>>& results, QvrFailMessage& fail) {
    results.reset();
    if (!stream) {
        fail = QvrFailMessage(QvrFailReason::PackageStreamIsNull, nullptr);
        return false;
    }
    try {
        std::istream& s = *stream;
        const std::uint64_t length = StreamLength(s);
        const Header header = ReadHeaderAndSkipCategories(s, length);
        const std::uint64_t tableStart = static_cast<std::uint64_t>(s.tellg());
        // This exit follows the header check, so an empty hash list on a malformed package still
        // reports the malformation. Otherwise the outcome is false with reason None and a present
        // but empty list.
        if (hashes.empty()) {
            results.emplace();
            fail = QvrFailMessage::None();
            return false;
        }
        const std::uint64_t dataStart = tableStart + std::uint64_t{header.resourcesCount} * Layout::ResourceHeaderSize;
        // Sized up front so that slot i belongs to request i. A hash requested twice is extracted
        // twice.
        std::vector<Bytes> arrays(hashes.size());
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            const auto index = static_cast<std::int32_t>(i);
            const std::string fileIndex = "File index: " + std::to_string(i) + ".";
            // The previous request left the stream inside the data area, so the scan needs it back
            // at the table.
            SeekTo(s, tableStart);
            const auto entry =
                FindEntry(s, length, tableStart, header, hashes[i],
                          "provided stream is too small to contain declared resources count. " + fileIndex, index);
            if (!entry) {
                fail = QvrFailMessage(QvrFailReason::ResourceNotFound, index, nullptr);
                return false;
            }
            arrays[i] = Extract(s, length, dataStart, header, *entry, ". " + fileIndex, index);
            if (arrays[i].size() != entry->length)
                FailGeneral(
                    "read bytes count not equals to required for resource. read: " + std::to_string(arrays[i].size()) +
                    ", req: " + std::to_string(entry->length) + ". " + fileIndex);
        }
        results = std::move(arrays);
        fail = QvrFailMessage::None();
        return true;
    } catch (const PassFailure& failure) {
        fail = QvrFailMessage(QvrFailReason::Exception, failure.index, failure.error);
    } catch (const std::exception& error) {
        fail = QvrFailMessage(QvrFailReason::Exception, std::make_shared<base::Exception>(error.what()));
    }
    return false;
}

// The package forms share their checks: a path must name an existing file, bytes must not be
// empty. `run` gets the opened stream.
template <class Run>
bool WithFile(const std::filesystem::path& packageName, QvrFailMessage& fail, Run run) {
    if (packageName.empty()) {
        fail = QvrFailMessage(QvrFailReason::InvalidPackageName, nullptr);
        return false;
    }
    std::error_code ec;
    // The error code overload does not throw on file system errors. A directory or a path that
    // cannot be examined is reported as not found as well.
    if (!std::filesystem::is_regular_file(packageName, ec)) {
        fail = QvrFailMessage(QvrFailReason::PackageNotFound, nullptr);
        return false;
    }
    auto file = base::File::OpenStream(packageName);
    if (!file) {
        fail = QvrFailMessage(QvrFailReason::Exception,
                              std::make_shared<base::IOException>("Could not open file '" + packageName.string() +
                                                                  "': " + file.error().message));
        return false;
    }
    // The stream belongs to `file` and closes when this function returns, so `run` must finish
    // with it and not keep the pointer.
    return run(file->get());
}

template <class Run>
bool WithBytes(std::span<const std::uint8_t> data, QvrFailMessage& fail, Run run) {
    if (data.empty()) {
        fail = QvrFailMessage(QvrFailReason::PackageBytesAreNull, nullptr);
        return false;
    }
    // The stream views the caller's memory without copying it, so the data must stay unchanged
    // until `run` returns.
    std::ispanstream stream(std::span<const char>(reinterpret_cast<const char*>(data.data()), data.size()));
    return run(&stream);
}

// Writes `fail` only on refusal. Callers run it before touching the package, so an empty name is
// reported even if the package is missing too.
bool CheckName(std::string_view name, QvrFailMessage& fail) {
    if (!name.empty()) return true;
    fail = QvrFailMessage(QvrFailReason::InvalidResourceName, nullptr);
    return false;
}

// Names hashed in order; an empty list, or an empty name at position i, is refused.
std::optional<std::vector<std::uint32_t>> HashNames(std::span<const std::string> names, QvrFailMessage& fail) {
    if (names.empty()) {
        fail = QvrFailMessage(QvrFailReason::InvalidResourceName, nullptr);
        return std::nullopt;
    }
    std::vector<std::uint32_t> hashes;
    hashes.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            // The index tells the caller which name was refused: for "a", "", "b" it is 1.
            fail = QvrFailMessage(QvrFailReason::InvalidResourceName, static_cast<std::int32_t>(i), nullptr);
            return std::nullopt;
        }
        hashes.push_back(HashValue::Hash(std::string_view(names[i])));
    }
    return hashes;
}

}  // namespace

namespace detail {
std::string DecodeText(const std::vector<std::uint8_t>& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8) return std::string(bytes.begin(), bytes.end());
    // Two bytes make one unit, low byte first, so 41 00 becomes U+0041. An odd last byte is
    // dropped: 5 bytes give 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return base::Utf16ToUtf8(units);
}
}  // namespace detail

using Single = OptimizedSingleResourceQvrPackageParser;
using Multiple = OptimizedMultipleResourceQvrPackageParser;

bool Single::TryGetBytes(const std::filesystem::path& packageName, std::string_view resourceName,
                         std::optional<Bytes>& bytes, QvrFailMessage& failMessage) {
    // Cleared before the name check, which can return without reaching the pass that would clear
    // it.
    bytes.reset();
    if (!CheckName(resourceName, failMessage)) return false;
    return TryGetBytes(packageName, HashValue::Hash(resourceName), bytes, failMessage);
}

bool Single::TryGetBytes(const std::filesystem::path& packageName, std::uint32_t resourceHash,
                         std::optional<Bytes>& bytes, QvrFailMessage& failMessage) {
    bytes.reset();
    // The lambda captures by reference, which works because it runs before WithFile returns.
    return WithFile(packageName, failMessage,
                    [&](std::istream* s) { return SinglePass(s, resourceHash, bytes, failMessage); });
}

bool Single::TryGetBytes(std::span<const std::uint8_t> data, std::string_view resourceName, std::optional<Bytes>& bytes,
                         QvrFailMessage& failMessage) {
    bytes.reset();
    if (!CheckName(resourceName, failMessage)) return false;
    return TryGetBytes(data, HashValue::Hash(resourceName), bytes, failMessage);
}

bool Single::TryGetBytes(std::span<const std::uint8_t> data, std::uint32_t resourceHash, std::optional<Bytes>& bytes,
                         QvrFailMessage& failMessage) {
    bytes.reset();
    return WithBytes(data, failMessage,
                     [&](std::istream* s) { return SinglePass(s, resourceHash, bytes, failMessage); });
}

bool Single::TryGetBytes(std::istream* stream, std::string_view resourceName, std::optional<Bytes>& bytes,
                         QvrFailMessage& failMessage) {
    bytes.reset();
    if (!CheckName(resourceName, failMessage)) return false;
    // Goes straight to the pass, which reports a null stream; an empty name is therefore reported
    // ahead of a null stream.
    return SinglePass(stream, HashValue::Hash(resourceName), bytes, failMessage);
}

bool Single::TryGetBytes(std::istream* stream, std::uint32_t resourceHash, std::optional<Bytes>& bytes,
                         QvrFailMessage& failMessage) {
    // No reset is needed here, since the pass clears the result first.
    return SinglePass(stream, resourceHash, bytes, failMessage);
}

bool Multiple::TryGetByteFiles(const std::filesystem::path& packageName, std::span<const std::string> resourceNames,
                               Results& byteArrays, QvrFailMessage& failMessage) {
    byteArrays.reset();
    const auto hashes = HashNames(resourceNames, failMessage);
    // The span points into the local `hashes`, which outlives the call. If hashing was refused,
    // the right side is skipped and the message from HashNames stands.
    return hashes && TryGetByteFiles(packageName, std::span<const std::uint32_t>(*hashes), byteArrays, failMessage);
}

bool Multiple::TryGetByteFiles(const std::filesystem::path& packageName, std::span<const std::uint32_t> resourceHashes,
                               Results& byteArrays, QvrFailMessage& failMessage) {
    byteArrays.reset();
    return WithFile(packageName, failMessage,
                    [&](std::istream* s) { return MultiplePass(s, resourceHashes, byteArrays, failMessage); });
}

bool Multiple::TryGetByteFiles(std::span<const std::uint8_t> data, std::span<const std::string> resourceNames,
                               Results& byteArrays, QvrFailMessage& failMessage) {
    byteArrays.reset();
    const auto hashes = HashNames(resourceNames, failMessage);
    return hashes && TryGetByteFiles(data, std::span<const std::uint32_t>(*hashes), byteArrays, failMessage);
}

bool Multiple::TryGetByteFiles(std::span<const std::uint8_t> data, std::span<const std::uint32_t> resourceHashes,
                               Results& byteArrays, QvrFailMessage& failMessage) {
    byteArrays.reset();
    return WithBytes(data, failMessage,
                     [&](std::istream* s) { return MultiplePass(s, resourceHashes, byteArrays, failMessage); });
}

bool Multiple::TryGetByteFiles(std::istream* stream, std::span<const std::string> resourceNames, Results& byteArrays,
                               QvrFailMessage& failMessage) {
    byteArrays.reset();
    const auto hashes = HashNames(resourceNames, failMessage);
    // An empty name list was refused above, so only the hash overloads can hand the pass an empty
    // list.
    return hashes && MultiplePass(stream, *hashes, byteArrays, failMessage);
}

bool Multiple::TryGetByteFiles(std::istream* stream, std::span<const std::uint32_t> resourceHashes, Results& byteArrays,
                               QvrFailMessage& failMessage) {
    return MultiplePass(stream, resourceHashes, byteArrays, failMessage);
}

}  // namespace qvr
