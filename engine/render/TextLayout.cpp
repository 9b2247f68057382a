/*
 * Turns UTF-8 text with optional tags into positioned characters, and those into glyph quads.
 * Parse decodes the text and gives each character its size, style, colour and face;
 * LayoutCharacters then sets advances, breaks lines, cuts overflow and places everything in the
 * rectangle, with y pointing up; Emit draws the result. Layout changes the character list in place
 * and may reorder or shorten it, so PreferredSize gives each of its passes a fresh copy. Lines are
 * index ranges that follow one another in that list, which the cutting and the ellipsis rely on.
 * The Scratch overloads reuse their buffers between calls.
 */
#include "engine/render/TextLayout.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/render/DrawList.hpp"
#include "engine/render/Texture.hpp"

namespace engine {
namespace {

constexpr char32_t kEllipsis = U'\u2026';

// Space, tab and the ideographic space. A no-break space is not among them, so a line is not cut
// at it in preference to another place.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }
bool IsBreak(char32_t c) { return c == U'\n'; }

// Accepts a listed name or #RGB, #RGBA, #RRGGBB and #RRGGBBAA, in either letter case. Quotes are
// not stripped, so a quoted value gives no colour and its tag ends up shown as text.
std::optional<Color> ParseColor(std::u32string_view v) {
    std::string s;
    for (char32_t c : v) {
        if (c > 127) return std::nullopt;
        s.push_back(static_cast<char>(std::tolower(static_cast<int>(c))));
    }
    static const std::pair<const char*, Color> names[] = {
        {"white", Color::White()},   {"black", Color::Black()},       {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},     {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const auto& [name, color] : names)
        if (s == name) return color;
    if (s.size() < 2 || s[0] != '#') return std::nullopt;
    std::string hex = s.substr(1);
    if (hex.size() == 3 || hex.size() == 4) {
        std::string wide;
        // Doubles each digit of the short forms: f80 becomes ff8800.
        for (char c : hex) wide += {c, c};
        hex = wide;
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned value = 0;
    auto [ptr, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit, so the end pointer must be
    // compared as well, or 12g456 would pass as 12.
    if (error != std::errc{} || ptr != hex.data() + hex.size()) return std::nullopt;
    // Without alpha digits the colour is opaque: ff8800 becomes ff8800ff, matching the byte order
    // unpacked below.
    if (hex.size() == 6) value = (value << 8) | 0xff;
    return Color::Rgba(static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                       static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value));
}

// A plain number is an absolute size and a percentage is taken of `base`, not of the enclosing
// tag's size, so nested percentages do not compound. With base 20, 50% gives 10, and 500% gives
// 100, which is clamped to 80. Zero and negative numbers become 1.
std::optional<float> ParseSize(std::u32string_view v, float base) {
    std::string s;
    for (char32_t c : v) {
        if (c > 127) return std::nullopt;
        s.push_back(static_cast<char>(c));
    }
    const bool percent = !s.empty() && s.back() == '%';
    if (percent) s.pop_back();
    float value = 0;
    auto [ptr, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc{} || ptr != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    if (percent) value = base * value / 100;
    return std::clamp(value, 1.0f, std::max(1.0f, base * 4));
}

// The Arabic Presentation Forms blocks: letters stored as already joined shapes rather than as
// plain letters. Finding one is what marks a paragraph as stored in visual order.
bool IsShapedArabic(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); }

bool HoldsShapedArabic(const std::vector<CharacterInfo>& chars, int first, int end) {
    for (int i = first; i < end; ++i)
        if (IsShapedArabic(chars[static_cast<std::size_t>(i)].character)) return true;
    return false;
}

// Lines of the paragraph [first, end), left to right; a width below 0 never wraps. Always at
// least one line, empty ones as (first, first - 1).
void BreakFromLeft(const std::vector<CharacterInfo>& chars, int first, int end, float width,
                   std::vector<std::pair<int, int>>& lines) {
    int start = first, lastSpace = -1;
    float used = 0;
    for (int i = first; i < end; ++i) {
        const CharacterInfo& c = chars[static_cast<std::size_t>(i)];
        // Spaces never start a new line, so they may hang past the width. `i > start` leaves at
        // least one character on each line, however narrow the width, and the small tolerance
        // keeps rounding in the summed advances from wrapping text that just fits.
        if (width >= 0 && !IsSpace(c.character) && used + c.advance > width + 0.001f && i > start) {
            // The space stays at the end of the upper line. With advances of 1 and width 3, "a
            // bcd" overflows at c: the first line is (0, 1), the next starts at b, and `used`
            // restarts at 1 for the b already passed.
            const int last = lastSpace >= start ? lastSpace : i - 1;
            lines.emplace_back(start, last);
            start = last + 1;
            used = 0;
            for (int k = start; k < i; ++k) used += chars[static_cast<std::size_t>(k)].advance;
            lastSpace = -1;
        }
        if (IsSpace(c.character)) lastSpace = i;
        used += c.advance;
    }
    lines.emplace_back(start, end - 1);
}

// Lines of a paragraph stored in visual right-to-left order: cut from its right end, top line
// first, and the characters moved so that each line's run precedes the next one's. Each line
// keeps its characters in their drawing order; the space at a cut ends the line below, where it
// takes no visible width.
void BreakFromRight(std::vector<CharacterInfo>& chars, int first, int end, float width,
                    std::vector<std::pair<int, int>>& lines, std::vector<std::pair<int, int>>& runs,
                    std::vector<CharacterInfo>& moved) {
    runs.clear();  // in the paragraph's own indices, top line first
    int last = end - 1, lastSpace = -1;
    float used = 0;
    for (int i = end - 1; i >= first; --i) {
        const CharacterInfo& c = chars[static_cast<std::size_t>(i)];
        // The mirror of the test in BreakFromLeft: `i < last` leaves at least one character on
        // each line.
        if (!IsSpace(c.character) && used + c.advance > width + 0.001f && i < last) {
            // With advances of 1 and width 3, "cd ab" overflows at d: the cut is the space at 2,
            // the top line's run is (3, 4), and the line below keeps (0, 2), its space at the
            // right end.
            const int cut = lastSpace >= 0 && lastSpace <= last ? lastSpace : i;
            runs.emplace_back(cut + 1, last);
            last = cut;
            used = 0;
            for (int k = last; k > i; --k) used += chars[static_cast<std::size_t>(k)].advance;
            lastSpace = -1;
        }
        // A space at the line's own right end is no place to cut: it would yield an empty run and
        // leave `last` where it was.
        if (IsSpace(c.character) && i < last) lastSpace = i;
        used += c.advance;
    }
    runs.emplace_back(first, last);
    // A single line is already in place, so nothing has to move.
    if (runs.size() == 1) {
        lines.push_back(runs.front());
        return;
    }
    moved.clear();
    moved.reserve(static_cast<std::size_t>(end - first));
    // Writes the runs out top line first, so "cd ab" becomes "ab" followed by "cd ". Line ranges
    // then ascend through the list as they do for left-to-right text, but the characters no longer
    // stand in the order of the source.
    for (const auto& [from, to] : runs) {
        const int at = first + static_cast<int>(moved.size());
        for (int k = from; k <= to; ++k) moved.push_back(chars[static_cast<std::size_t>(k)]);
        lines.emplace_back(at, at + (to - from));
    }
    // The runs cover [first, end) exactly once, so the copy fills the paragraph's own range and
    // touches nothing beyond it.
    std::copy(moved.begin(), moved.end(), chars.begin() + first);
}

// The state in force before a tag opened, so closing the tag only has to copy it back.
struct StyleFrame {
    enum Kind { Bold, Italic, ColorTag, Size } kind;
    Color color;
    float size;
    int style;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view text, std::size_t maxCharacters) {
    std::u32string out;
    DecodeUtf8(text, out, maxCharacters);
    return out;
}

// Invalid input never fails: a byte that starts no valid sequence gives one U+FFFD and decoding
// resumes at the very next byte, so a stray byte cannot swallow the valid text after it. `out` is
// replaced, not appended to.
void DecodeUtf8(std::string_view text, std::u32string& out, std::size_t maxCharacters) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size() && out.size() < maxCharacters) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes announced by the lead byte's high bits; -1 for a byte
        // that cannot lead, such as a continuation byte on its own.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            if (extra != 0) {
                out.push_back(U'\uFFFD');
                ++i;
                continue;
            }
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 80 A6 goes 0x2, 0x80, 0x2026.
            c = (c << 6) | (next & 0x3f);
        }
        // Surrogates and values past U+10FFFF are not characters. Only the lead byte is skipped,
        // so its continuation bytes each give a U+FFFD of their own.
        if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

std::vector<CharacterInfo> TextLayout::Parse(std::string_view text, const TextSettings& settings) {
    std::vector<CharacterInfo> out;
    std::u32string decoded;
    Parse(text, settings, out, decoded);
    return out;
}

void TextLayout::Parse(std::string_view text, const TextSettings& settings, std::vector<CharacterInfo>& out,
                       std::u32string& decoded) {
    // Tags use up decoded characters without producing output, hence the larger limit here; the
    // output itself is held to kMaxCharacters below.
    DecodeUtf8(text, decoded, kMaxCharacters * 4);
    const std::u32string& chars = decoded;
    const std::shared_ptr<Font> font = settings.font ? settings.font : Font::Default();
    const float base = std::max(settings.fontSize, 0.0f);
    out.clear();
    // Tags nest at most kMaxTagDepth deep, so the open ones fit in place.
    StyleFrame stack[kMaxTagDepth];
    std::size_t depth = 0;
    const auto push_frame = [&](const StyleFrame& frame) { stack[depth++] = frame; };
    Color color = settings.color;
    float size = base;
    int style = settings.fontStyle;
    auto push = [&](char32_t c) {
        if (out.size() >= kMaxCharacters) return;
        CharacterInfo info;
        info.character = c;
        info.size = size;
        info.style = style;
        info.color = color;
        // Remembers that some colour tag is open, so that Emit can replace the base colour and
        // leave tagged characters alone.
        info.colorTagged = std::any_of(stack, stack + depth, [](const StyleFrame& f) {
            return f.kind == StyleFrame::ColorTag;
        });
        // A plain address, which keeps nothing alive. It stays null without a font, and
        // LayoutCharacters then resolves it if one is available by that time.
        info.face = font ? &font->Resolve(c) : nullptr;
        out.push_back(info);
    };
    for (std::size_t i = 0; i < chars.size() && out.size() < kMaxCharacters; ++i) {
        const char32_t c = chars[i];
        // Dropped, so a CR LF pair counts as one line break.
        if (c == U'\r') continue;
        if (c != U'<' || !settings.richText) {
            push(c);
            continue;
        }
        // A tag ends within kMaxTagLength characters or is text: looking no further keeps a text
        // of unclosed '<' linear.
        const std::size_t end = std::min(chars.size(), i + 2 + kMaxTagLength);
        std::size_t close = i + 1;
        while (close < end && chars[close] != U'>') ++close;
        // No '>' within reach: only the '<' is emitted and the scan goes on with the next
        // character.
        if (close == end) {
            push(c);
            continue;
        }
        std::u32string_view tag(chars.data() + i + 1, close - i - 1);
        const bool closing = !tag.empty() && tag[0] == U'/';
        if (closing) tag.remove_prefix(1);
        const std::size_t eq = tag.find(U'=');
        // A tag is at most kMaxTagLength characters, so its lower-cased name fits in place.
        char32_t lowered[kMaxTagLength];
        const std::u32string_view raw = tag.substr(0, eq);
        for (std::size_t k = 0; k < raw.size(); ++k)
            lowered[k] = raw[k] < 128 ? static_cast<char32_t>(std::tolower(static_cast<int>(raw[k]))) : raw[k];
        const std::u32string_view name(lowered, raw.size());
        const std::u32string_view value = eq == std::u32string_view::npos ? std::u32string_view{} : tag.substr(eq + 1);
        bool handled = false;
        if (closing && eq == std::u32string_view::npos) {
            const StyleFrame::Kind kind = name == U"b"       ? StyleFrame::Bold
                                          : name == U"i"     ? StyleFrame::Italic
                                          : name == U"color" ? StyleFrame::ColorTag
                                                             : StyleFrame::Size;
            // `kind` falls back to Size for unknown names, so this check is what keeps "</foo>"
            // from closing a size tag.
            const bool known = name == U"b" || name == U"i" || name == U"color" || name == U"size";
            // Close the innermost tag of this kind; a close without an open is shown as text.
            for (std::size_t k = depth; known && k-- > 0;)
                if (stack[k].kind == kind) {
                    // Restoring the frame also drops the tags opened after it. In
                    // "<b><i>x</b>y</i>" the </b> returns to the style before <b>, so y is plain,
                    // and the </i> finds nothing open and is shown as text.
                    color = stack[k].color;
                    size = stack[k].size;
                    style = stack[k].style;
                    depth = k;
                    handled = true;
                    break;
                }
        } else if (!closing && name == U"br" && eq == std::u32string_view::npos) {
            push(U'\n');
            handled = true;
        } else if (!closing && depth < kMaxTagDepth) {
            const StyleFrame saved{StyleFrame::Bold, color, size, style};
            if (name == U"b" && eq == std::u32string_view::npos) {
                push_frame(saved);
                style |= kFontBold;
                handled = true;
            } else if (name == U"i" && eq == std::u32string_view::npos) {
                push_frame({StyleFrame::Italic, color, size, style});
                style |= kFontItalic;
                handled = true;
            } else if (name == U"color") {
                if (auto parsed = ParseColor(value)) {
                    push_frame({StyleFrame::ColorTag, color, size, style});
                    color = *parsed;
                    handled = true;
                }
            } else if (name == U"alpha" && !value.empty() && value[0] == U'#') {
                // "<alpha=#XX>" sets the alpha of what follows until the next alpha or colour
                // tag; it is never closed.
                const auto hex = [](char32_t ch) {
                    return (ch >= U'0' && ch <= U'9') || (ch >= U'a' && ch <= U'f') || (ch >= U'A' && ch <= U'F');
                };
                if (value.size() == 3 && hex(value[1]) && hex(value[2])) {
                    unsigned a = 0;
                    for (char32_t ch : value.substr(1)) {
                        // Setting bit 0x20 lower-cases a letter and leaves digits unchanged, so
                        // "80" gives 8 * 16 + 0 = 128, an alpha of about 0.5.
                        const auto lower = static_cast<char32_t>(ch | 0x20);
                        a = a * 16 + static_cast<unsigned>(lower >= U'a' ? lower - U'a' + 10 : lower - U'0');
                    }
                    // With no frame of its own, the alpha also ends when an enclosing tag closes,
                    // since that restores the whole colour saved at its opening.
                    color.a = static_cast<float>(a) / 255.0f;
                    handled = true;
                }
            } else if (name == U"size") {
                if (auto parsed = ParseSize(value, base)) {
                    push_frame({StyleFrame::Size, color, size, style});
                    size = *parsed;
                    handled = true;
                }
            }
        }
        // A handled tag is skipped up to its '>', which the loop then steps over. For any other,
        // only the '<' is emitted and the rest is read again as text, so unknown or malformed tags
        // stay visible.
        if (handled) i = close;
        else push(c);
    }
}

namespace {

// Lays out the characters held in `info`, in place; the other vectors are working storage.
void LayoutCharacters(TextInfo& info, const TextSettings& settings, Rect rect, std::vector<std::pair<int, int>>& lines,
                      std::vector<std::pair<int, int>>& runs, std::vector<CharacterInfo>& moved) {
    std::vector<CharacterInfo>& chars = info.characterInfo;
    info.lineInfo.clear();
    info.textSize = {};
    info.isTruncated = false;
    info.fontSize = settings.fontSize;
    const std::shared_ptr<Font> font = settings.font ? settings.font : Font::Default();
    if (!font) {
        chars.clear();
        info.characterCount = info.lineCount = 0;
        return;
    }
    const float spacing = settings.characterSpacing / 100.0f;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        CharacterInfo& c = chars[i];
        if (!c.face) c.face = &font->Resolve(c.character);
        c.isVisible = !IsBreak(c.character) && !IsSpace(c.character);
        // Assigned afresh rather than added to, so laying out the same characters again does not
        // pile up kerning. Spacing is in hundredths of the character's size: 10 at size 20 adds 2
        // units.
        c.advance = IsBreak(c.character) ? 0 : c.face->Advance(c.character, c.style) * c.size + spacing * c.size;
        // Kerning goes into the previous character's advance, which shifts everything after it. It
        // applies only within one face, as a face knows just its own pairs, and not across a line
        // break.
        if (i > 0 && chars[i - 1].face == c.face && !IsBreak(chars[i - 1].character))
            chars[i - 1].advance += c.face->Kerning(chars[i - 1].character, c.character) * c.size;
    }

