/*
 * Converts between bytes and Base64 text, three bytes to four characters, by packing each group
 * into a 24-bit number and cutting it at other boundaries. Both directions are stateless, and
 * empty input gives empty output.
 */
#include "modules/core/Crypto/Base64.hpp"

#include "base/Exceptions.hpp"

namespace core {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

[[noreturn]] void Bad() { throw base::FormatException("The input is not a valid Base-64 string."); }
}  // namespace

// The bytes 77, 97, 110 pack to 5071214, which splits into 19, 22, 5, 46 and reads "TWFu".
std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    // One or two bytes are left over: a lone 77 gives 19 and 16, then two pads, "TQ==".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += kAlphabet[v >> 18];
        text += kAlphabet[(v >> 12) & 63];
        text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) Bad();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last group; elsewhere '=' reaches ValueOf, which rejects it.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // Rejects a pad followed by a character, as in "TQ=x".
        if (pad == 1 && text[i + 2] == '=') Bad();
        int v[4];
        for (int k = 0; k < 4 - pad; ++k)
            if ((v[k] = ValueOf(text[i + k])) < 0) Bad();
        // Pads count as zero bits, so "TQ==" rebuilds 77 in the top byte, and the pad count drops
        // the other two.
        for (int k = 4 - pad; k < 4; ++k) v[k] = 0;
        const std::uint32_t group = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (pad < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (pad < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

}  // namespace core
