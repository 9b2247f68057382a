/*
 * Converts text between UTF-8, UTF-16 and UTF-32, and measures or cuts UTF-8 by UTF-16 units.
 * Whatever reads UTF-8 steps through it with DecodeAt, which gives one code point and the bytes it
 * took, and advances by that length. Whatever writes UTF-8 goes through AppendUtf8, which first
 * replaces values the encoding cannot carry. No state is kept between calls.
 */
#include "base/Utf.hpp"

#include <cstdint>

namespace base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t codePoint;
    std::size_t length;  // bytes consumed, at least 1
};

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; }

// Decodes the sequence at `pos` (which must be inside `text`). An ill-formed sequence consumes
// its maximal subpart: the bytes that could still have begun a well-formed sequence.
Decoded DecodeAt(std::string_view text, std::size_t pos) {
    // Plain char may be signed; without the cast a byte from 0x80 up could be negative and pass
    // the ASCII test below.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};

    std::size_t count;                      // continuation bytes that follow the lead
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    char32_t value;
    // 0xC0 and 0xC1 could only begin overlong forms, so they take the last branch, as stray
    // continuation bytes and 0xF5 to 0xFF do.
    if (InRange(lead, 0xC2, 0xDF)) {
        count = 1;
        value = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        count = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;        // no overlong forms
        else if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (InRange(lead, 0xF0, 0xF4)) {
        count = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;        // no overlong forms
        else if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return {kReplacement, 1};
    }

    std::size_t length = 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (pos + length >= text.size()) return {kReplacement, length};
        const auto byte = static_cast<unsigned char>(text[pos + length]);
        const bool ok = i == 0 ? InRange(byte, low, high) : InRange(byte, 0x80, 0xBF);
        // The byte that did not fit is not consumed, so the caller decodes it next as a lead: E2
        // 41 gives U+FFFD, then 'A'.
        if (!ok) return {kReplacement, length};
        // Six bits join per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte & 0x3F);
        ++length;
    }
    return {value, length};
}

char32_t Sanitized(char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return kReplacement;
    return codePoint;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Must come first: with the value capped at 0x10FFFF, the largest lead byte built below is
    // 0xF4.
    cp = Sanitized(cp);
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t Utf16Units(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no sequence gives more units than it has bytes.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        pos += d.length;
        if (d.codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten 0x200 give D83D DE00.
            const char32_t v = d.codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(d.codePoint));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Only a starting size: a single unit can need three bytes, and the string then grows.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bounds test precedes the look at the next unit, so a high surrogate at the very end
        // counts as lone.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

std::u32string Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        pos += d.length;
        out.push_back(d.codePoint);
    }
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) AppendUtf8(out, cp);
    return out;
}

// Equals the size of Utf8ToUtf16's result without building it.
std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = DecodeAt(text, pos);
        pos += d.length;
        units += Utf16Units(d.codePoint);
    }
    return units;
}

std::string TruncateUtf16(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Decoded d = DecodeAt(text, pos);
        const std::size_t next = units + Utf16Units(d.codePoint);
        // Tested before the position moves: for 'a' then U+1F600 with a limit of 2, the next total
        // is 3, so only 'a' is kept.
        if (next > maxUnits) break;
        units = next;
        pos += d.length;
    }
    return std::string(text.substr(0, pos));
}

}  // namespace base
