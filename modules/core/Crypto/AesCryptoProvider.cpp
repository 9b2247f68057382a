/*
 * Packs clear bytes into one self-contained message and unpacks it again with OpenSSL's
 * AES-256-GCM. Encrypt writes format byte, IV, body and tag into a single buffer, and Decrypt
 * takes the same layout apart, so the two must change together. Each call uses its own cipher
 * context, keeps no state and reports failure by throwing.
 */
#include "modules/core/Crypto/AesCryptoProvider.hpp"

#include <limits>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/Exceptions.hpp"
#include "modules/core/Crypto/CryptographicException.hpp"

namespace core {

namespace {

// Frees the OpenSSL context on every exit, also when Check throws midway; a copy would free it
// twice.
struct CipherContext {
    CipherContext() : ctx(EVP_CIPHER_CTX_new()) {
        if (!ctx) throw std::bad_alloc();
    }
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
    EVP_CIPHER_CTX* ctx;
};

void Check(int ok, const char* what) {
    if (ok != 1) throw CryptographicException(what);
}

// EVP lengths are int, so the cast must not cut a larger size; 2147483583 bytes is the most that
// passes.
int CheckedLength(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max() - 64))
        throw base::ArgumentOutOfRangeException("clearData", "too large to encrypt in one message");
    return static_cast<int>(size);
}

}  // namespace

ICryptoProvider::Bytes AesCryptoProvider::Encrypt(std::span<const std::uint8_t> clearData, const Key& key) const {
    const int length = CheckedLength(clearData.size());
    // A clear text of 5 bytes gives 34: format at 0, IV at 1 to 12, body at 13 to 17, tag at 18 to
    // 33.
    Bytes message(kOverheadBytes + clearData.size());
    message[0] = kFormat;
    std::uint8_t* iv = message.data() + 1;
    std::uint8_t* body = iv + kIvBytes;
    // GCM loses its protection when an IV repeats under one key, so a failed random source must
    // stop the call.
    if (RAND_bytes(iv, static_cast<int>(kIvBytes)) != 1)
        throw base::InvalidOperationException("secure random source failed");

    CipherContext c;
    Check(EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr), "cipher set-up failed");
    // The IV length has to be set after the cipher is chosen and before the IV is passed, hence
    // the init in two steps.
    Check(EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kIvBytes), nullptr),
          "cipher set-up failed");
    Check(EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.data(), iv), "cipher set-up failed");
    // The format byte and the IV are authenticated too, so neither can be swapped unnoticed.
    int written = 0;
    // A null output buffer marks the input as authenticated data rather than text to encrypt.
    Check(EVP_EncryptUpdate(c.ctx, nullptr, &written, message.data(), static_cast<int>(1 + kIvBytes)),
          "encryption failed");
    Check(EVP_EncryptUpdate(c.ctx, body, &written, clearData.data(), length), "encryption failed");
    int tail = 0;
    Check(EVP_EncryptFinal_ex(c.ctx, body + written, &tail), "encryption failed");
    // The tag can be read only once Final has run.
    Check(EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes), body + clearData.size()),
          "encryption failed");
    return message;
}

ICryptoProvider::Bytes AesCryptoProvider::Decrypt(std::span<const std::uint8_t> cipherData, const Key& key) const {
    // This also keeps the subtraction below from wrapping; exactly 29 bytes means an empty body.
    if (cipherData.size() < kOverheadBytes) throw CryptographicException("the cipher text is too short");
    if (cipherData[0] != kFormat) throw CryptographicException("the cipher text has an unknown format");
    const std::size_t bodySize = cipherData.size() - kOverheadBytes;
    const int length = CheckedLength(bodySize);
    const std::uint8_t* iv = cipherData.data() + 1;
    const std::uint8_t* body = iv + kIvBytes;
    Bytes tag(body + bodySize, body + bodySize + kTagBytes);
    Bytes clear(bodySize);

    CipherContext c;
    Check(EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr), "cipher set-up failed");
    Check(EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kIvBytes), nullptr),
          "cipher set-up failed");
    Check(EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), iv), "cipher set-up failed");
    int written = 0;
    Check(EVP_DecryptUpdate(c.ctx, nullptr, &written, cipherData.data(), static_cast<int>(1 + kIvBytes)),
          "decryption failed");
    Check(EVP_DecryptUpdate(c.ctx, clear.data(), &written, body, length), "decryption failed");
    Check(EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes), tag.data()),
          "decryption failed");
    int tail = 0;
    // The tag is compared here. Until that succeeds the bytes in clear are unverified, and the
    // throw discards them.
    if (EVP_DecryptFinal_ex(c.ctx, clear.data() + written, &tail) != 1)
        throw CryptographicException("the cipher text has been altered or was made with other settings");
    return clear;
}

}  // namespace core