    // Greedy line breaking: at a space when there is one on the line, else before the character
    // that does not fit (a word longer than the line is split).
    const bool wrap = settings.wrap && rect.width > 0;
    lines.clear();  // first, last (inclusive)
    const int n = static_cast<int>(chars.size());
    // Only wrapping needs the right-hand cut: an unwrapped paragraph in visual order can be drawn
    // from the left as it stands.
    const bool visualRtl = wrap && settings.wrapVisualRightToLeft && !settings.rightToLeft;
    // `start <= n` lets empty text through once, giving one empty line (0, -1). For "a\n" the
    // first line is (0, 1), including the break, and the empty line (2, 1) follows.
    for (int start = 0; start <= n;) {
        int end = start;  // the paragraph's break, or n
        while (end < n && !IsBreak(chars[end].character)) ++end;
        if (visualRtl && HoldsShapedArabic(chars, start, end)) BreakFromRight(chars, start, end, rect.width, lines, runs, moved);
        else BreakFromLeft(chars, start, end, wrap ? rect.width : -1, lines);
        // The paragraph's break belongs to its last line; a text ending in a break has an empty
        // line after it.
        if (end < n) lines.back().second = end;
        if (end == n) break;
        start = end + 1;
        if (start == n) {
            lines.emplace_back(n, n - 1);
            break;
        }
    }

