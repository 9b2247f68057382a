/*
 * Reduces a name to the 32-bit value that package tables are searched by. The UTF-8 and pointer
 * overloads end in the UTF-16 one, so the same UTF-16 text gives the same hash whichever overload
 * takes it. Hashes stored in packages must match bit for bit: a changed constant, shift or mixing
 * order would leave existing entries unfindable.
 */
#include "modules/qvr/HashValue.hpp"

#include <string>

#include "base/Exceptions.hpp"
#include "base/Utf.hpp"

namespace qvr {

// The unsigned arithmetic wraps modulo 2^32, and each step uses lanes already changed above it, so
// the rounds cannot be rearranged.
void HashValue::Mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) noexcept {
    a -= b;
    a -= c;
    a ^= c >> 13;
    b -= c;
    b -= a;
    b ^= a << 8;
    c -= a;
    c -= b;
    c ^= b >> 13;
    a -= b;
    a -= c;
    a ^= c >> 12;
    b -= c;
    b -= a;
    b ^= a << 16;
    c -= a;
    c -= b;
    c ^= b >> 5;
    a -= b;
    a -= c;
    a ^= c >> 3;
    b -= c;
    b -= a;
    b ^= a << 10;
    c -= a;
    c -= b;
    c ^= b >> 15;
}

std::uint32_t HashValue::Hash(std::u16string_view name) noexcept {
    // Shifting the unit as a whole lets a unit above 0xFF spill into the next byte position;
    // a unit shifted by 24 keeps only its low byte.
    auto unit = [&](std::size_t i, int shift) { return static_cast<std::uint32_t>(name[i]) << shift; };
    const std::size_t n = name.size();
    std::uint32_t a = 0x9E3779B9u, b = 0x9E3779B9u, c = 0;
    std::size_t i = 0;
    // i grows only while twelve units remain, so n - i cannot wrap below zero; 30 units make two
    // blocks and leave a tail of 6.
    for (; n - i >= 12; i += 12) {
        a += unit(i, 0) + unit(i + 1, 8) + unit(i + 2, 16) + unit(i + 3, 24);
        b += unit(i + 4, 0) + unit(i + 5, 8) + unit(i + 6, 16) + unit(i + 7, 24);
        c += unit(i + 8, 0) + unit(i + 9, 8) + unit(i + 10, 16) + unit(i + 11, 24);
        Mix(a, b, c);
    }
    c += static_cast<std::uint32_t>(n);
    // The lowest byte of c holds the length, so the tail starts one byte up there.
    switch (n - i) {
        // The cases fall through so that a tail of 6 enters at case 6 and adds its units from the
        // last to the first, filling b and then a.
        case 11: c += unit(i + 10, 24); [[fallthrough]];
        case 10: c += unit(i + 9, 16); [[fallthrough]];
        case 9: c += unit(i + 8, 8); [[fallthrough]];
        case 8: b += unit(i + 7, 24); [[fallthrough]];
        case 7: b += unit(i + 6, 16); [[fallthrough]];
        case 6: b += unit(i + 5, 8); [[fallthrough]];
        case 5: b += unit(i + 4, 0); [[fallthrough]];
        case 4: a += unit(i + 3, 24); [[fallthrough]];
        case 3: a += unit(i + 2, 16); [[fallthrough]];
        case 2: a += unit(i + 1, 8); [[fallthrough]];
        case 1: a += unit(i, 0); break;
        default: break;
    }
    Mix(a, b, c);
    return c;
}

std::uint32_t HashValue::Hash(std::string_view name) { return Hash(std::u16string_view(base::Utf8ToUtf16(name))); }

std::uint32_t HashValue::Hash(const char* name) {
    if (name == nullptr) throw base::ArgumentNullException("name");
    return Hash(std::string_view(name));
}

std::uint32_t HashValue::Hash(const char16_t* name) {
    if (name == nullptr) throw base::ArgumentNullException("name");
    return Hash(std::u16string_view(name));
}

}  // namespace qvr
