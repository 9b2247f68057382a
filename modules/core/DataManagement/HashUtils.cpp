/*
 * Computes digests of texts, byte spans and files with OpenSSL, and compares files by digest.
 * Create picks the algorithm and returns a HashAlgorithm whose ComputeHash overloads run Reset,
 * then Update over the input, then Final. The running state lives in one OpenSSL context per
 * object, so an object can serve many inputs in turn but not two at once.
 */
#include "modules/core/DataManagement/HashUtils.hpp"

#include <algorithm>

#include <openssl/evp.h>

#include "base/Exceptions.hpp"
#include "base/File.hpp"
#include "base/Utf.hpp"

namespace core {

namespace {

// Owns its OpenSSL context, which is why copying is deleted: two copies would free the same
// pointer. The md_ descriptor is not owned and is not freed.
class EvpHash final : public HashAlgorithm {
public:
    explicit EvpHash(const EVP_MD* md) : md_(md), ctx_(EVP_MD_CTX_new()) {
        if (!ctx_) throw std::bad_alloc();
        // Leaves a new object ready for Update without a separate Reset.
        Reset();
    }
    ~EvpHash() override { EVP_MD_CTX_free(ctx_); }
    EvpHash(const EvpHash&) = delete;
    EvpHash& operator=(const EvpHash&) = delete;

    void Reset() override {
        if (EVP_DigestInit_ex(ctx_, md_, nullptr) != 1)
            throw base::InvalidOperationException("digest initialisation failed");
    }
    void Update(std::span<const std::uint8_t> bytes) override {
        // An empty span may carry a null pointer, so it is left out; the digest of no input is
        // still valid.
        if (!bytes.empty() && EVP_DigestUpdate(ctx_, bytes.data(), bytes.size()) != 1)
            throw base::InvalidOperationException("digest update failed");
    }
    std::vector<std::uint8_t> Final() override {
        // OpenSSL writes straight into this buffer, so it needs its full size beforehand, for
        // example 32 bytes for SHA-256.
        std::vector<std::uint8_t> digest(static_cast<std::size_t>(EVP_MD_get_size(md_)));
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(ctx_, digest.data(), &size) != 1) throw base::InvalidOperationException("digest failed");
        digest.resize(size);
        // A finished context takes no more data until it is initialised again.
        Reset();
        return digest;
    }

private:
    const EVP_MD* md_;
    EVP_MD_CTX* ctx_;
};

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string HexOf(const std::vector<std::uint8_t>& digest) { return HashUtils::HashToString(digest, true, false); }

}  // namespace

std::vector<std::uint8_t> HashAlgorithm::ComputeHash(std::span<const std::uint8_t> bytes) {
    // Discards input left by earlier Update calls or by a file read that failed halfway.
    Reset();
    Update(bytes);
    return Final();
}

// Reads in blocks, so memory use does not grow with the file. A file of 150000 bytes passes
// through as 65536, 65536 and 18928.
std::vector<std::uint8_t> HashAlgorithm::ComputeHash(const std::filesystem::path& file) {
    auto opened = base::File::OpenStream(file);
    if (!opened) throw base::IOException("Could not open file '" + file.string() + "': " + opened.error().message);
    std::istream& in = **opened;
    Reset();
    std::vector<char> buffer(64 * 1024);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto count = static_cast<std::size_t>(in.gcount());
        // The last short read sets the stream's fail state yet still delivers bytes, so the count
        // decides and not the state. It is zero when the file ended exactly on a block.
        if (count) Update({reinterpret_cast<const std::uint8_t*>(buffer.data()), count});
    }
    // Reaching the end also stops the loop; only bad() marks a real read error, which must not
    // yield a digest of partial data.
    if (in.bad()) throw base::IOException("Could not read file '" + file.string() + "'.");
    return Final();
}

