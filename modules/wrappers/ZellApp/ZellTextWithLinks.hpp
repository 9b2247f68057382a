#pragma once

#include <string>
#include <vector>

namespace wrappers {

struct ZellUrl {
    std::string key;
    std::string value;
};

// A consent text with links: each url's (trimmed) value is marked as a link where it first
// appears in the message.
struct ZellTextWithLinks {
    std::string message;
    std::vector<ZellUrl> urls;

    // The message with, for each url in order, the first occurrence of its trimmed value
    // replaced by "<a>value</a>". The value is matched as plain text, never as a pattern, so
    // a native text can't make the match run away.
    std::string Message() const;
    // The urls' keys.
    std::vector<std::string> Urls() const;
};

}  // namespace wrappers
