/*
 * Turns link text into a scheme, a target and optional query parameters, or into nothing. Parsing
 * lower-cases the whole text, tests it for an app link, cuts it at the first colon and first
 * question mark, and accepts it only if the target is on the caller's list. TryGetParameter then
 * reads the map that parsing filled.
 */
#include "modules/tournaments/SubController/BaseDeepLink.hpp"

#include <algorithm>
#include <regex>

namespace tournaments {

namespace {

// A run of word characters not starting with one of "https?", then "://" and something.
const std::regex& AppLinkPattern() {
    static const std::regex pattern(R"((?![https?])\w+:\/\/.+)", std::regex::ECMAScript | std::regex::optimize);
    return pattern;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::optional<BaseDeepLink> BaseDeepLink::ParseDeepLink(std::string_view text,
                                                        const std::vector<std::string>& supportedTargets) {
    // Lower-cased before the scheme test: the web schemes in capitals are still web links.
    const std::string link = Lower(text);
    if (!std::regex_search(link, AppLinkPattern())) return std::nullopt;
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos) return std::nullopt;

    BaseDeepLink parsed;
    parsed.SupportedTargets = supportedTargets;
    parsed.UrlScheme = link.substr(0, colon);
    const std::size_t targetStart = std::min(colon + 3, link.size());
    const std::size_t question = link.find('?');
    if (question == std::string::npos) {
        parsed.Target = link.substr(targetStart);
    } else {
        if (question < targetStart) return std::nullopt;
        parsed.Target = link.substr(targetStart, question - targetStart);
        const std::string query = link.substr(question + 1);
        if (!query.empty()) {
            auto& parameters = parsed.Parameters.emplace();
            std::size_t start = 0;
            // "a=1&b&=2&a=3" gives a="1" and b without a value: "=2" has no key, and try_emplace
            // leaves the first a alone. A trailing "&" yields one empty part, which is skipped.
            while (start <= query.size()) {
                const std::size_t amp = std::min(query.find('&', start), query.size());
                const std::string part = query.substr(start, amp - start);
                start = amp + 1;
                if (part.empty() || part.front() == '=') continue;
                const std::size_t equals = part.find('=');
                std::optional<std::string> value;
                std::string key = part;
                if (equals != std::string::npos) {
                    key = part.substr(0, equals);
                    if (equals + 1 < part.size()) value = part.substr(equals + 1);
                }
                parameters.try_emplace(std::move(key), std::move(value));
            }
        }
    }
    // The match is exact and the target is already lower-case, so supported targets must be
    // lower-case too.
    if (std::find(supportedTargets.begin(), supportedTargets.end(), parsed.Target) == supportedTargets.end())
        return std::nullopt;
    return parsed;
}

bool BaseDeepLink::TryGetParameter(const std::string& key, std::optional<std::string>& value) const {
    value.reset();
    if (!Parameters) return false;
    const auto found = Parameters->find(key);
    if (found == Parameters->end()) return false;
    value = found->second;
    return true;
}

}  // namespace tournaments