std::unique_ptr<HashAlgorithm> HashUtils::Create(HashAlgorithmType type) {
    switch (type) {
        case HashAlgorithmType::SHA1: return std::make_unique<EvpHash>(EVP_sha1());
        case HashAlgorithmType::SHA256: return std::make_unique<EvpHash>(EVP_sha256());
        case HashAlgorithmType::SHA384: return std::make_unique<EvpHash>(EVP_sha384());
        case HashAlgorithmType::SHA512: return std::make_unique<EvpHash>(EVP_sha512());
        case HashAlgorithmType::MD5:
        default: return std::make_unique<EvpHash>(EVP_md5());
    }
}

std::string HashUtils::GetHashDefaultEncoding(std::string_view source, HashAlgorithmType type) {
    return GetHashUtf8Encoding(source, type);
}

std::string HashUtils::GetHashUtf8Encoding(std::string_view source, HashAlgorithmType type) {
    return HexOf(Create(type)->ComputeHash(AsBytes(source)));
}

// The low byte goes first whatever the machine's byte order: "A" is hashed as 41 00. The result
// therefore differs from the UTF-8 digest even for plain ASCII text.
std::string HashUtils::GetHashUnicodeEncoding(std::string_view source, HashAlgorithmType type) {
    const std::u16string units = base::Utf8ToUtf16(source);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return HexOf(Create(type)->ComputeHash(bytes));
}

std::string HashUtils::HashToString(std::span<const std::uint8_t> bytes, bool isLowerCase, bool withSpaces) {
    static constexpr char kUpper[] = "0123456789ABCDEF";
    static constexpr char kLower[] = "0123456789abcdef";
    const char* digits = isLowerCase ? kLower : kUpper;
    std::string text;
    // Five bytes with spaces need 5 * 2 + 5 / 4 = 11 characters: eight digits, a space, two
    // digits.
    text.reserve(bytes.size() * 2 + (withSpaces ? bytes.size() / 4 : 0));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // High half first: 0xA7 gives digit 10, "A", then "7".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0xF]);
        if (withSpaces && i % 4 == 3) text.push_back(' ');
    }
    return text;
}

std::optional<std::vector<std::optional<HashUtils::Bytes>>> HashUtils::GetHashAllFilesInDirectory(
    const std::filesystem::path& path, HashAlgorithmType type) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return std::nullopt;
    // One object serves all files, which works because ComputeHash resets it even after a file
    // that failed.
    const auto hash = Create(type);
    std::vector<std::optional<Bytes>> digests;
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Subfolders get no entry at all, unlike an unreadable file, which keeps its place with an
        // empty one.
        if (!it->is_regular_file(typeError)) continue;
        try {
            digests.emplace_back(hash->ComputeHash(it->path()));
        } catch (const std::exception&) { digests.emplace_back(std::nullopt); }
    }
    return digests;
}

bool HashUtils::CompareFilesByHash(const std::filesystem::path& directoryPath, std::string_view fileName0,
                                   std::string_view fileName1, HashAlgorithmType type) {
    std::error_code ec;
    if (!std::filesystem::is_directory(directoryPath, ec)) return false;
    return CompareFilesByHash(directoryPath / fileName0, directoryPath / fileName1, type);
}

bool HashUtils::CompareFilesByHash(const std::filesystem::path& filePath0, const std::filesystem::path& filePath1,
                                   HashAlgorithmType type) {
    try {
        // These overloads may throw, for instance when access is denied; the surrounding try turns
        // that into false. False therefore does not prove that the contents differ.
        if (!std::filesystem::is_regular_file(filePath0) || !std::filesystem::is_regular_file(filePath1)) return false;
        const auto hash = Create(type);
        const Bytes first = hash->ComputeHash(filePath0);
        const Bytes second = hash->ComputeHash(filePath1);
        return CompareByteHash(first, second);
    } catch (const std::exception&) { return false; }
}

// Spans of different lengths are unequal, and two empty ones are equal.
bool HashUtils::CompareByteHash(std::span<const std::uint8_t> a1, std::span<const std::uint8_t> a2) {
    return std::ranges::equal(a1, a2);
}

}  // namespace core
