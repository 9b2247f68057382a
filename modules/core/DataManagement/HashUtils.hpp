#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class HashAlgorithmType { MD5 = 0, SHA1 = 1, SHA256 = 2, SHA384 = 3, SHA512 = 4 };

// One running digest. `ComputeHash` of a whole input starts afresh each time, so one object can
// serve many files in turn.
class HashAlgorithm {
public:
    virtual ~HashAlgorithm() = default;
    virtual void Reset() = 0;
    virtual void Update(std::span<const std::uint8_t> bytes) = 0;
    // The digest of everything given since the last reset; the object is reset afterwards.
    virtual std::vector<std::uint8_t> Final() = 0;

    std::vector<std::uint8_t> ComputeHash(std::span<const std::uint8_t> bytes);
    // Raises an I/O error when the file cannot be opened or read.
    std::vector<std::uint8_t> ComputeHash(const std::filesystem::path& file);
};

class HashUtils {
public:
    HashUtils() = delete;

    using Bytes = std::vector<std::uint8_t>;

    // A value outside the enumeration selects MD5.
    static std::unique_ptr<HashAlgorithm> Create(HashAlgorithmType type);

    // Lower-case hexadecimal digests of a text: the default encoding here is UTF-8; the
    // "Unicode" form hashes its UTF-16 little-endian units.
    static std::string GetHashDefaultEncoding(std::string_view source, HashAlgorithmType type);
    static std::string GetHashUtf8Encoding(std::string_view source, HashAlgorithmType type);
    static std::string GetHashUnicodeEncoding(std::string_view source, HashAlgorithmType type);

    // Two hexadecimal digits per byte; with spaces, one after every fourth byte (also after the
    // last when the length is a multiple of four).
    static std::string HashToString(std::span<const std::uint8_t> bytes, bool isLowerCase, bool withSpaces);

    // Nothing when the folder does not exist; else one digest per file directly in it, in listing
    // order, an unreadable file leaving its entry empty.
    static std::optional<std::vector<std::optional<Bytes>>> GetHashAllFilesInDirectory(
        const std::filesystem::path& path, HashAlgorithmType type);

    // False when the folder or either file is missing, or anything fails on the way.
    static bool CompareFilesByHash(const std::filesystem::path& directoryPath, std::string_view fileName0,
                                   std::string_view fileName1, HashAlgorithmType type);
    static bool CompareFilesByHash(const std::filesystem::path& filePath0, const std::filesystem::path& filePath1,
                                   HashAlgorithmType type);

    static bool CompareByteHash(std::span<const std::uint8_t> a1, std::span<const std::uint8_t> a2);
};

}  // namespace core
