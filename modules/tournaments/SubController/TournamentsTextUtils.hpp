#pragma once

#include <string>
#include <string_view>

namespace engine {
class Label;
}

namespace tournaments {

// Player names on the leaderboards: widths from the label's own font, cuts and two-line names.
struct TournamentsTextUtils {
    TournamentsTextUtils() = delete;

    // The text unchanged when it fits `maxWidth`; otherwise the characters before the one at which
    // the width (counting `postfix` first) reaches `maxWidth`, then `postfix`.
    static std::string GetTrunkedUsername(std::string_view text, std::string_view postfix, float maxWidth,
                                          const engine::Label* component);
    // The sum of the characters' advances at the label's size and style; 0 without a label, a
    // font or text.
    static float GetTextWidth(const engine::Label* component, std::string_view text);
    // The first word, a line break, then the other words one space apart; empty text or one word
    // unchanged.
    static std::string GetTwoLinesUsername(std::string_view text);
};

}  // namespace tournaments
