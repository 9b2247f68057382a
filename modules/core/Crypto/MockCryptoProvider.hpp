/*
 * Implements the provider interface by copying its input, with no key, state or checks, so empty
 * input is accepted and nothing here throws a cryptographic error.
 */
#pragma once

#include "modules/core/Crypto/ICryptoProvider.hpp"

namespace core {

// Encrypts nothing: texts become their UTF-8 bytes and back, everything else passes unchanged.
class MockCryptoProvider final : public ICryptoProvider {
public:
    Bytes EncryptString(std::string_view str) const override { return Bytes(str.begin(), str.end()); }
    Bytes EncryptBytes(std::span<const std::uint8_t> clearBytes) const override {
        return Bytes(clearBytes.begin(), clearBytes.end());
    }
    std::string DecryptString(std::span<const std::uint8_t> cipherBytes) const override {
        return std::string(cipherBytes.begin(), cipherBytes.end());
    }
    Bytes DecryptBytes(std::span<const std::uint8_t> cipherBytes) const override {
        return Bytes(cipherBytes.begin(), cipherBytes.end());
    }
    // The text is returned without Base64, so this output cannot be exchanged with a provider that
    // encodes it.
    std::string GetEncryptedString(std::string_view clearString) const override { return std::string(clearString); }
    std::string GetDecryptedString(std::string_view cipherString) const override { return std::string(cipherString); }
    // Equal texts still give equal names, but the name is readable in the result.
    Bytes KeyedName(std::string_view text) const override { return Bytes(text.begin(), text.end()); }
};

}  // namespace core