    // A percentage of the base font size, so size tags do not change the extra gap.
    const float extraLine = settings.lineSpacing / 100.0f * settings.fontSize;
    float y = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto [first, last] = lines[l];
        LineInfo line;
        line.firstCharacterIndex = first;
        line.lastCharacterIndex = last;
        line.characterCount = last - first + 1;
        float maxSize = 0;
        float pen = 0, visibleWidth = 0;
        for (int i = first; i <= last; ++i) {
            maxSize = std::max(maxSize, chars[i].size);
            chars[i].origin.x = pen;
            chars[i].lineNumber = static_cast<int>(l);
            pen += chars[i].advance;
            // Trailing spaces move the pen but not the width, so they affect neither alignment nor
            // the measured size.
            if (!IsSpace(chars[i].character) && !IsBreak(chars[i].character)) visibleWidth = pen;
        }
        // An empty line holds no character to take a size from, so the base size gives it its
        // height.
        if (line.characterCount == 0) maxSize = settings.fontSize;
        line.width = visibleWidth;
        // The tallest character sets the metrics of its line, always taken from the main font even
        // where another face supplies the glyph.
        line.ascender = font->ascent() * maxSize;
        line.descender = font->descent() * maxSize;
        line.lineHeight = font->lineHeight() * maxSize + extraLine;
        // With ascent 0.8, descent -0.2 and line height 1.2 at size 10, the baselines lie at -8
        // and -20, and the height of two lines is 20 + 2 = 22.
        line.baseline = y - line.ascender;  // from the top of the text, y up
        y -= line.lineHeight;
        info.lineInfo.push_back(line);
    }
    // The last line needs only its own glyphs' depth, not the gap to a next line.
    float height = 0;
    if (!info.lineInfo.empty()) {
        const LineInfo& lastLine = info.lineInfo.back();
        height = -(lastLine.baseline + lastLine.descender);
    }

