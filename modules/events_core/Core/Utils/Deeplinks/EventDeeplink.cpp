/*
 * Checks a link from outside and splits it into scheme, target and parameters. The constructor
 * runs IsValidLink first and parses only what passes; otherwise just OriginalDeeplink is filled.
 * Parsing works on a lower-case copy, so keys given to IsParameter must be lower case.
 */
#include "modules/events_core/Core/Utils/Deeplinks/EventDeeplink.hpp"

#include "modules/events_core/Core/Extensions/StringExt.hpp"

namespace events_core {

namespace {

// Explicit ASCII ranges keep the answer independent of the locale and reject bytes above 127.
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsWebLetter(char c) {
    switch (c) {
        case 'h':
        case 'H':
        case 't':
        case 'T':
        case 'p':
        case 'P':
        case 's':
        case 'S': return true;
        default: return false;
    }
}

}  // namespace

// A plain scan instead of a pattern: outside text never reaches a regular-expression engine.
bool EventDeeplink::IsValidLink(std::string_view link) {
    if (link.size() > MaxLength) return false;
    std::size_t i = 0;
    bool onlyWebLetters = true;
    while (i < link.size() && IsWordChar(link[i])) {
        onlyWebLetters = onlyWebLetters && IsWebLetter(link[i]);
        ++i;
    }
    if (i == 0 || onlyWebLetters) return false;
    return link.substr(i, 3) == "://" && link.size() > i + 3;
}

EventDeeplink::EventDeeplink(std::optional<std::string> deeplink) : OriginalDeeplink(std::move(deeplink)) {
    if (!OriginalDeeplink || !IsValidLink(*OriginalDeeplink)) return;
    IsValid = true;
    const std::string lowered = StringExt::ToLowerInvariant(*OriginalDeeplink);
    const std::size_t colon = lowered.find(':');
    UrlScheme = lowered.substr(0, colon);
    // The scheme holds word characters only, so the first colon is the one that starts "://".
    const std::size_t targetStart = colon + SchemeSeparatorLength;
    const std::size_t question = lowered.find('?', targetStart);
    if (question == std::string::npos) {
        Target = lowered.substr(targetStart);
        return;
    }
    Target = lowered.substr(targetStart, question - targetStart);
    const std::string_view part = std::string_view(lowered).substr(question + 1);
    // A link ending in "?" leaves Parameters absent.
    if (part.empty()) return;
    auto& parameters = Parameters.emplace();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = part.find('&', start);
        const std::string_view piece =
            part.substr(start, end == std::string_view::npos ? part.size() - start : end - start);
        // For "a=1&b&=2&c=&a=9" the map gets a as "1" and b and c without a value; "=2" has no key
        // and is dropped. Only the first "=" splits, so "k=x=y" gives "x=y".
        const std::size_t equals = piece.find('=');
        if (equals == std::string_view::npos) {
            parameters.emplace(std::string(piece), std::nullopt);
        } else if (equals != 0) {
            // A repeated key keeps its first value.
            if (equals == piece.size() - 1) parameters.emplace(std::string(piece.substr(0, equals)), std::nullopt);
            else parameters.emplace(std::string(piece.substr(0, equals)), std::string(piece.substr(equals + 1)));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

bool EventDeeplink::IsParameter(const std::string& key, std::optional<std::string>& value) const {
    value.reset();
    if (!Parameters) return false;
    const auto found = Parameters->find(key);
    if (found == Parameters->end()) return false;
    // The result can be true with an empty value, when the key stands without one.
    value = found->second;
    return true;
}

bool EventDeeplink::IsEventIdParameter(std::uint32_t& value) const {
    // Zero is left on failure as well, so callers go by the result, not the number.
    value = 0;
    std::optional<std::string> text;
    if (!IsParameter(std::string(EventIdParameter), text) || !text) return false;
    const auto parsed = StringExt::ParseUInt32(*text);
    if (!parsed) return false;
    value = *parsed;
    return true;
}

}  // namespace events_core
