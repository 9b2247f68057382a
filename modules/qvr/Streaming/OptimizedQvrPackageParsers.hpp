/*
 * Offers two stateless readers that fetch resources from a package by name or hash, as raw bytes
 * or as text. Both accept a path, a memory block or a stream, and overload resolution on the
 * arguments picks the route. The text templates forward their arguments to the byte overloads and
 * decode what comes back, so their checks and failures are the same. They are defined at the end
 * because templates must be visible to the code that instantiates them, while the decoding itself
 * is an ordinary function compiled elsewhere.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/qvr/Streaming/QvrFailMessage.hpp"

namespace qvr {

// How a resource's bytes are to be understood. The resulting string is UTF-8 in both cases; the
// caller must choose, as nothing here detects the encoding.
enum class TextEncoding { Utf8, Utf16LE };

// Shared by the two streaming readers: the fixed sizes they read packages in.
struct QvrStreamingLayout {
    // Two 2-byte fields, a 1-byte data type and two 4-byte counts: 4 + 1 + 8 = 13 bytes without
    // padding, so a plain struct of these fields would not match.
    static constexpr std::size_t HeaderSize = 13;
    // Used only as a stride, to step over the category table without decoding it.
    static constexpr std::size_t CategoryHeaderSize = 6;
    // Hash, offset and length at 4 bytes each. The read buffer must hold at least one such entry,
    // and a multiple of 12 uses it fully.
    static constexpr std::size_t ResourceHeaderSize = 12;
    // 85 table entries per read.
    static constexpr std::size_t MaxBufferSize = 1020;
};

// Takes one resource out of a package in a single forward pass: no tables are built and nothing
// stays open. Every failure is described in `failMessage`, never raised; the result is empty on
// failure. A package given as a stream is read from its current position and left open.
class OptimizedSingleResourceQvrPackageParser : public QvrStreamingLayout {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The name is hashed and then looked up by hash, so an entry is matched by hash alone. An
    // empty name is refused before the file is looked for.
    [[nodiscard]] static bool TryGetBytes(const std::filesystem::path& packageName, std::string_view resourceName,
                                          std::optional<Bytes>& bytes, QvrFailMessage& failMessage);
    // Any hash value is accepted, including 0; a hash with no entry gives ResourceNotFound.
    [[nodiscard]] static bool TryGetBytes(const std::filesystem::path& packageName, std::uint32_t resourceHash,
                                          std::optional<Bytes>& bytes, QvrFailMessage& failMessage);
    // The memory is only viewed during the call, and the result is a separate copy, so `data` may
    // be released afterwards. An empty span gives PackageBytesAreNull.
    [[nodiscard]] static bool TryGetBytes(std::span<const std::uint8_t> data, std::string_view resourceName,
                                          std::optional<Bytes>& bytes, QvrFailMessage& failMessage);
    [[nodiscard]] static bool TryGetBytes(std::span<const std::uint8_t> data, std::uint32_t resourceHash,
                                          std::optional<Bytes>& bytes, QvrFailMessage& failMessage);
    // The stream must be seekable, and it is not rewound afterwards: a second call has to
    // reposition it to the start of the package first.
    [[nodiscard]] static bool TryGetBytes(std::istream* stream, std::string_view resourceName,
                                          std::optional<Bytes>& bytes, QvrFailMessage& failMessage);
    [[nodiscard]] static bool TryGetBytes(std::istream* stream, std::uint32_t resourceHash, std::optional<Bytes>& bytes,
                                          QvrFailMessage& failMessage);

    // TryGetBytes, then the bytes decoded (UTF-8 text is returned as it is).
    template <class Package, class Resource>
    [[nodiscard]] static bool TryGetString(Package&& package, Resource&& resource, std::optional<std::string>& str,
                                           QvrFailMessage& failMessage, TextEncoding encoding = TextEncoding::Utf8);
};

// Takes several resources of one package in one opening, rewinding to the table for each.
// `byteArrays[i]` answers request i; any failure empties the whole result.
class OptimizedMultipleResourceQvrPackageParser : public QvrStreamingLayout {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Results = std::optional<std::vector<Bytes>>;

    // An empty list, or an empty name in it, is refused before the package is opened, and the
    // failing name's position is put in the message.
    [[nodiscard]] static bool TryGetByteFiles(const std::filesystem::path& packageName,
                                              std::span<const std::string> resourceNames, Results& byteArrays,
                                              QvrFailMessage& failMessage);
    // Requests may repeat and come in any order. Each one costs its own table scan, so the time
    // grows with the requests times the table size.
    [[nodiscard]] static bool TryGetByteFiles(const std::filesystem::path& packageName,
                                              std::span<const std::uint32_t> resourceHashes, Results& byteArrays,
                                              QvrFailMessage& failMessage);
    [[nodiscard]] static bool TryGetByteFiles(std::span<const std::uint8_t> data,
                                              std::span<const std::string> resourceNames, Results& byteArrays,
                                              QvrFailMessage& failMessage);
    [[nodiscard]] static bool TryGetByteFiles(std::span<const std::uint8_t> data,
                                              std::span<const std::uint32_t> resourceHashes, Results& byteArrays,
                                              QvrFailMessage& failMessage);
    [[nodiscard]] static bool TryGetByteFiles(std::istream* stream, std::span<const std::string> resourceNames,
                                              Results& byteArrays, QvrFailMessage& failMessage);
    // Later requests seek backwards to the table, so the stream must support seeking both ways.
    [[nodiscard]] static bool TryGetByteFiles(std::istream* stream, std::span<const std::uint32_t> resourceHashes,
                                              Results& byteArrays, QvrFailMessage& failMessage);

    // TryGetByteFiles, then each array decoded with the same encoding.
    template <class Package, class Resources>
    [[nodiscard]] static bool TryGetStringFiles(Package&& package, Resources&& resources,
                                                std::optional<std::vector<std::string>>& strings,
                                                QvrFailMessage& failMessage,
                                                TextEncoding encoding = TextEncoding::Utf8);
};

namespace detail {
// Declared in the header because the templates below call it.
std::string DecodeText(const std::vector<std::uint8_t>& bytes, TextEncoding encoding);
}  // namespace detail

template <class Package, class Resource>
bool OptimizedSingleResourceQvrPackageParser::TryGetString(Package&& package, Resource&& resource,
                                                           std::optional<std::string>& str, QvrFailMessage& failMessage,
                                                           TextEncoding encoding) {
    std::optional<Bytes> bytes;
    str.reset();
    // The byte call fills `bytes` whenever it returns true, which is what allows the unchecked
    // dereference below.
    if (!TryGetBytes(std::forward<Package>(package), std::forward<Resource>(resource), bytes, failMessage))
        return false;
    str = detail::DecodeText(*bytes, encoding);
    return true;
}

template <class Package, class Resources>
bool OptimizedMultipleResourceQvrPackageParser::TryGetStringFiles(Package&& package, Resources&& resources,
                                                                  std::optional<std::vector<std::string>>& strings,
                                                                  QvrFailMessage& failMessage, TextEncoding encoding) {
    Results arrays;
    // Cleared before the read, so a caller's old texts do not survive a failure.
    strings.reset();
    if (!TryGetByteFiles(std::forward<Package>(package), std::forward<Resources>(resources), arrays, failMessage))
        return false;
    std::vector<std::string> texts;
    texts.reserve(arrays->size());
    // Decoding in order keeps text i matched to request i.
    for (const auto& bytes : *arrays) texts.push_back(detail::DecodeText(bytes, encoding));
    strings = std::move(texts);
    return true;
}

}  // namespace qvr