    // Vertical overflow: drop the lines below the rectangle (the first line always stays).
    if ((settings.overflow == TextOverflow::Truncate || settings.overflow == TextOverflow::Ellipsis) &&
        rect.height > 0) {
        std::size_t keep = info.lineInfo.size();
        while (keep > 1 &&
               -(info.lineInfo[keep - 1].baseline + info.lineInfo[keep - 1].descender) > rect.height + 0.001f)
            --keep;
        if (keep < info.lineInfo.size()) {
            info.isTruncated = true;
            // Lines follow one another in the list, so cutting after this index removes exactly
            // the dropped lines' characters.
            const int cut = info.lineInfo[keep - 1].lastCharacterIndex;
            chars.resize(static_cast<std::size_t>(cut + 1));
            info.lineInfo.resize(keep);
            height = -(info.lineInfo.back().baseline + info.lineInfo.back().descender);
            if (settings.overflow == TextOverflow::Ellipsis) {
                LineInfo& line = info.lineInfo.back();
                // Copies the last kept character, so the dots take on its size, style and colour.
                CharacterInfo dots = chars.empty() ? CharacterInfo{} : chars.back();
                dots.character = kEllipsis;
                dots.face = &font->Resolve(kEllipsis);
                dots.advance = dots.face->Advance(kEllipsis, dots.style) * dots.size;
                dots.isVisible = true;
                // Make room for the dots within the width.
                while (line.characterCount > 0 && wrap &&
                       chars.back().origin.x + chars.back().advance + dots.advance > rect.width) {
                    chars.pop_back();
                    --line.characterCount;
                }
                // Runs after making room, because removing characters can expose a space; the dots
                // should follow a word or the line's start. The count stops both loops from eating
                // into the line above.
                while (line.characterCount > 0 &&
                       (IsSpace(chars.back().character) || IsBreak(chars.back().character))) {
                    chars.pop_back();
                    --line.characterCount;
                }
                dots.origin.x =
                    chars.empty() || line.characterCount == 0 ? 0 : chars.back().origin.x + chars.back().advance;
                dots.lineNumber = static_cast<int>(info.lineInfo.size() - 1);
                chars.push_back(dots);
                ++line.characterCount;
                line.lastCharacterIndex = static_cast<int>(chars.size()) - 1;
                line.width = dots.origin.x + dots.advance;
            }
        }
    }

