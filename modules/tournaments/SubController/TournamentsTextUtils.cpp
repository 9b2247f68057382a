/*
 * Measures a name by summing the advance of each code point in the label's font, style and size,
 * shortens it to a width, or splits it over two lines.
 */
#include "modules/tournaments/SubController/TournamentsTextUtils.hpp"

#include <vector>

#include "base/Utf.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/Label.hpp"

namespace tournaments {

namespace {

float AdvanceOf(const engine::Label& label, char32_t c) {
    return label.font()->Advance(c, label.fontStyle()) * label.fontSize();
}

}  // namespace

float TournamentsTextUtils::GetTextWidth(const engine::Label* component, std::string_view text) {
    if (!component || !component->font() || text.empty()) return 0.0f;
    float width = 0.0f;
    for (const char32_t c : base::Utf8ToUtf32(text)) width += AdvanceOf(*component, c);
    return width;
}

std::string TournamentsTextUtils::GetTrunkedUsername(std::string_view text, std::string_view postfix, float maxWidth,
                                                     const engine::Label* component) {
    if (!component || !component->font() || GetTextWidth(component, text) <= maxWidth) return std::string(text);
    // The postfix is counted first so that it fits too. With maxWidth 50, a postfix of 10 and six
    // letters of 10 each, the sum reaches 50 at the fourth letter, so three are kept. Cutting by
    // code point never splits a UTF-8 sequence.
    float width = GetTextWidth(component, postfix);
    const std::u32string characters = base::Utf8ToUtf32(text);
    std::size_t kept = 0;
    for (; kept < characters.size(); ++kept) {
        width += AdvanceOf(*component, characters[kept]);
        if (width >= maxWidth) break;
    }
    return base::Utf32ToUtf8(std::u32string_view(characters).substr(0, kept)) + std::string(postfix);
}

std::string TournamentsTextUtils::GetTwoLinesUsername(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = text.find(' ', start);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        // Leading, trailing and repeated spaces give empty pieces, which are skipped.
        if (end > start) words.push_back(text.substr(start, end - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    // A single word comes back unchanged, with its spaces.
    if (words.size() < 2) return std::string(text);
    std::string joined(words[0]);
    joined += '\n';
    // The first word stands alone: "one two three" becomes "one" above "two three".
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (i > 1) joined += ' ';
        joined += words[i];
    }
    return joined;
}

}  // namespace tournaments
