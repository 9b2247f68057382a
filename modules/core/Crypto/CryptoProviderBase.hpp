#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "modules/core/Crypto/ICryptoProvider.hpp"

namespace core {

// What a provider's keys are derived from. Nothing is built in: the password and the salt are
// the caller's settings.
struct CryptoSettings {
    static constexpr int kDefaultIterations = 600'000;
    // Fewer rounds would make guessing the password cheap.
    static constexpr int kMinimumIterations = 100'000;

    std::string password;
    std::vector<std::uint8_t> salt;
    int iterations = kDefaultIterations;
};

// Derives an encryption key and a separate naming key from the settings once, with
// PBKDF2-HMAC-SHA256, and checks the arguments of every operation. Every message gets a fresh
// random IV, so equal clear texts give different cipher texts.
class CryptoProviderBase : public ICryptoProvider {
public:
    Bytes EncryptString(std::string_view str) const override;
    Bytes EncryptBytes(std::span<const std::uint8_t> clearBytes) const override;
    std::string DecryptString(std::span<const std::uint8_t> cipherBytes) const override;
    Bytes DecryptBytes(std::span<const std::uint8_t> cipherBytes) const override;
    std::string GetEncryptedString(std::string_view clearString) const override;
    std::string GetDecryptedString(std::string_view cipherString) const override;
    Bytes KeyedName(std::string_view text) const override;

    // `length` random non-zero bytes (0 to 255 of them).
    static Bytes GetSalt(int length);

protected:
    using Key = std::array<std::uint8_t, 32>;

    // Empty password: "null or empty password"; empty salt: "null or empty salt"; too few
    // iterations: an out-of-range error.
    explicit CryptoProviderBase(const CryptoSettings& settings);

    virtual Bytes Encrypt(std::span<const std::uint8_t> clearData, const Key& key) const = 0;
    virtual Bytes Decrypt(std::span<const std::uint8_t> cipherData, const Key& key) const = 0;

private:
    Key key_{};
    Key nameKey_{};
};

}  // namespace core