    float textWidth = 0;
    // Measured after the cut, so dropped lines do not widen the result and the dots are counted.
    for (const LineInfo& line : info.lineInfo) textWidth = std::max(textWidth, line.width);
    info.textSize = {textWidth, height};

    // Placement inside the rectangle.
    const int a = static_cast<int>(settings.alignment);
    // Alignments count through three rows of three from the top left, so 4 is column 1, row 1: the
    // centre.
    const int column = a % 3, row = a / 3;
    // The y of the text's upper edge. For a rectangle from 0 to 100 and a height of 20, the middle
    // row gives 100 - 40 = 60. Text taller than the rectangle spills out equally above and below.
    const float top = row == 0 ? rect.yMax() : row == 1 ? rect.yMax() - (rect.height - height) / 2 : rect.y + height;
    for (const LineInfo& line : info.lineInfo) {
        const float x0 = column == 0   ? rect.x
                         : column == 1 ? rect.x + (rect.width - line.width) / 2
                                       : rect.xMax() - line.width;
        for (int i = line.firstCharacterIndex; i <= line.lastCharacterIndex && i < static_cast<int>(chars.size());
             ++i) {
            CharacterInfo& c = chars[i];
            // Right to left: the line's characters run from its right end towards its left.
            const float x = settings.rightToLeft ? line.width - c.origin.x - c.advance : c.origin.x;
            // Advances 3 and 5 on a line of width 8 start at 0 and 3 from left to right, or at 5
            // and 0 from right to left. A trailing space then falls left of the line's edge.
            c.origin = {x0 + x, top + line.baseline};
        }
    }
    // Only now, because the loop above adds `top` to the relative baseline itself; shifting
    // earlier would count it twice.
    for (LineInfo& line : info.lineInfo) line.baseline += top;
    info.characterCount = static_cast<int>(info.characterInfo.size());
    info.lineCount = static_cast<int>(info.lineInfo.size());
}

}  // namespace

