#pragma once

#include "modules/core/Crypto/CryptoProviderBase.hpp"

namespace core {

// AES-256-GCM. A message is a format byte, the 12-byte IV, the cipher text and the 16-byte tag;
// a message that is cut short, altered or made under other settings raises a
// CryptographicException.
class AesCryptoProvider : public CryptoProviderBase {
public:
    static constexpr std::uint8_t kFormat = 1;
    static constexpr std::size_t kIvBytes = 12;
    static constexpr std::size_t kTagBytes = 16;
    static constexpr std::size_t kOverheadBytes = 1 + kIvBytes + kTagBytes;

    explicit AesCryptoProvider(const CryptoSettings& settings) : CryptoProviderBase(settings) {}

protected:
    Bytes Encrypt(std::span<const std::uint8_t> clearData, const Key& key) const override;
    Bytes Decrypt(std::span<const std::uint8_t> cipherData, const Key& key) const override;
};

// The same cipher under its older name; each reads what the other wrote.
class RijndaelCryptoProvider final : public AesCryptoProvider {
public:
    explicit RijndaelCryptoProvider(const CryptoSettings& settings) : AesCryptoProvider(settings) {}
};

}  // namespace core
