#pragma once

#include <cstdint>
#include <string_view>

namespace qvr {

// The 32-bit hash that names a resource inside a package. The name is taken as UTF-16 code
// units, each unit standing where a key byte would in a byte-wise hash but keeping its full
// 16-bit value. Units are folded into three 32-bit lanes twelve at a time, with the mixing step
// between blocks; the unit count and a tail of up to eleven units go in last, followed by one
// final mix. Pure and thread-safe.
class HashValue {
public:
    HashValue() = delete;

    static std::uint32_t Hash(std::u16string_view name) noexcept;
    // A UTF-8 name is hashed over its UTF-16 form.
    static std::uint32_t Hash(std::string_view name);
    // A null name is an argument error; the empty name is allowed.
    static std::uint32_t Hash(const char* name);
    static std::uint32_t Hash(const char16_t* name);

    // The mixing step: three rounds of subtract, subtract, xor with a shift, over the lanes.
    static void Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) noexcept;
};

}  // namespace qvr
