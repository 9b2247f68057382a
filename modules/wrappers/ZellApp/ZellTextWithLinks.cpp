/*
 * Marks link texts inside a consent message and lists the keys that go with them.
 */
#include "modules/wrappers/ZellApp/ZellTextWithLinks.hpp"

#include <string_view>

namespace wrappers {
namespace {

std::string_view TrimLinkText(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For "  ab " the first kept index is 2 and the last is 3, giving a length of 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string ZellTextWithLinks::Message() const {
    std::string text = message;
    for (const ZellUrl& url : urls) {
        const std::string_view value = TrimLinkText(url.value);
        // An empty value would be found at position 0 and put an empty link there.
        if (value.empty()) continue;
        const auto at = text.find(value);
        if (at == std::string::npos) continue;
        // The value views the url's own string, not the text, so it stays valid while the text
        // changes.
        text.replace(at, value.size(), "<a>" + std::string(value) + "</a>");
    }
    return text;
}

std::vector<std::string> ZellTextWithLinks::Urls() const {
    std::vector<std::string> keys;
    keys.reserve(urls.size());
    for (const ZellUrl& url : urls) keys.push_back(url.key);
    return keys;
}

}  // namespace wrappers
