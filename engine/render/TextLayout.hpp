#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Matrix2D.hpp"

namespace engine {

class DrawList;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
enum class TextOverflow {
    Overflow,  // every line is laid out, past the rectangle if need be
    Ellipsis,  // lines that do not fit are dropped; the last shown line ends in "…"
    Truncate,  // lines that do not fit are dropped
    Masking,   // like Overflow, but drawing clips to the rectangle
};

struct TextSettings {
    std::shared_ptr<Font> font;  // null: Font::Default()
    float fontSize = 36;
    int fontStyle = kFontNormal;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    // Both in hundredths of the font size: extra space between lines and between characters.
    float lineSpacing = 0;
    float characterSpacing = 0;
    bool richText = true;
    bool rightToLeft = false;
    // A paragraph of shaped Arabic letters (presentation forms) laid out left to right is stored
    // in visual order: its first words are at its right end. Such paragraphs wrap from that end,
    // so the first words stay on the top line. Off for callers that reorder the lines themselves.
    bool wrapVisualRightToLeft = true;
};

// One laid-out character (tags removed). `origin` is the pen position on the baseline.
struct CharacterInfo {
    char32_t character = 0;
    Vector2 origin;
    float advance = 0;
    float size = 0;
    int style = kFontNormal;
    Color color;
    int lineNumber = 0;
    bool isVisible = false;
    bool colorTagged = false;  // coloured by a tag rather than by the text's own colour
    const Font* face = nullptr;
};

struct LineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;
    int characterCount = 0;
    float width = 0;
    float ascender = 0;   // above the baseline
    float descender = 0;  // below it (negative)
    float lineHeight = 0;
    float baseline = 0;
};

struct TextInfo {
    std::vector<CharacterInfo> characterInfo;
    std::vector<LineInfo> lineInfo;
    int characterCount = 0;
    int lineCount = 0;
    // The laid-out text's extent: the widest line, and the height of all lines.
    Vector2 textSize;
    bool isTruncated = false;
    float fontSize = 0;
};

// Rich text, line breaking and alignment over a font's metrics. Downloaded texts go through here,
// so every input is bounded: at most kMaxCharacters characters are laid out, tags nest at most
// kMaxTagDepth deep, a tag holds at most kMaxTagLength characters between its brackets, and sizes
// are clamped to [1, 4 x the base size]. Tags: <b>, <i>, <color=#rgb|#rrggbb|#rrggbbaa|name>,
// <size=N|N%>, their closing forms, and <br>; anything else that looks like a tag is shown as text.
class TextLayout {
public:
    static constexpr std::size_t kMaxCharacters = 16384;
    static constexpr std::size_t kMaxTagDepth = 16;
    static constexpr std::size_t kMaxTagLength = 32;

    // Working storage a caller keeps between layouts, so laying out a text again (a label
    // refilled in a scrolling list) reuses its memory instead of allocating.
    struct Scratch {
        std::u32string decoded;
        std::vector<CharacterInfo> characters;
        std::vector<std::pair<int, int>> lines;
        std::vector<std::pair<int, int>> runs;
        std::vector<CharacterInfo> moved;
        TextInfo measured;
    };

    // Characters with their style, size and colour (no positions yet).
    static std::vector<CharacterInfo> Parse(std::string_view text, const TextSettings& settings);
    // The same into `out`, decoding through `decoded`; both keep their capacity.
    static void Parse(std::string_view text, const TextSettings& settings, std::vector<CharacterInfo>& out,
                      std::u32string& decoded);
    // Lays the characters out in `rect` (local units, y up); a width of 0 or less never wraps.
    static TextInfo Layout(std::vector<CharacterInfo> characters, const TextSettings& settings, Rect rect);
    static TextInfo Layout(std::string_view text, const TextSettings& settings, Rect rect) {
        return Layout(Parse(text, settings), settings, rect);
    }
    // The same into `info`, reusing its storage and `scratch`'s.
    static void Layout(std::string_view text, const TextSettings& settings, Rect rect, TextInfo& info,
                       Scratch& scratch);
    // The size the text needs: unwrapped width, and height when wrapped at `width` (<= 0: no wrap).
    static Vector2 PreferredSize(std::string_view text, const TextSettings& settings, float width);
    static Vector2 PreferredSize(std::string_view text, const TextSettings& settings, float width, Scratch& scratch);

    // Appends the glyph quads of a layout; `pixelsPerUnit` picks the rendered glyph size.
    // Characters not coloured by a tag take `baseColor` when one is given.
    static void Emit(const TextInfo& info, DrawList& list, const Matrix2D& localToScreen, float pixelsPerUnit,
                     Color tint, std::optional<Color> baseColor = std::nullopt);
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text, std::size_t maxCharacters = static_cast<std::size_t>(-1));
// The same into `out` (replaced, its capacity kept).
void DecodeUtf8(std::string_view text, std::u32string& out, std::size_t maxCharacters = static_cast<std::size_t>(-1));

}  // namespace engine
