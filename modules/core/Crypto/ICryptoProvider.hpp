#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.hpp"

namespace core {

// Symmetric encryption of texts and byte arrays for the encrypting data providers.
class ICryptoProvider : public virtual base::Object {
public:
    using Bytes = std::vector<std::uint8_t>;

    virtual Bytes EncryptString(std::string_view str) const = 0;
    virtual Bytes EncryptBytes(std::span<const std::uint8_t> clearBytes) const = 0;
    virtual std::string DecryptString(std::span<const std::uint8_t> cipherBytes) const = 0;
    virtual Bytes DecryptBytes(std::span<const std::uint8_t> cipherBytes) const = 0;
    // Base64 of EncryptString, and back.
    virtual std::string GetEncryptedString(std::string_view clearString) const = 0;
    virtual std::string GetDecryptedString(std::string_view cipherString) const = 0;
    // A keyed digest of a text, the same for the same text and provider settings: what a store
    // uses to name an entry without revealing the name, where encryption with a fresh IV would
    // give a new name each time.
    virtual Bytes KeyedName(std::string_view text) const = 0;
};

}  // namespace core