TextInfo TextLayout::Layout(std::vector<CharacterInfo> chars, const TextSettings& settings, Rect rect) {
    TextInfo info;
    info.characterInfo = std::move(chars);
    std::vector<std::pair<int, int>> lines, runs;
    std::vector<CharacterInfo> moved;
    LayoutCharacters(info, settings, rect, lines, runs, moved);
    return info;
}

// Parses straight into the info's own list, so calling again with the same info and scratch reuses
// their capacity.
void TextLayout::Layout(std::string_view text, const TextSettings& settings, Rect rect, TextInfo& info,
                        Scratch& scratch) {
    Parse(text, settings, info.characterInfo, scratch.decoded);
    LayoutCharacters(info, settings, rect, scratch.lines, scratch.runs, scratch.moved);
}

Vector2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings, float width) {
    Scratch scratch;
    return PreferredSize(text, settings, width, scratch);
}

// Returns the unwrapped width with the height the text takes when wrapped at `width`, so x may
// exceed `width`. A width of 0 or less, or wrapping turned off, gives the unwrapped size for both.
Vector2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings, float width,
                                  Scratch& scratch) {
    Parse(text, settings, scratch.characters, scratch.decoded);
    TextSettings unwrapped = settings;
    unwrapped.wrap = false;
    // Nothing may be cut while measuring, whatever overflow the caller has set.
    unwrapped.overflow = TextOverflow::Overflow;
    TextInfo& measured = scratch.measured;
    measured.characterInfo.assign(scratch.characters.begin(), scratch.characters.end());
    LayoutCharacters(measured, unwrapped, {0, 0, 0, 0}, scratch.lines, scratch.runs, scratch.moved);
    const Vector2 wide = measured.textSize;
    if (width <= 0 || !settings.wrap) return wide;
    TextSettings wrapped = unwrapped;
    wrapped.wrap = true;
    // The first pass has already written to its copy, so the second starts again from the parsed
    // characters; the text is parsed only once.
    measured.characterInfo.assign(scratch.characters.begin(), scratch.characters.end());
    LayoutCharacters(measured, wrapped, {0, 0, width, 0}, scratch.lines, scratch.runs, scratch.moved);
    return {wide.x, measured.textSize.y};
}

