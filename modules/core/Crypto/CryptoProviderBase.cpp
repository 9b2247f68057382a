/*
 * Derives two keys from the settings at construction and routes the public calls to the cipher of
 * the subclass. Text calls become byte calls, byte calls reject empty input and pass on the
 * encryption key, and the string forms add Base64 around that. KeyedName uses the second key
 * alone, so names and messages never share one.
 */
#include "modules/core/Crypto/CryptoProviderBase.hpp"

#include <algorithm>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "base/Exceptions.hpp"
#include "modules/core/Crypto/Base64.hpp"

namespace core {

namespace {
// A view over the caller's characters, not a copy, so it is valid only as long as they are.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
}  // namespace

CryptoProviderBase::CryptoProviderBase(const CryptoSettings& settings) {
    if (settings.password.empty()) throw base::ArgumentException("null or empty password", "password");
    if (settings.salt.empty()) throw base::ArgumentException("null or empty salt", "salt");
    if (settings.iterations < CryptoSettings::kMinimumIterations)
        throw base::ArgumentOutOfRangeException("iterations", "too few key derivation rounds");
    // One derivation yields 64 bytes: 0 to 31 encrypt, 32 to 63 name entries. Changing the
    // password, salt, rounds or this split makes earlier messages undecryptable and earlier names
    // unfindable.
    std::array<std::uint8_t, 64> derived{};
    if (PKCS5_PBKDF2_HMAC(settings.password.data(), static_cast<int>(settings.password.size()), settings.salt.data(),
                          static_cast<int>(settings.salt.size()), settings.iterations, EVP_sha256(),
                          static_cast<int>(derived.size()), derived.data()) != 1)
        throw base::InvalidOperationException("key derivation failed");
    std::copy_n(derived.begin(), 32, key_.begin());
    std::copy_n(derived.begin() + 32, 32, nameKey_.begin());
    // A plain fill of a buffer about to go out of scope may be optimized away; this call is not.
    OPENSSL_cleanse(derived.data(), derived.size());
}

ICryptoProvider::Bytes CryptoProviderBase::EncryptString(std::string_view str) const {
    return EncryptBytes(AsBytes(str));
}

ICryptoProvider::Bytes CryptoProviderBase::EncryptBytes(std::span<const std::uint8_t> clearBytes) const {
    // EncryptString comes through here too, so an empty text throws instead of giving an empty
    // message.
    if (clearBytes.empty()) throw base::ArgumentNullException("clearBytes");
    return Encrypt(clearBytes, key_);
}

std::string CryptoProviderBase::DecryptString(std::span<const std::uint8_t> cipherBytes) const {
    const Bytes clear = DecryptBytes(cipherBytes);
    return std::string(clear.begin(), clear.end());
}

ICryptoProvider::Bytes CryptoProviderBase::DecryptBytes(std::span<const std::uint8_t> cipherBytes) const {
    if (cipherBytes.empty()) throw base::ArgumentNullException("cipherBytes");
    return Decrypt(cipherBytes, key_);
}

std::string CryptoProviderBase::GetEncryptedString(std::string_view clearString) const {
    return Base64::Encode(EncryptString(clearString));
}

// Text that is not Base64 raises a format error before any decryption, and an empty text decodes
// to no bytes, which DecryptBytes refuses.
std::string CryptoProviderBase::GetDecryptedString(std::string_view cipherString) const {
    return DecryptString(Base64::Decode(cipherString));
}

ICryptoProvider::Bytes CryptoProviderBase::KeyedName(std::string_view text) const {
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), nameKey_.data(), static_cast<int>(nameKey_.size()),
              reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &size))
        throw base::InvalidOperationException("keyed digest failed");
    // The buffer has room for the largest digest; SHA-256 fills 32 bytes, and the unused rest must
    // not become part of the name.
    digest.resize(size);
    return digest;
}

ICryptoProvider::Bytes CryptoProviderBase::GetSalt(int length) {
    if (length < 0 || length > 255) throw base::ArgumentOutOfRangeException("length");
    Bytes salt;
    salt.reserve(static_cast<std::size_t>(length));
    std::uint8_t pool[64];
    // Zero bytes are dropped, so a pool may yield fewer than 64 and the loop draws again; a length
    // of 100 takes at least two pools.
    while (salt.size() < static_cast<std::size_t>(length)) {
        if (RAND_bytes(pool, sizeof pool) != 1) throw base::InvalidOperationException("secure random source failed");
        for (std::uint8_t b : pool)
            if (b != 0 && salt.size() < static_cast<std::size_t>(length)) salt.push_back(b);
    }
    return salt;
}

}  // namespace core
