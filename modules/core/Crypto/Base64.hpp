#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Base64 with the standard alphabet and padding. Decoding is strict: anything but whole,
// correctly padded groups of the alphabet raises a format error.
class Base64 {
public:
    Base64() = delete;
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace core
