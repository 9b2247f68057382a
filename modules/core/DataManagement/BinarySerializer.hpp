#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace core {

// Values to bytes and back. Texts are their UTF-8 bytes, byte arrays pass as they are, anything
// else goes through JSON, our self-describing form. A value that cannot be written gives
// nothing; bytes that cannot be read give the default.
class BinarySerializer {
public:
    using Bytes = std::vector<std::uint8_t>;

    template <class T>
    std::optional<Bytes> Serialize(const T& data) const {
        if constexpr (std::same_as<T, std::string>) {
            return Bytes(data.begin(), data.end());
        } else if constexpr (std::same_as<T, Bytes>) {
            return data;
        } else {
            try {
                const std::string text = nlohmann::json(data).dump();
                return Bytes(text.begin(), text.end());
            } catch (const std::exception&) { return std::nullopt; }
        }
    }

    template <class T>
    T Deserialize(std::optional<std::span<const std::uint8_t>> bytes, const T& defaultValue = T{}) const {
        if (!bytes) return defaultValue;
        if constexpr (std::same_as<T, Bytes>) {
            return Bytes(bytes->begin(), bytes->end());
        } else if constexpr (std::same_as<T, std::string>) {
            return std::string(bytes->begin(), bytes->end());
        } else {
            try {
                return nlohmann::json::parse(bytes->begin(), bytes->end()).template get<T>();
            } catch (const std::exception&) { return defaultValue; }
        }
    }
};

}  // namespace core