void TextLayout::Emit(const TextInfo& info, DrawList& list, const Matrix2D& m, float pixelsPerUnit, Color tint,
                      std::optional<Color> baseColor) {
    for (const CharacterInfo& c : info.characterInfo) {
        if (!c.isVisible || !c.face || c.size <= 0) continue;
        const float wanted = c.size * pixelsPerUnit;
        // Glyphs are requested at whole pixel sizes from 1 to 256, and the quad makes up the
        // difference. Size 10 at 1.26 pixels per unit wants 12.6 and gets 13; each pixel then
        // spans 10 / 13 units, so the drawn size still matches the layout.
        const int pixelSize = std::clamp(static_cast<int>(std::lround(wanted)), 1, 256);
        const GlyphImage* glyph = c.face->Glyph(c.character, c.style, pixelSize);
        if (!glyph) continue;
        const float unitsPerPixel = c.size / static_cast<float>(pixelSize);
        const float x0 = c.origin.x, x1 = x0 + glyph->pixels.width * unitsPerPixel;
        const float y1 = c.origin.y + glyph->ascentPixels * unitsPerPixel,
                    y0 = y1 - glyph->pixels.height * unitsPerPixel;
        const float tw = static_cast<float>(glyph->page->width()), th = static_cast<float>(glyph->page->height());
        const float u0 = glyph->pixels.x / tw, u1 = glyph->pixels.xMax() / tw;
        const float v0 = glyph->pixels.y / th, v1 = glyph->pixels.yMax() / th;
        // Lets a caller recolour the text without laying it out again, while characters inside
        // colour tags keep their own colour.
        const Color color = (baseColor && !c.colorTagged ? *baseColor : c.color) * tint;
        // Set for each glyph, since neighbouring characters may come from different faces and
        // pages.
        list.SetTexture(glyph->page);
        // Texture v grows downwards while y grows upwards, so the upper corners at y1 take v0.
        list.AddQuad({m.Apply({x0, y0}), color, {u0, v1}}, {m.Apply({x0, y1}), color, {u0, v0}},
                     {m.Apply({x1, y1}), color, {u1, v0}}, {m.Apply({x1, y0}), color, {u1, v1}});
    }
}

}  // namespace engine
