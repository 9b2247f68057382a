#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Conversions between the UTF-8 the program keeps its text in and the UTF-16 / UTF-32 forms
// that file formats, checksums and character counts are defined over. Ill-formed input never
// fails: each maximal ill-formed subsequence of UTF-8, each lone surrogate and each value past
// U+10FFFF becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u32string Utf8ToUtf32(std::string_view text);
std::string Utf32ToUtf8(std::u32string_view text);

// The number of UTF-16 units `text` decodes to: what a length limit "in characters" counts.
std::size_t Utf16Length(std::string_view text);

// The longest prefix of `text` that decodes to at most `maxUnits` UTF-16 units. The cut never
// falls inside a UTF-8 sequence, so a character that needs a surrogate pair is kept whole or
// dropped whole. Ill-formed bytes before the cut are kept as they are.
std::string TruncateUtf16(std::string_view text, std::size_t maxUnits);

}  // namespace base
