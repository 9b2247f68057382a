#include "modules/wrappers/Analytics/JsonEscape.hpp"

#include <cstdint>

namespace wrappers {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr char kHex[] = "0123456789abcdef";

// Where a UTF-8 sequence stands: how many continuation bytes are still due and the range the
// next one must fall in (narrower after E0, ED, F0 and F4, which rules out overlong forms,
// surrogates and code points past U+10FFFF).
struct Decoder {
    int due = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;

    enum Step { Complete, Pending, Rejected };

    Step Feed(std::uint8_t byte) {
        if (due == 0) {
            if (byte < 0x80) return Complete;
            low = 0x80;
            high = 0xBF;
            if (byte >= 0xC2 && byte <= 0xDF) due = 1;
            else if (byte == 0xE0) due = 2, low = 0xA0;
            else if (byte == 0xED) due = 2, high = 0x9F;
            else if (byte >= 0xE1 && byte <= 0xEF) due = 2;
            else if (byte == 0xF0) due = 3, low = 0x90;
            else if (byte == 0xF4) due = 3, high = 0x8F;
            else if (byte >= 0xF1 && byte <= 0xF3) due = 3;
            else return Rejected;
            return Pending;
        }
        if (byte < low || byte > high) {
            due = 0;
            return Rejected;
        }
        low = 0x80;
        high = 0xBF;
        return --due == 0 ? Complete : Pending;
    }
};

constexpr bool IsPlain(std::uint8_t byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

}  // namespace

void AppendJsonEscaped(std::string& out, std::string_view text) {
    Decoder decoder;
    // The text up to the last complete character is final; bytes of a sequence still open are
    // written but taken back when the sequence turns out ill-formed.
    std::size_t afterLastComplete = out.size();
    std::size_t openBytes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (openBytes == 0) {
            // Plain characters go over in one piece.
            std::size_t end = i;
            while (end < text.size() && IsPlain(static_cast<std::uint8_t>(text[end]))) ++end;
            if (end > i) {
                out.append(text.data() + i, end - i);
                afterLastComplete = out.size();
                i = end;
                if (i == text.size()) break;
            }
        }
        const auto byte = static_cast<std::uint8_t>(text[i]);
        switch (decoder.Feed(byte)) {
            case Decoder::Complete:
                if (openBytes == 0) {
                    switch (byte) {
                        case '\b': out += "\\b"; break;
                        case '\t': out += "\\t"; break;
                        case '\n': out += "\\n"; break;
                        case '\f': out += "\\f"; break;
                        case '\r': out += "\\r"; break;
                        case '"': out += "\\\""; break;
                        case '\\': out += "\\\\"; break;
                        default:
                            if (byte <= 0x1F) {
                                out += "\\u00";
                                out += kHex[byte >> 4];
                                out += kHex[byte & 0xF];
                            } else {
                                out += static_cast<char>(byte);
                            }
                    }
                } else {
                    out += static_cast<char>(byte);
                }
                afterLastComplete = out.size();
                openBytes = 0;
                break;
            case Decoder::Pending:
                out += static_cast<char>(byte);
                ++openBytes;
                break;
            case Decoder::Rejected:
                // A byte that broke an open sequence may itself start the next character.
                if (openBytes > 0) --i;
                out.resize(afterLastComplete);
                out += kReplacement;
                afterLastComplete = out.size();
                openBytes = 0;
                break;
        }
    }
    if (openBytes > 0) {
        out.resize(afterLastComplete);
        out += kReplacement;
    }
}

}  // namespace wrappers
